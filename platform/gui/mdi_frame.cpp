/*
 * Holds the document windows in a QMdiArea and turns its activation signal into notices for the
 * views, the command contexts and child_activated. The last child announced is remembered, so a
 * repeated signal for the same child does nothing. Command routes start from the area's current
 * child.
 */
#include "platform/gui/mdi_frame.h"

#include "platform/gui/child_frame.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/view.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zov::gui {

MdiFrame::MdiFrame(QWidget* parent) : MainFrame(parent), m_area(new QMdiArea(this)) {
  m_area->setObjectName(QStringLiteral("mdi_area"));
  setCentralWidget(m_area);
  connect(m_area, &QMdiArea::subWindowActivated, this, &MdiFrame::on_sub_window_activated);
}

MdiFrame::~MdiFrame() {
  // The area is a child widget and outlives this part of the object; its signals during
  // destruction must not reach a frame already half gone.
  disconnect(m_area, nullptr, this, nullptr);
}

ChildFrame* MdiFrame::active_child() const { return dynamic_cast<ChildFrame*>(m_area->currentSubWindow()); }

std::vector<ChildFrame*> MdiFrame::child_frames() const {
  std::vector<ChildFrame*> out;
  for (QMdiSubWindow* w : m_area->subWindowList())
    if (auto* child = dynamic_cast<ChildFrame*>(w))
      out.push_back(child);
  return out;
}

FrameWindow* MdiFrame::active_frame() {
  if (ChildFrame* child = active_child())
    return child;
  return this;
}

void MdiFrame::forget_child(ChildFrame* child) {
  // The next activation calls the remembered child, so a pointer to a destroyed one must not stay
  // here.
  if (m_last_active == child)
    m_last_active = nullptr;
}

void MdiFrame::on_sub_window_activated(QMdiSubWindow*) {
  // A null window also comes when the main window is deactivated; the current child counts.
  ChildFrame* now = active_child();
  if (now == m_last_active)
    return;
  ChildFrame* old = m_last_active;
  // Stored before the views are told: an activation that a view sets off is then compared with the
  // new child.
  m_last_active = now;
  View* old_view = old ? old->active_view() : nullptr;
  View* new_view = now ? now->active_view() : nullptr;
  if (old_view)
    old_view->on_activate_view(false, new_view, old_view);
  if (new_view)
    new_view->on_activate_view(true, new_view, old_view);
  if (CommandManager* commands = CommandManager::instance())
    commands->update_contexts();
  emit child_activated(now);
}

void MdiFrame::tile(bool horizontal) {
  std::vector<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : m_area->subWindowList())
    if (w->isVisible() && !w->isMinimized())
      windows.push_back(w);
  if (windows.empty())
    return;
  const QRect area = m_area->viewport()->rect();
  const int n = int(windows.size());
  // Edges come from whole-number division: three windows in a height of 100 start at 0, 33 and 66,
  // each 33 high, and one row stays free at the bottom.
  for (int i = 0; i < n; ++i) {
    // A maximized window has to return to its normal state before it can take a tile's geometry.
    windows[i]->showNormal();
    if (horizontal)
      windows[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
    else
      windows[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
  }
}

void MdiFrame::cascade() { m_area->cascadeSubWindows(); }

void MdiFrame::activate_next() { m_area->activateNextSubWindow(); }

void MdiFrame::append_route(std::vector<Context>& route) const {
  if (ChildFrame* child = active_child()) {
    if (View* view = child->active_view())
      view->append_route(route);
    child->append_route(route);
  }
  MainFrame::append_route(route);
}

} // namespace zov::gui
