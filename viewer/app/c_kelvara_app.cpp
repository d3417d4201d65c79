/*
 * Runs the viewer: start-up, commands and shutdown around one recorder, one chart, one interaction
 * object and the main window. kelvara_main picks the language, builds the app and enters the event
 * loop; InitInstance creates the window, connects the commands and leaves a file from the command
 * line for OnIdle to open. The handlers change the recorder, the preferences or the chart and then
 * have the window redraw or update its commands. The state of the display toggles lives in
 * m_toggles, and SetToggle carries it to the chart, the interaction or the view.
 */
#include "viewer/app/c_kelvara_app.h"

#include "common/version/version_info.h"
#include "language/c_language_dll.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/application.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/gdi_types.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/printing.h"
#include "platform/gui/window_on_screen.h"
#include "platform/loader/module_path.h"
#include "platform/text/text_fill.h"
#include "viewer/app/channel_tree.h"
#include "viewer/app/chart_printout.h"
#include "viewer/app/chart_view.h"
#include "viewer/app/frame_placement.h"
#include "viewer/app/help_window.h"
#include "viewer/app/main_window.h"
#include "viewer/app/prefs_sheet.h"
#include "viewer/app/values_bar.h"
#include "viewer/app/viewer_dialogs.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/value_export.h"
#include "viewer/core/viewer_texts.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/viewer_ids.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <ctime>
#include <cstdio>
#include <filesystem>

namespace viewer {
namespace {


constexpr uint16_t german_language = 7;

// A relative path on the command line names a file below the folder the program started in;
// made absolute at once, it stays that file in the title and the recent files.
std::string command_line_path_from_working_folder(const std::string& path) {
  // With an error_code the call does not throw for a file system error; the path is then used as
  // it was typed.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

// Scripted modal runs know the printer set-up by its template number.

} // namespace

CKelvaraApp::CKelvaraApp(CPrefs& prefs)
    : m_prefs(prefs), m_chart(m_recorder, m_prefs), m_interaction(m_recorder, m_chart, m_prefs) {}

// Defined here, where MainWindow and HelpWindow are complete types, so that the pointers owning
// them can delete them.
CKelvaraApp::~CKelvaraApp() = default;

// The order matters: the window must exist before the view, the toggles and the commands are set
// up on it. A false result makes kelvara_main end without an event loop and without saving the
// preferences.
bool CKelvaraApp::InitInstance(const std::vector<std::string>& args) {
  m_window = std::make_unique<MainWindow>(m_recorder, m_chart, m_interaction, m_prefs);
  // The interaction was built in the constructor, before there was a view, and gets it here, ahead
  // of the commands that use it.
  m_interaction.SetView(&m_window->chart_view());
  m_chart.SetColours(zov::gui::sys_color(zov::gui::sys_color_index::Window),
                     zov::gui::sys_color(zov::gui::sys_color_index::GrayText));
  ResetDisplayToggles();
  ConnectCommands();
  if (const auto placement = read_stored_placement()) {
    const zov::gui::Rect& r = placement->normal;
    m_window->setGeometry(r.left, r.top, r.width(), r.height());
    // The stored rectangle may lie on a screen that is no longer attached.
    zov::gui::keep_on_screen(*m_window);
    // The normal rectangle is set before this, so that a maximized window has a size to return to.
    if (placement->show == 3)
      m_window->setWindowState(Qt::WindowMaximized);
  }
  m_window->show();
  // The stored values replace the starting state that ResetDisplayToggles gave, so Load and the
  // three calls below must come after it. MaxWidth also measures the viewport, which by now has
  // the window's real size.
  m_prefs.Load();
  SetToggle(Data, m_prefs.GetToolTips());
  SetToggle(MaxWidth, m_prefs.GetMaxXAxis());
  SetToggle(Timestamps, m_prefs.GetShowRuler());
  const command_line line = parse_command_line(args);
  if (line.result == command_line::outcome::refused) {
    zov::message_box(zov::load_string(ids::AbsolutePathOnly), zov::load_string(ids::ErrorCaption), zov::mb::Ok);
    return false;
  }
  // The file is not opened here: OnIdle does it once the event loop runs, since a load lets the
  // windows handle their events.
  if (line.result == command_line::outcome::open)
    m_pending_path = command_line_path_from_working_folder(line.path);
  return true;
}

void CKelvaraApp::OnIdle() {
  if (m_pending_path.empty())
    return;
  // The path is emptied before the load starts, so another call of OnIdle during the load would
  // find nothing to open.
  const std::string path = std::exchange(m_pending_path, {});
  OpenDocumentFile(path);
}

void CKelvaraApp::ExitInstance() { m_prefs.Save(); }

// Built anew from the preferences for each use, so a change made in the preferences sheet counts
// from the next snapshot on.
snapshot_rules CKelvaraApp::SnapshotRules() const { return snapshot_rules_of(m_prefs); }

void CKelvaraApp::LeaveWorkspace() { leave_workspace(m_recorder, SnapshotRules(), std::time(nullptr)); }

CRecordLoader CKelvaraApp::Loader() { return CRecordLoader(m_recorder, m_prefs, *m_window); }

// One load at a time: a load lets the windows handle their events, and nothing it lets
// through may start another.
bool CKelvaraApp::OpenDocumentFile(const std::string& path) {
  // The loading test comes first, so no second loader is built during a load. Any result other
  // than 1 counts as not opened.
  return !m_window->loading() && Loader().OpenByExtension(path) == 1;
}

// Data and MaxWidth keep their state. Timestamps goes off in the chart only; the stored ruler
// preference is written by the command alone and stays as it was.
void CKelvaraApp::ResetDisplayToggles() {
  for (const Toggle toggle : {Grid, Points, Timestamps, Cursors})
    SetToggle(toggle, 0);
}

// Stores the state as 0 or 1, passes it to the object that acts on it and redraws. It does not
// write the preferences, so callers that want a choice kept must do that themselves.
void CKelvaraApp::SetToggle(Toggle toggle, int on) {
  m_toggles[toggle] = on ? 1 : 0;
  switch (toggle) {
  case Grid: m_chart.SetGrid(on); break;
  case Points: m_chart.SetPoints(on); break;
  case Timestamps: m_chart.SetTimestamps(on); break;
  case Cursors:
    m_interaction.SetCursors(on);
    UpdateCursorStatus();
    break;
  case Data:
    if (m_window)
      m_window->chart_view().set_tips(on != 0);
    break;
  case MaxWidth:
    // Without a window there is no viewport to measure, so the width comes from the preferences: a
    // fitted width of 780 gives 800.
    m_chart.SetFitWidth(on, m_window ? m_window->chart_view().viewport()->width() : m_prefs.GetFittedWidth() + 20);
    break;
  case ToggleCount: break;
  }
  if (m_window)
    m_window->refresh_chart();
}

void CKelvaraApp::UpdateCursorStatus() {
  if (!m_window)
    return;
  if (!m_chart.GetCursorsShown()) {
    m_window->set_pane_text(MainWindow::CursorPane, QStringLiteral(" "));
    return;
  }
  const CChannel* reference = m_recorder.ReferenceChannel();
  // Cursor 1 may stand to the right of cursor 2, so the two are sorted for display. Cursors at 300
  // and 120 with an interval of 0.5 show 120, 300 and 90.00; without a reference channel the span
  // is 0.00.
  const int low = std::min(m_chart.GetCursor1(), m_chart.GetCursor2());
  const int high = std::max(m_chart.GetCursor1(), m_chart.GetCursor2());
  const double span = std::abs(m_chart.GetCursor1() - m_chart.GetCursor2()) * (reference ? reference->GetInterval() : 0.0);
  const std::string milliseconds = QString::number(span, 'f', 2).toStdString();
  m_window->set_pane_text(MainWindow::CursorPane,
                          QString::fromStdString(zov::fill_placeholders(
                              zov::load_string(ids::CursorStatus), {std::to_string(low), std::to_string(high), milliseconds})));
}

// Needs m_window. on_command takes the action, then a test for the check mark, then a test for
// being enabled; {} in the third place means the command has no check mark.
void CKelvaraApp::ConnectCommands() {
  MainWindow& w = *m_window;
  w.reset_display_toggles = [this] {
    ResetDisplayToggles();
    m_interaction.Reset();
  };
  w.on_command(ids::CmdOpen, [this] {
    // OpenCommand does not pass through OpenDocumentFile here, so the rule of one load at a time
    // needs its own test.
    if (!m_window->loading())
      Loader().OpenCommand();
  });
  w.on_command(
      ids::CmdLastDocument,
      [this] {
        // A copy, because the list of recent files may change while the next file is opened. The
        // enabled test below keeps front() from being called on an empty list.
        const std::string last = m_window->recent_files().front();
        LeaveWorkspace();
        OpenDocumentFile(last);
      },
      {}, [this] { return !m_window->recent_files().empty(); });
  w.on_command(ids::CmdPrint, [this] { OnPrint(); });
  w.on_command(ids::CmdPrintPreview, [this] { OnPrintPreview(); });
  w.on_command(ids::CmdPrintSetup, [this] { OnPrintSetup(); });
  w.on_command(ids::CmdHelp, [this] { OnHelp(); });
  w.on_command(ids::CmdExit, [this] { m_window->close(); });
  w.on_command(ids::CmdAbout, [this] { OnAbout(); });
  w.on_command(ids::CmdPreferences, [this] { OnPreferences(); });
  const std::pair<unsigned, Toggle> toggles[] = {{ids::CmdMaxWidth, MaxWidth}, {ids::CmdData, Data},
                                                 {ids::CmdTimestamps, Timestamps}, {ids::CmdCursors, Cursors},
                                                 {ids::CmdPoints, Points}, {ids::CmdGrid, Grid}};
  for (const auto& [id, toggle] : toggles) {
    // The lambdas copy toggle by name because a structured binding cannot be captured directly
    // before C++20. The last argument turns the Cursors command off while the values bar is
    // visible; the other toggles pass no such test.
    w.on_command(
        id,
        [this, toggle = toggle] {
          // SetToggle comes first, so the lines below store the new state: a toggle at 0 becomes
          // 1, and 1 is stored. Points, Grid and Cursors have no preference to update here.
          SetToggle(toggle, !m_toggles[toggle]);
          if (toggle == Timestamps)
            m_prefs.SetShowRuler(m_toggles[toggle]);
          if (toggle == Data)
            m_prefs.SetToolTips(m_toggles[toggle]);
          if (toggle == MaxWidth)
            m_prefs.SetMaxXAxis(m_toggles[toggle]);
        },
        [this, toggle = toggle] { return m_toggles[toggle] != 0; },
        toggle == Cursors ? std::function<bool()>([this] { return !m_window->values_bar().isVisible(); })
                          : std::function<bool()>());
  }
  w.on_command(ids::CmdZoom, [this] { m_interaction.ZoomToCursors(); }, {},
               [this] { return m_chart.GetCursorsShown() != 0; });
  w.on_command(ids::CmdUnzoom, [this] { m_interaction.Unzoom(); }, {}, [this] { return m_recorder.HasChannels() != 0; });
  w.on_command(ids::CmdZoomBack, [this] { m_interaction.ZoomBack(); }, {},
               [this] { return m_interaction.CanZoomBack() != 0; });
  w.on_command(ids::CmdSnapshot, [this] { save_snapshot(m_recorder, SnapshotRules(), std::time(nullptr)); }, {},
               [this] { return m_recorder.HasChannels() != 0; });
  for (const unsigned id : {ids::CmdExportAscii, ids::CmdExportTavik, ids::CmdExportComtrade})
    w.on_command(id, [this, id] { OnExport(id); }, {}, [this] { return m_recorder.HasChannels() != 0; });
  w.tree().on_item_command = [this](unsigned command, const CChannelItem& item) { RunItemCommand(command, item); };
  // A null channel is passed on as dragging 0, which ends the drag.
  w.tree().on_drag = [this](CChannel* channel) { m_interaction.SetDragging(channel ? 1 : 0, channel); };
  ChartView& view = w.chart_view();
  connect(&view, &ChartView::cursors_moved, this, [this] {
    UpdateCursorStatus();
    // Whether zooming is enabled depends on the cursors, so the commands are asked again.
    m_window->update_commands();
  });
  connect(&view, &ChartView::values_cursor_moved, this, [this](int sample) { m_window->values_bar().ShowValues(sample); });
  connect(&view, &ChartView::rows_changed, this, &CKelvaraApp::OnDisplayChanged);
  connect(&w.tree(), &ChannelTree::rows_changed, this, &CKelvaraApp::OnDisplayChanged);
  // The signal comes from the view, so only the toggle and the preference are brought into line.
  // SetToggle would also set the fit in the chart again and redraw.
  connect(&view, &ChartView::fit_width_off, this, [this] {
    m_toggles[MaxWidth] = 0;
    m_prefs.SetMaxXAxis(0);
    m_window->update_commands();
  });
  w.on_command(ids::CmdValuesBar, [this] { ToggleValuesBar(); }, [this] { return ValuesBarShown(); });
  w.on_command(
      ids::CmdDigital,
      [this] {
        m_chart.SetShowAllStates(!m_chart.GetShowAllStates());
        m_window->refresh_chart();
      },
      [this] { return m_chart.GetShowAllStates() != 0; });
}

// The rows changed: the "Values" bar shows the channels of the rows again.
void CKelvaraApp::OnDisplayChanged() {
  // The first call hides the bar, the second fills it from the present rows. The values cursor
  // goes back to the start of the window, and the bar stays hidden if no channel is left.
  if (m_window->values_bar().isVisible()) {
    ToggleValuesBar();
    ToggleValuesBar();
  }
  m_window->update_commands();
}

void CKelvaraApp::OnExport(unsigned command) {
  export_dialog_chooser chooser(m_window.get());
  // COMTRADE has its own export; of the other two commands, CmdExportAscii picks the text format
  // and CmdExportTavik the qez format.
  if (command == ids::CmdExportComtrade)
    export_comtrade(m_recorder, chooser);
  else
    export_values(m_recorder, chooser, command == ids::CmdExportAscii ? value_format::text : value_format::qez);
}

// An item need not have a channel, a display row or an analog channel, so each command first tests
// for what it needs and otherwise does nothing.
void CKelvaraApp::RunItemCommand(unsigned command, const CChannelItem& item) {
  switch (command) {
  case ids::CmdInfo:
    if (item.channel) {
      CInfoDlg info(m_window.get());
      info.channel = item.channel;
      info.channel_font = m_chart.ScreenFont(*item.channel);
      zov::gui::run_modal(info, info_dialog_id);
    }
    break;
  case ids::CmdCopyRow:
    if (item.IsDisplayRow())
      m_window->chart_view().CopyRow(item.row);
    break;
  case ids::CmdColour:
    if (item.channel) {
      CColorDlg colour(m_window.get());
      colour.channel_name = item.channel->ShownName();
      colour.colour = item.channel->GetColour();
      if (zov::gui::run_modal(colour, colour_dialog_id) == QDialog::Accepted) {
        // The workspace counts as changed only after the dialog was accepted; cancelling leaves no
        // trace.
        m_recorder.SetWorkspaceChanged(1);
        item.channel->SetColour(colour.colour);
        m_window->tree().repaint_colours();
        m_window->refresh_chart();
      }
    }
    break;
  case ids::CmdDisplayFactor:
    if (CAnalogChannel* analog = item.AnalogChannel()) {
      CDisplayFactorDlg factor(m_window.get());
      factor.factor = analog->GetFactor();
      if (zov::gui::run_modal(factor, factor_dialog_id) == QDialog::Accepted) {
        m_recorder.SetWorkspaceChanged(1);
        analog->SetFactor(factor.factor);
        m_window->tree().rebuild_display();
        // A new factor needs a new layout before the redraw, whereas a new colour above only needs
        // repainting.
        m_chart.SetLayoutPending();
        m_window->refresh_chart();
      }
    }
    break;
  case ids::CmdRemove:
    if (m_window->tree().model().RemoveItem(item)) {
      // The command came from the tree, whose own handler is still running. The queued call
      // rebuilds the tree after control has returned to the event loop.
      QMetaObject::invokeMethod(&m_window->tree(), &ChannelTree::rebuild_display, Qt::QueuedConnection);
      m_chart.SetLayoutPending();
      m_window->refresh_chart();
    }
    OnDisplayChanged();
    break;
  default: break;
  }
}

void CKelvaraApp::ToggleValuesBar() {
  ValuesBar& bar = m_window->values_bar();
  if (bar.isVisible()) {
    bar.hide();
    m_chart.ShowValuesCursor(0, 0);
  } else {
    // The bar is refilled each time it is shown, so it follows the rows as they are now.
    bar.ClearChannels();
    for (const CChartRow& row : m_recorder.Rows()) {
      for (CAnalogChannel* channel : row.group)
        bar.AddChannel(channel);
      // A row gives all analog channels of its group and then at most one more: the digital
      // channel if there is one, else the logical one. The cast gives both branches the common
      // type CChannel*.
      if (CChannel* single = row.digital ? static_cast<CChannel*>(row.digital) : row.logical)
        bar.AddChannel(single);
    }
    // With no channels the bar stays hidden and so does the values cursor; the command then only
    // redraws. Otherwise the cursor and the bar start at the same sample, the first of the window.
    if (bar.GetChannelCount() > 0) {
      bar.show();
      m_chart.ShowValuesCursor(1, m_recorder.GetWindowStart());
      bar.ShowValues(m_recorder.GetWindowStart());
    }
  }
  m_window->refresh_chart();
}

// The bar's own close button hides it without the command: its real visibility decides, and
// the chart's values cursor follows it.
bool CKelvaraApp::ValuesBarShown() {
  // ConnectCommands uses this as the check-mark test, so it is called whenever the commands are
  // updated, yet it can change the chart. It acts only when the bar and the cursor disagree, so
  // repeated calls do nothing more. update() merely schedules the repaint.
  ValuesBar& bar = m_window->values_bar();
  const int shown = bar.isVisible() ? 1 : 0;
  if (shown != m_chart.GetValuesCursorShown()) {
    m_chart.ShowValuesCursor(shown, m_recorder.GetWindowStart());
    if (shown)
      bar.ShowValues(m_recorder.GetWindowStart());
    m_window->chart_view().viewport()->update();
  }
  return shown != 0;
}

// The printer is made at first use and then kept, so choices made in the printer set-up hold for
// later prints and previews.
QPrinter& CKelvaraApp::Printer() {
  if (!m_printer)
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_printer;
}

// The printer first, then the pages and their breaks on its page (chart_printout); every
// print starts without page breaks.
void CKelvaraApp::OnPrint() {
  m_chart.PageBreaks().clear();
  chart_printout printout(m_chart, m_window.get());
  zov::gui::print_with_dialog(printout, m_window.get(), &Printer());
  // The printout laid the chart out for paper, so the screen layout has to be worked out again
  // before the redraw.
  m_chart.SetLayoutPending();
  m_window->refresh_chart();
}

// The preview has no printer dialog: the pages and their breaks on the set-up's page come first.
void CKelvaraApp::OnPrintPreview() {
  m_chart.PageBreaks().clear();
  chart_printout printout(m_chart, m_window.get());
  zov::gui::PrintInfo info;
  // This is the printable area in pixels at the printer's resolution. Only its size is used, so
  // the drawing rectangle starts at 0, 0 whatever the margins are.
  const QRect page = Printer().pageLayout().paintRectPixels(Printer().resolution());
  info.draw_rect = {0, 0, page.width(), page.height()};
  // If the printout refuses the page there is no preview, but the layout below is still renewed,
  // as the attempt may have changed it.
  if (printout.printer_chosen(info))
    zov::gui::print_preview(printout, m_window.get(), Printer());
  m_chart.SetLayoutPending();
  m_window->refresh_chart();
}

void CKelvaraApp::OnPrintSetup() { zov::gui::printer_setup(Printer(), m_window.get()); }

void CKelvaraApp::OnHelp() {
  // One help window is made and used again. Raising and activating it brings it forward when it is
  // already open behind another window.
  if (!m_help)
    m_help = std::make_unique<HelpWindow>(m_window.get());
  m_help->show();
  m_help->raise();
  m_help->activateWindow();
}

// Takes no parent window and shows no print dialog. It marks the layout as pending but does not
// redraw, which is left to the caller.
bool CKelvaraApp::PrintToPdf(const std::string& path) {
  chart_printout printout(m_chart);
  const bool printed = zov::gui::print_to_pdf(printout, path);
  m_chart.SetLayoutPending();
  return printed;
}

void CKelvaraApp::OnPreferences() {
  // A false result leaves the fonts and the display alone. Otherwise both fonts are rebuilt before
  // the redraw, so that it already uses them.
  if (!run_prefs_sheet(m_prefs, m_window.get()))
    return;
  m_chart.RecreateFonts();
  // Shown or not, so that a bar shown later has the new font too.
  m_window->values_bar().RecreateFont(m_prefs);
  m_window->refresh_chart();
}

void CKelvaraApp::OnAbout() {
  // The dialog lives on the stack and is the parent of the widgets made below, so they are deleted
  // with it when the function returns.
  QDialog about(m_window.get());
  about.setObjectName(QStringLiteral("about_dialog"));
  about.setWindowTitle(zov::gui::text(ids::AboutCaption));
  about.setAccessibleName(zov::gui::text(ids::AboutCaption));
  auto* layout = new QVBoxLayout(&about);
  // The version is read from the running program's own file, so the dialog needs no number of its
  // own to be kept up to date.
  const std::string version = CVersionInfo().GetFileVersionString(zov::executable_path().c_str());
  for (const QString& line : {zov::gui::text(ids::AboutProgram) + QLatin1Char(' ') + QString::fromStdString(version),
                              zov::gui::text(ids::AboutMaker)}) {
    auto* label = new QLabel(line, &about);
    label->setAccessibleName(line);
    layout->addWidget(label);
  }
  const QString address = zov::gui::text(ids::AboutLink);
  // The address goes into HTML twice, as target and as visible text, so a character such as & or a
  // quotation mark must be escaped. The accessible name below takes the plain address.
  auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()), &about);
  zov::gui::set_control_id(link, about_link_id);
  link->setTextFormat(Qt::RichText);
  link->setTextInteractionFlags(Qt::TextBrowserInteraction);
  link->setOpenExternalLinks(true);
  link->setAccessibleName(address);
  layout->addWidget(link);
  auto* buttons = new QDialogButtonBox(&about);
  QPushButton* ok = buttons->addButton(zov::gui::text(ids::ButtonOk), QDialogButtonBox::AcceptRole);
  ok->setAccessibleName(zov::gui::text(ids::ButtonOk));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
  layout->addWidget(buttons);
  ok->setFocus(); // the template's OK comes before the link
  zov::gui::run_modal(about, about_dialog_id);
}

// The Application must exist before any widget, and the language must be chosen before
// InitInstance, whose window and messages use the texts.
int kelvara_main(int argc, char** argv) {
  zov::gui::Application application(argc, argv, "Kelvara");
  const bool german = c_language_dll("Kelvara").get_language_id() == german_language; // the store read once
  use_texts(german ? text_language::german : text_language::english);
  zov::gui::use_qt_language(german ? "de" : "en");
  // Declared before app, which receives it by reference, so it is destroyed after app. The stored
  // values arrive only when InitInstance calls Load.
  CPrefs prefs; // the defaults, then what is stored
  CKelvaraApp app(prefs);
  std::vector<std::string> args(argv + 1, argv + argc);
  // A refused command line has already shown its message; the program ends here with 0.
  if (!app.InitInstance(args))
    return 0;
  // The zero timer fires once the event loop below is running, which is when a file from the
  // command line is opened.
  QTimer::singleShot(0, &app, [&app] { app.OnIdle(); });
  // Closing the window gives the workspace its snapshot handling first. The result is always true,
  // so closing is never held back here.
  app.window()->can_close = [&app] {
    app.LeaveWorkspace();
    return true;
  };
  const int result = application.exec();
  // The preferences are saved after the loop has ended, so changes made up to the last event are
  // included.
  app.ExitInstance();
  return result;
}

} // namespace viewer
