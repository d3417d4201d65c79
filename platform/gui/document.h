#pragma once
// A document: the data of one open item, its title and path, its modified flag and the views
// that show it. A document made by a template deletes itself when its last view goes
// (auto-delete), after running its close hooks.

#include "platform/gui/command_target.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zov::gui {

class DocTemplate;
class FrameWindow;
class View;

class Document : public CommandTarget {
public:
  Document();
  ~Document() override;

  const std::string& title() const { return m_title; }
  /// Sets the title and the captions of the document's frames ("title", or "title:n").
  virtual void set_title(std::string_view title);
  const std::string& path_name() const { return m_path; }
  void set_path_name(std::string_view path) { m_path = std::string(path); }
  bool is_modified() const { return m_modified; }
  void set_modified(bool modified = true) { m_modified = modified; }
  DocTemplate* doc_template() const { return m_template; }

  const std::vector<View*>& views() const { return m_views; }
  View* first_view() const { return m_views.empty() ? nullptr : m_views.front(); }
  void add_view(View* view);
  /// Takes view out of the list; the last view of an auto-delete document closes it.
  void remove_view(View* view);
  /// Tells every view but sender that the document changed.
  void update_all_views(View* sender, long hint = 0);
  /// The distinct frames of the document's views, in view order.
  std::vector<FrameWindow*> frames() const;

  bool auto_delete() const { return m_auto_delete; }
  void set_auto_delete(bool on) { m_auto_delete = on; }

  /// Runs hook when the document closes (before it is deleted); answers a handle.
  int add_close_hook(std::function<void(Document&)> hook);
  void remove_close_hook(int handle);

  /// A new, empty document: deletes the contents and clears the modified flag.
  virtual bool on_new_document();
  /// Opens path; by default only deletes the contents (documents that read files override).
  virtual bool on_open_document(const std::string& path);
  /// Closes every frame of the document, runs the close hooks, deletes the contents and,
  /// with auto-delete, the document itself. Nothing of the document may be used after it.
  virtual void on_close_document();
  /// Asked before the last frame closes; false keeps it open. By default true.
  virtual bool save_modified();
  /// Asked before frame closes: true when another frame stays open or save_modified agrees.
  virtual bool can_close_frame(FrameWindow* frame);
  virtual void delete_contents() {}

protected:
  /// After a view came or went: the last view of an auto-delete document closes it.
  virtual void on_changed_view_list();

private:
  friend class DocTemplate;
  void update_frame_titles();

  std::string m_title;
  std::string m_path;
  bool m_modified = false;
  bool m_auto_delete = true;
  bool m_closing = false;
  DocTemplate* m_template = nullptr;
  std::vector<View*> m_views;
  std::map<int, std::function<void(Document&)>> m_close_hooks;
  int m_next_hook = 1;
};

} // namespace zov::gui
