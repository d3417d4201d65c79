#pragma once
// A program's main frame window: menu bar and tool bars from command containers, a status
// bar, docking bars, window timers and the close check. MdiFrame and SdiFrame build on it.

#include "platform/gui/command_target.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/window_timers.h"

#include <QMainWindow>

class QDockWidget;

namespace zov::gui {

class ActionContainer;
class StatusBar;

// The frame's dock bars by the system's control ids; anything else means floating.
namespace dock_bar_ids {
inline constexpr unsigned Top = 0xE81B;
inline constexpr unsigned Left = 0xE81C;
inline constexpr unsigned Right = 0xE81D;
inline constexpr unsigned Bottom = 0xE81E;
} // namespace dock_bar_ids

/// The Qt dock area of a dock bar id (NoDockWidgetArea for any other id).
Qt::DockWidgetArea dock_area(unsigned dock_bar_id);
/// The dock bar id of a Qt dock area (0 for none).
unsigned dock_bar_id(Qt::DockWidgetArea area);

class MainFrame : public QMainWindow, public FrameWindow, public CommandTarget {
  Q_OBJECT

public:
  explicit MainFrame(QWidget* parent = nullptr);
  ~MainFrame() override;

  QWidget* frame_widget() override { return this; }

  /// Shows container (a menu bar) as the frame's menu bar.
  void set_menu_bar(ActionContainer& container);
  /// Adds container (a tool bar) at area.
  void add_tool_bar(ActionContainer& container, Qt::ToolBarArea area = Qt::TopToolBarArea);
  /// Makes bar the frame's status bar (the frame owns it).
  void set_status_bar(StatusBar* bar);
  StatusBar* status_bar() const;
  /// Docks bar at the dock bar dock_bar_id (dock_bar_ids::Left ...).
  void dock_bar(QDockWidget* bar, unsigned dock_bar_id);

  WindowTimers& timers() { return m_timers; }

protected:
  /// Timer id of timers() elapsed.
  virtual void on_timer(unsigned) {}
  /// Asked before the frame closes; by default every open document must agree.
  virtual bool can_close();
  /// Closes when can_close agrees, after closing every document.
  void closeEvent(QCloseEvent* event) override;

private:
  WindowTimers m_timers;
};

} // namespace zov::gui
