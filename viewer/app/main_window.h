#pragma once
// The record viewer's main window: menus and toolbar with the commands by their ids, the
// channel tree on the left, the ruler above the chart on the right, the hidden "Values" bar
// and the status bar with the message, cursor and sample panes.

#include <QMainWindow>

#include <functional>
#include <map>
#include <set>

class QAction;
class XStatusBar;

namespace viewer {

class CRecorder;
class ChannelTree;
class ChartView;
class RulerView;
class ValuesBar;
class chart_interaction;
class chart_painter;

/// Gives the parts Qt builds inside root's widgets that carry no accessible name (splitter bars,
/// scroll bars and their areas, menus, tool bar separators and buttons) their names.
void name_unnamed_parts(QWidget& root);

class MainWindow final : public QMainWindow {
  Q_OBJECT

public:
  enum Pane { MessagePane = 0, CursorPane = 1, StatusPane = 2 };

  MainWindow(CRecorder& recorder, chart_painter& chart, chart_interaction& interaction, QWidget* parent = nullptr);

  /// The action of command id (null when the window has none).
  QAction* action(unsigned id) const;
  /// Connects command id to handler; checkable commands get their check mark from checked,
  /// and a command with enabled is enabled only while it answers true.
  void on_command(unsigned id, std::function<void()> handler, std::function<bool()> checked = {},
                  std::function<bool()> enabled = {});
  /// Check marks and enabling from the handlers' state.
  void update_commands();
  void set_pane_text(int pane, const QString& text);
  QString pane_text(int pane) const;

  ChannelTree& tree() const { return *m_tree; }
  ChartView& chart_view() const { return *m_chart_view; }
  RulerView& ruler() const { return *m_ruler; }
  ValuesBar& values_bar() const { return *m_values_bar; }
  /// The chart and the ruler paint again (after a change of the record or of the switches).
  void refresh_chart();

  /// Asked before the window closes; the placement is stored when it agrees.
  std::function<bool()> can_close;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void build_menus();
  void build_tool_bar();
  void build_status_bar();
  void build_values_bar();
  QAction* make_action(unsigned id, unsigned menu_text_id = 0);

  CRecorder& m_recorder;
  chart_painter& m_chart;
  ChannelTree* m_tree = nullptr;
  ChartView* m_chart_view = nullptr;
  RulerView* m_ruler = nullptr;
  ValuesBar* m_values_bar = nullptr;
  XStatusBar* m_status = nullptr;
  std::map<unsigned, QAction*> m_actions;
  std::map<unsigned, std::function<bool()>> m_checked;
  std::map<unsigned, std::function<bool()>> m_enabled;
  std::set<unsigned> m_handled; // commands with a handler; the others show disabled
};

} // namespace viewer
