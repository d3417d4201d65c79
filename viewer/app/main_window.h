#pragma once
// The record viewer's main window: menus and toolbar with the commands by their ids, the
// channel tree on the left, the ruler above the chart on the right, the hidden "Values" bar
// and the status bar with the message, cursor and sample panes.

#include "platform/gui/command_manager.h"
#include "viewer/core/c_load_host.h"
#include "viewer/core/snapshot_file.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class XStatusBar;

namespace viewer {

class CPrefs;
class CRecorder;
class ChannelTree;
class ChartView;
class LoadProgressWindow;
class RulerView;
class ValuesBar;
class chart_interaction;
class chart_painter;
struct menu_spec;

/// Gives the parts Qt builds inside root's widgets that carry no accessible name (splitter bars,
/// scroll bars and their areas, menus, tool bar separators and buttons) their names.
void name_unnamed_parts(QWidget& root);
/// Names the separators of menu for assistive tools; the menu does not show those names.
void name_separators(QMenu& menu);
/// The snapshot rules of the preferences.
snapshot_rules snapshot_rules_of(const CPrefs& prefs);

// The main window is what a load reaches of the windows (CLoadHost): the channel tree, the
// chart, the title, the recent files and the snapshot; the application's display toggles it
// reaches through reset_display_toggles.
class MainWindow final : public QMainWindow, public zov::gui::CommandTarget, public CLoadHost {
  Q_OBJECT

public:
  enum Pane { MessagePane = 0, CursorPane = 1, StatusPane = 2 };

  MainWindow(CRecorder& recorder, chart_painter& chart, chart_interaction& interaction, CPrefs& prefs,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  /// The visible action of command id (null when the window shows none). The commands live
  /// in the platform's command manager; this window is their context while it exists.
  QAction* action(unsigned id) const;
  /// Connects command id to handler; checkable commands get their check mark from checked,
  /// and a command with enabled is enabled only while it answers true.
  void on_command(unsigned id, std::function<void()> handler, std::function<bool()> checked = {},
                  std::function<bool()> enabled = {});
  /// Check marks and enabling from the handlers' state (the command manager's update).
  void update_commands();
  void set_pane_text(int pane, const QString& text);
  QString pane_text(int pane) const;

  ChannelTree& tree() const { return *m_tree; }
  ChartView& chart_view() const { return *m_chart_view; }
  RulerView& ruler() const { return *m_ruler; }
  ValuesBar& values_bar() const { return *m_values_bar; }
  /// The recent files as stored, most recent first.
  const std::vector<std::string>& recent_files() const { return m_recent; }
  /// The chart and the ruler paint again (after a change of the record or of the switches).
  void refresh_chart();
  /// True while a load runs (it lets the windows handle their events meanwhile).
  bool loading() const;
  LoadProgressWindow& load_progress() const { return *m_progress; }

  /// Asked before the window closes; the placement is stored when it agrees.
  std::function<bool()> can_close;
  /// The application's display toggles and the chart's interaction start again.
  std::function<void()> reset_display_toggles;

  // CLoadHost
  void ResetDisplayToggles() override;
  void RememberLoadedFile(const std::string& path) override;
  void ShowInChartView(const std::string& path) override;
  void RebuildChannelTree() override;
  void LoadSnapshot() override;
  void CompleteLoad() override;
  bool WorkspaceChanged() override;
  void SaveSnapshot() override;
  CLoadProgress* LoadProgress() override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void build_menus();
  zov::gui::ActionContainer& build_menu(const menu_spec& m);
  void build_tool_bar();
  void build_status_bar();
  void build_values_bar();
  void add_command(unsigned id, unsigned menu_text_id = 0);
  void connect_frame_commands();
  void build_keyboard_commands();
  /// Focus to the next (step 1) or previous (step -1) pane: the channel tree, the chart.
  void activate_pane(int step);

  zov::gui::CommandManager& m_commands;
  CRecorder& m_recorder;
  chart_painter& m_chart;
  CPrefs& m_prefs;
  ChannelTree* m_tree = nullptr;
  ChartView* m_chart_view = nullptr;
  RulerView* m_ruler = nullptr;
  ValuesBar* m_values_bar = nullptr;
  XStatusBar* m_status = nullptr;
  std::set<unsigned> m_ids; // the commands this window shows
  std::vector<std::string> m_recent;
  QToolBar* m_tool_bar = nullptr;
  std::unique_ptr<LoadProgressWindow> m_progress;
};

} // namespace viewer
