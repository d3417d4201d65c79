/*
 * Tracks which view a frame treats as active and tells views when that changes. The pointer clears
 * itself when the view is destroyed, so callers must expect null.
 */
#include "platform/gui/frame_window.h"

#include "platform/gui/view.h"

namespace zov::gui {

View* FrameWindow::active_view() const { return static_cast<View*>(m_active_view.data()); }

void FrameWindow::set_active_view(View* view, bool notify) {
  View* old = active_view();
  // Stored before the calls below, so a view that asks for the active view there already gets the
  // new one.
  m_active_view = view;
  if (!notify || old == view)
    return;
  if (old)
    old->on_activate_view(false, view, old);
  if (view)
    view->on_activate_view(true, view, old);
}

Document* FrameWindow::active_document() const {
  View* view = active_view();
  return view ? view->document() : nullptr;
}

void FrameWindow::initial_update_frame(Document*, bool visible) {
  const QList<View*> views = frame_widget()->findChildren<View*>();
  // Chosen without notice: on_initial_update must come first, and the activation below then tells
  // the view if the frame is shown.
  if (!active_view() && !views.isEmpty())
    set_active_view(views.front(), false);
  for (View* view : views)
    view->on_initial_update();
  if (!visible)
    return;
  activate_frame();
  if (View* view = active_view())
    view->on_activate_view(true, view, view);
}

FrameWindow* FrameWindow::of(const QWidget* widget) {
  for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget())
    if (auto* frame = dynamic_cast<FrameWindow*>(w))
      return frame;
  return nullptr;
}

} // namespace zov::gui
