#pragma once
// c_plugin_document: what every document of the plug-in's windows shares. It is a framework
// document that answers the device module's commands (c_doc_base); its title comes from the
// plug-in's string table when it is made, and it leaves the module's table of open documents
// when it goes. Asked for again, it does what its class chose: bring its window to the front,
// open one more window on itself, or nothing.

#include "platform/gui/document.h"
#include "plugin/core/c_doc_base.h"

namespace zov::gui {
class View;
}

class c_plugin_document : public zov::gui::Document, public c_doc_base {
public:
  /// Leaves the device module's table of open documents.
  ~c_plugin_document() override;

  /// Sets the title from the string table (when the class names one).
  bool on_new_document() override;
  /// activate: as the class chose (1 when done, 0 for nothing); close: closes the document, 1.
  /// Every other code: 0.
  int doc_command(unsigned code) override;

protected:
  // What the document does when it is asked for again.
  enum class on_activate { nothing, bring_to_front, extra_window };

  /// title: string id of the title, or 0 to keep the framework's title. extra_view_class: the
  /// view class of the document's extra windows (needed only by documents that open them).
  c_plugin_document(unsigned title, on_activate answer, const char* extra_view_class = nullptr);

  /// Makes the frame of view the active window of the host's main frame.
  static void bring_to_front(zov::gui::View* view);

  /// One more window on the document, with its extra view class, made visible and captioned
  /// with the title. @return the new window's view; null before the host has handed over its
  /// main frame or when the window cannot be made.
  zov::gui::View* open_extra_window();

  /// Closes the document and its windows; nothing of the document may be used afterwards. 1.
  int close_document();

private:
  unsigned m_title;
  on_activate m_on_activate;
  const char* m_extra_view_class;
};
