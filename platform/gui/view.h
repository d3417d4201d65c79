#pragma once
// A view: a window that shows (part of) a document. It joins its document's view list when
// the template's frame makes it and leaves it when it is destroyed. In the command route a
// view comes first, then its document.

#include "platform/gui/command_target.h"

#include <QWidget>

namespace zov::gui {

class Document;
class FrameWindow;

class View : public QWidget, public CommandTarget {
  Q_OBJECT

public:
  explicit View(QWidget* parent = nullptr);
  ~View() override;

  Document* document() const { return m_document; }
  /// The nearest frame window (child frame, main frame) that contains the view, or null.
  FrameWindow* parent_frame() const;

  /// Once, when the frame is first shown with its document; by default on_update(null, 0).
  virtual void on_initial_update();
  /// The document changed (sender: the view that changed it, or null).
  virtual void on_update(View* sender, long hint);
  /// The view became (activate) or stopped being the active view of its frame. By default
  /// an activated view takes the focus, in its main tree or list where it has one.
  virtual void on_activate_view(bool activate, View* activated, View* deactivated);
  /// Where the focus goes when the view is activated: its first tree or list that takes the
  /// focus by Tab (the arrows reach its items at once), else the view itself.
  QWidget* focus_target();

  void append_route(std::vector<Context>& route) const override;

  /// Makes the view that contains widget (the focus moved there) the active view of its frame.
  static void follow_focus(QWidget* widget);

private:
  friend class Document;
  Document* m_document = nullptr;
};

} // namespace zov::gui
