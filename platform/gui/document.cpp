#include "platform/gui/document.h"

#include "platform/gui/child_frame.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/view.h"

#include <algorithm>

namespace zov::gui {

Document::Document() = default;

Document::~Document() {
  for (View* view : m_views)
    view->m_document = nullptr;
  if (m_template)
    m_template->remove_document(this);
}

void Document::set_title(std::string_view title) {
  m_title = std::string(title);
  update_frame_titles();
}

void Document::add_view(View* view) {
  if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
    return;
  if (view->m_document)
    view->m_document->remove_view(view);
  m_views.push_back(view);
  view->m_document = this;
  on_changed_view_list();
}

void Document::remove_view(View* view) {
  auto it = std::find(m_views.begin(), m_views.end(), view);
  if (it == m_views.end())
    return;
  m_views.erase(it);
  view->m_document = nullptr;
  on_changed_view_list(); // may delete this document
}

void Document::on_changed_view_list() {
  if (m_views.empty() && m_auto_delete) {
    on_close_document();
    return;
  }
  update_frame_titles();
}

void Document::update_all_views(View* sender, long hint) {
  for (View* view : std::vector<View*>(m_views))
    if (view != sender)
      view->on_update(sender, hint);
}

std::vector<FrameWindow*> Document::frames() const {
  std::vector<FrameWindow*> out;
  for (View* view : m_views)
    if (FrameWindow* frame = view->parent_frame(); frame && std::find(out.begin(), out.end(), frame) == out.end())
      out.push_back(frame);
  return out;
}

void Document::update_frame_titles() {
  std::vector<ChildFrame*> children;
  for (FrameWindow* frame : frames())
    if (auto* child = dynamic_cast<ChildFrame*>(frame))
      children.push_back(child);
  const QString title = to_qstring(m_title);
  for (std::size_t i = 0; i < children.size(); ++i)
    children[i]->setWindowTitle(children.size() == 1 ? title : title + QStringLiteral(":%1").arg(i + 1));
}

int Document::add_close_hook(std::function<void(Document&)> hook) {
  const int handle = m_next_hook++;
  m_close_hooks.emplace(handle, std::move(hook));
  return handle;
}

void Document::remove_close_hook(int handle) { m_close_hooks.erase(handle); }

bool Document::on_new_document() {
  delete_contents();
  set_modified(false);
  return true;
}

bool Document::on_open_document(const std::string&) {
  delete_contents();
  set_modified(false);
  return true;
}

void Document::on_close_document() {
  if (m_closing)
    return;
  m_closing = true;
  const bool auto_delete = m_auto_delete;
  m_auto_delete = false; // views going away below must not delete the document meanwhile
  while (!m_views.empty()) {
    View* view = m_views.front();
    if (auto* child = dynamic_cast<ChildFrame*>(view->parent_frame()))
      delete child; // destroys the view, which leaves the list
    else
      delete view;
    std::erase(m_views, view);
  }
  m_auto_delete = auto_delete;
  const auto hooks = m_close_hooks;
  for (const auto& [handle, hook] : hooks)
    hook(*this);
  delete_contents();
  if (m_auto_delete) {
    delete this;
    return;
  }
  m_closing = false;
}

bool Document::save_modified() { return true; }

bool Document::can_close_frame(FrameWindow* frame) {
  for (FrameWindow* other : frames())
    if (other != frame)
      return true;
  return save_modified();
}

} // namespace zov::gui
