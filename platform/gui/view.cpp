/*
 * Links a widget with its document and frame: a focus change climbs to the enclosing view, which
 * becomes its frame's active view, and activation gives the focus to a list inside the view.
 */
#include "platform/gui/view.h"

#include "platform/gui/document.h"
#include "platform/gui/frame_window.h"

#include <QAbstractItemView>
#include <QApplication>

namespace zov::gui {

View::View(QWidget* parent) : QWidget(parent) {
  bind_widget(this);
  setFocusPolicy(Qt::StrongFocus);
}

View::~View() {
  if (m_document)
    m_document->remove_view(this); // may delete the document
}

FrameWindow* View::parent_frame() const { return FrameWindow::of(parentWidget()); }

void View::on_initial_update() { on_update(nullptr, 0); }

void View::on_update(View*, long) { update(); }

void View::on_activate_view(bool activate, View* activated, View*) {
  // Focus already within the view stays put; isAncestorOf is false for the view itself, hence the
  // hasFocus test.
  if (activate && activated == this && !isAncestorOf(QApplication::focusWidget()) && !hasFocus())
    focus_target()->setFocus(Qt::ActiveWindowFocusReason);
}

QWidget* View::focus_target() {
  // Visibility is judged relative to the view, so a list counts even while the view is still
  // hidden.
  for (QAbstractItemView* list : findChildren<QAbstractItemView*>())
    if (list->isVisibleTo(this) && list->isEnabled() && (list->focusPolicy() & Qt::TabFocus))
      return list;
  return this;
}

void View::append_route(std::vector<Context>& route) const {
  CommandTarget::append_route(route);
  if (m_document)
    m_document->append_route(route);
}

void View::follow_focus(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* view = qobject_cast<View*>(w)) {
      if (FrameWindow* frame = view->parent_frame())
        frame->set_active_view(view);
      // The innermost view ends the climb, even when it has no frame.
      return;
    }
}

} // namespace zov::gui
