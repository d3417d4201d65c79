/*
 * Translates between dock bar ids and Qt's dock areas and gives the main window its bars, timers
 * and closing sequence. Bars come in as command containers, and a container whose widget is of
 * another kind is ignored. Timer ticks pass through a lambda to the virtual on_timer.
 */
#include "platform/gui/main_frame.h"

#include "platform/gui/action_container.h"
#include "platform/gui/doc_manager.h"
#include "platform/gui/status_bar.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QMenuBar>
#include <QToolBar>

namespace zov::gui {

Qt::DockWidgetArea dock_area(unsigned id) {
  switch (id) {
  case dock_bar_ids::Top: return Qt::TopDockWidgetArea;
  case dock_bar_ids::Left: return Qt::LeftDockWidgetArea;
  case dock_bar_ids::Right: return Qt::RightDockWidgetArea;
  case dock_bar_ids::Bottom: return Qt::BottomDockWidgetArea;
  default: return Qt::NoDockWidgetArea;
  }
}

unsigned dock_bar_id(Qt::DockWidgetArea area) {
  switch (area) {
  case Qt::TopDockWidgetArea: return dock_bar_ids::Top;
  case Qt::LeftDockWidgetArea: return dock_bar_ids::Left;
  case Qt::RightDockWidgetArea: return dock_bar_ids::Right;
  case Qt::BottomDockWidgetArea: return dock_bar_ids::Bottom;
  default: return 0;
  }
}

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), m_timers([this](unsigned id) { on_timer(id); }) {
  bind_widget(this);
}

// The timers stop here, while the members their callback works on still exist.
MainFrame::~MainFrame() { m_timers.kill_all(); }

void MainFrame::set_menu_bar(ActionContainer& container) {
  if (auto* bar = qobject_cast<QMenuBar*>(container.widget()))
    setMenuBar(bar);
}

void MainFrame::add_tool_bar(ActionContainer& container, Qt::ToolBarArea area) {
  if (auto* bar = qobject_cast<QToolBar*>(container.widget()))
    addToolBar(area, bar);
}

void MainFrame::set_status_bar(StatusBar* bar) { setStatusBar(bar); }

// QMainWindow::statusBar() would create a bar where none is set; this search gives null instead,
// and also for a bar that is not a StatusBar.
StatusBar* MainFrame::status_bar() const { return qobject_cast<StatusBar*>(findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)); }

void MainFrame::dock_bar(QDockWidget* bar, unsigned id) {
  const Qt::DockWidgetArea area = dock_area(id);
  // An id without an area leaves the bar as it is.
  if (area == Qt::NoDockWidgetArea)
    return;
  addDockWidget(area, bar);
}

bool MainFrame::can_close() {
  DocManager* manager = DocManager::current();
  return !manager || manager->save_all_modified();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  if (!can_close()) {
    event->ignore();
    return;
  }
  // Documents close after can_close has agreed, so a refusal leaves them all open and the timers
  // running.
  if (DocManager* manager = DocManager::current())
    manager->close_all_documents();
  m_timers.kill_all();
  event->accept();
}

} // namespace zov::gui
