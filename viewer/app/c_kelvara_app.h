#pragma once
// The record viewer's application object: the chart model, the chart painter and the main
// window over the program's one preferences record; start-up with the command line, the display toggles and the
// commands, the file opened on the first idle pass, and exit.

#include "viewer/app/command_line.h"
#include "viewer/chart/chart_interaction.h"
#include "viewer/chart/chart_painter.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/snapshot_file.h"

#include <QObject>

class QPrinter;

#include <memory>
#include <string>
#include <vector>

namespace viewer {

class CRecordLoader;
class HelpWindow;
class MainWindow;
struct CChannelItem;

// The About box for scripted modal runs (its template number) and its link to the project's page.
inline constexpr int about_dialog_id = 100;
inline constexpr int about_link_id = 1034;

class CKelvaraApp final : public QObject {
  Q_OBJECT

public:
  // The display toggles by their commands.
  enum Toggle { MaxWidth, Data, Timestamps, Cursors, Points, Grid, ToggleCount };

  /// prefs is the program's preferences record (loaded); it outlives the application.
  explicit CKelvaraApp(CPrefs& prefs);
  ~CKelvaraApp() override;

  /// Start-up: preferences, the main window at its stored place, the command line. False
  /// when the program is to end (the command line was refused).
  bool InitInstance(const std::vector<std::string>& args);
  /// Stores the preferences.
  void ExitInstance();
  /// Opens the file given on the command line, once.
  void OnIdle();
  /// Loads path through the loading road with the main window as its host (the toggles reset,
  /// the tree, chart, ruler and title showing the record). True when it was loaded.
  bool OpenDocumentFile(const std::string& path);
  /// Grid, Points, Timestamps and Cursors off; Data and Max width keep theirs.
  void ResetDisplayToggles();
  void SetToggle(Toggle toggle, int on);
  int GetToggle(Toggle toggle) const { return m_toggles[toggle]; }
  /// Prints the chart into a PDF file; false when there is nothing to print or the file
  /// cannot be written.
  bool PrintToPdf(const std::string& path);

  CRecorder& recorder() { return m_recorder; }
  chart_painter& chart() { return m_chart; }
  chart_interaction& interaction() { return m_interaction; }
  /// A command of a tree item's context menu for the item's record.
  void RunItemCommand(unsigned command, const CChannelItem& item);
  /// Before the record is left: a changed workspace is saved as the preferences say.
  void LeaveWorkspace();
  CPrefs& prefs() { return m_prefs; }
  MainWindow* window() const { return m_window.get(); }
  const std::string& pending_path() const { return m_pending_path; }
  /// The help window once Help has been asked for, else null.
  HelpWindow* help_window() const { return m_help.get(); }

private:
  void ConnectCommands();
  CRecordLoader Loader();
  QPrinter& Printer();
  void OnPrint();
  void OnPrintPreview();
  void OnPrintSetup();
  void OnHelp();
  void OnAbout();
  void OnPreferences();
  void UpdateCursorStatus();
  void OnExport(unsigned command);
  void OnDisplayChanged();
  snapshot_rules SnapshotRules() const;
  /// Shows the "Values" bar with the chart's channels, or hides it; it stays hidden
  /// without channels.
  void ToggleValuesBar();
  bool ValuesBarShown();

  CPrefs& m_prefs;
  CRecorder m_recorder;
  chart_painter m_chart;
  chart_interaction m_interaction;
  std::unique_ptr<MainWindow> m_window;
  std::unique_ptr<HelpWindow> m_help;
  std::unique_ptr<QPrinter> m_printer; // the printer and page of the print set-up
  int m_toggles[ToggleCount] = {};
  std::string m_pending_path;
};

/// The program: language, single instance, start-up, event loop, exit.
int kelvara_main(int argc, char** argv);

} // namespace viewer
