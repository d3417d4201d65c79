// Halvane connecting and disconnecting through its commands, built from its library: offline
// through the offline library of model T, online to the relay simulator, each time with the
// real device plug-in; the failures of a connect; the enabling of the commands; and ten
// connect and disconnect cycles that leave nothing loaded. The connect dialog's step timer is
// fired by hand.

#include "main/ui/app_messages.h"
#include "main/app/c_prog_tree.h"
#include "main/app/halvane_ids.h"
#include "main/app/tests/fake_plugin.h"
#include "main/app/tests/halvane_test_support.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_dlg_new_offline.h"
#include "main/loaders/c_dll_loader.h"
#include "main/loaders/c_rpc_loader.h"
#include "main/loaders/tests/loaded_modules.h"
#include "main/loaders/tests/recording_host_ui.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "common/list/visual_list_ctrl.h"
#include "common/statusbar/x_status_bar.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/child_frame.h"
#include "platform/gui/command_manager.h"
#include "platform/loader/module_path.h"
#include "platform/text/tests/test_support.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using loader_test::fixture_folder;
using loader_test::is_mapped;
using zov::gui::testing::test_app;
namespace cmd = halvane::cmd;

constexpr char OfflineTLibrary[] = "RPC_KUV_OFFLINE_T_DLL_V3_00_00.so";
constexpr int TypeT = 3; // radio index of model T in the new-offline dialog

// What the set-up tool stores is there; without it the offline libraries ask about it in a box.
class Connection : public halvane_test::ConnectingHalvaneTest {
protected:
  Connection() : ConnectingHalvaneTest(prefs::language_german) {}

  // The connect dialog's next run: its step timer fires until the sequence ends the dialog
  // or stops; after a stop the user presses Cancel. The lines shown are kept; with a path,
  // a picture of the dialog is saved once the last line is shown.
  void expect_connect_dialog(const QString& screenshot = {}) {
    zov::gui::ModalScripts::expect(c_connect_dlg::DialogId, [this, screenshot](QDialog& d) {
      auto& dialog = static_cast<c_connect_dlg&>(d);
      while (dialog.timers().running(c_connect_steps::TimerId)) {
        if (!screenshot.isEmpty() && dialog.steps().step() == c_connect_steps::Finished)
          save_picture(dialog, screenshot);
        dialog.timers().fire(c_connect_steps::TimerId);
      }
      shown_lines.clear();
      TVisualListCtrl* list = dialog.progress_list();
      for (int row = 0; row < list->GetItemCount(); ++row)
        shown_lines.push_back(list->GetItemText(row, 0).toStdString());
      shown_red = red_rows(dialog);
      if (dialog.isVisible()) { // stopped after a failure
        if (!screenshot.isEmpty())
          save_picture(dialog, screenshot);
        dialog.item_as<QPushButton>(zov::IdCancel)->click();
      }
      return zov::IdCancel;
    });
  }

  // The new-offline dialog's next run: the device type's button is checked (as keys or an
  // assistive tool check it), the generation chosen in that row of the list (-1: as offered),
  // and OK pressed.
  static void expect_new_offline(int type_index, int version_row = -1) {
    zov::gui::ModalScripts::expect(c_dlg_new_offline::DialogId, [type_index, version_row](QDialog& d) {
      auto& dialog = static_cast<c_dlg_new_offline&>(d);
      dialog.item_as<QRadioButton>(c_dlg_new_offline::IdcTypes[std::size_t(type_index)])->setChecked(true);
      if (version_row >= 0)
        dialog.versions()->setCurrentRow(version_row);
      dialog.item_as<QPushButton>(zov::IdOk)->click();
      return zov::IdOk;
    });
  }

  // The rows of the progress list painted on red.
  static std::vector<int> red_rows(c_connect_dlg& dialog) {
    dialog.resize(dialog.sizeHint());
    TVisualListCtrl* list = dialog.progress_list();
    const QImage picture = list->viewport()->grab().toImage();
    std::vector<int> rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
      const QRect cell = list->visualRect(list->model()->index(row, 0));
      const QColor colour = picture.pixelColor(cell.left() + 1, cell.center().y()); // before the text
      if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
        rows.push_back(row);
    }
    return rows;
  }

  // The tool tip that a pause of the mouse over the row shows; empty for none.
  static QString tool_tip_over(TVisualListCtrl& list, int row) {
    const QPoint point = list.visualRect(list.model()->index(row, 0)).center();
    QHelpEvent help(QEvent::ToolTip, point, list.viewport()->mapToGlobal(point));
    QApplication::sendEvent(list.viewport(), &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
  }

  static void save_picture(c_connect_dlg& dialog, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    dialog.resize(dialog.sizeHint());
    EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
    std::printf("screenshot: %s\n", path.toUtf8().constData());
  }

  bool enabled(unsigned command) {
    test_app().commands().update_all();
    return test_app().commands().query(command).enabled();
  }

  std::string device_pane() { return frame().status()->GetText(CMainFrame::DevicePane, true); }
  int tree_items() { return frame().program_tree()->root()->childCount(); }

  static std::string connection_preference() {
    CRegistry registry;
    CString text;
    if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Read(prefs::dx_verbindung, text))
      return "<missing>";
    return text;
  }

  bool nothing_loaded() const {
    return !rpc.is_loaded() && !plugins.is_loaded() && !is_mapped(OfflineTLibrary) &&
           !is_mapped(loader_test::OnlineDevice) && !is_mapped(loader_test::OnlineFlash) &&
           !is_mapped(loader_test::PluginT);
  }

  void connect_offline_t() {
    expect_new_offline(TypeT);
    expect_connect_dialog();
    ASSERT_TRUE(run(cmd::NewOffline));
  }

  // The tree item reached from the top level through the children with these texts; null
  // when one is missing.
  QTreeWidgetItem* tree_item(const std::vector<std::string>& path) {
    QTreeWidgetItem* item = frame().program_tree()->root();
    for (const std::string& text : path) {
      QTreeWidgetItem* found = nullptr;
      for (int child = 0; child < item->childCount() && !found; ++child)
        if (item->child(child)->text(0).toStdString() == text)
          found = item->child(child);
      if (!found)
        return nullptr;
      item = found;
    }
    return item;
  }

  // The user double-clicks the item of the program tree.
  void double_click(QTreeWidgetItem* item) {
    QTreeWidget* tree = frame().program_tree()->tree_ctrl();
    emit tree->itemDoubleClicked(item, 0);
  }

  std::vector<zov::gui::ChildFrame*> plugin_windows() { return frame().child_frames(); }

  // Opens "Überstrom I>" of each protection set through the tree; answers the four windows.
  std::vector<zov::gui::ChildFrame*> open_overcurrent_windows(const std::string& root) {
    std::vector<zov::gui::ChildFrame*> windows;
    for (int set = 1; set <= 4; ++set) {
      QTreeWidgetItem* item = tree_item({root, "Parameter", "Schutzparameter",
                                         "Schutzparametersatz  " + std::to_string(set), "Überstrom I>"});
      if (!item) {
        ADD_FAILURE() << "no Überstrom I> in set " << set;
        return windows;
      }
      double_click(item);
      windows.push_back(frame().active_child());
    }
    return windows;
  }

  void use_bus(const std::string& text) {
    zov::test::write_file(relays / "bus.txt", text);
    m_bus.emplace("ZOV_RELAY_BUS", relays / "bus.txt");
  }

  const std::vector<std::string> connected_lines{"Erfrage Gerätetyp", "Geräteabhängige DLL: KUVx_T_V002.DLL",
                                                 "Verbunden"};
  std::optional<zov::test::ScopedEnv> m_bus;
  std::vector<std::string> shown_lines;
  std::vector<int> shown_red;
};

// On a store that never saw the dialog, it opens on what the program folder can connect to
// (this build: model T 3.00), writes nothing until OK, and OK as offered connects.
TEST_F(Connection, AFreshStoresNewOfflineDialogOffersWhatConnects) {
  const auto stored_type = [] {
    int value = -1;
    return c_prefs(prefs::offline_datei_typ_auswahl).read_value(value) ? value : -1;
  };
  ASSERT_EQ(stored_type(), -1) << "a fresh store";
  zov::gui::ModalScripts::expect(c_dlg_new_offline::DialogId, [&](QDialog& d) {
    auto& dialog = static_cast<c_dlg_new_offline&>(d);
    EXPECT_TRUE(dialog.item_as<QRadioButton>(c_dlg_new_offline::IdcTypes[TypeT])->isChecked());
    EXPECT_EQ(dialog.versions()->currentItem()->text().toStdString(), "03.00.xx");
    EXPECT_EQ(stored_type(), -1) << "nothing written before OK";
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    return zov::IdOk;
  });
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::NewOffline));

  EXPECT_EQ(shown_lines, connected_lines);
  EXPECT_EQ(app->state(), CHalvaneApp::Offline);
  EXPECT_TRUE(is_mapped(loader_test::PluginT));
  EXPECT_EQ(stored_type(), TypeT);
  ASSERT_TRUE(run(cmd::CloseOffline));
  EXPECT_TRUE(nothing_loaded());
}

TEST_F(Connection, NewOfflineParametersForModelTConnectThroughTheOfflineLibrary) {
  expect_new_offline(TypeT);
  expect_connect_dialog(QStringLiteral(ZOV_TEST_OUTPUT_DIR) + QStringLiteral("/connect_dialog.png"));
  ASSERT_TRUE(run(cmd::NewOffline));

  EXPECT_EQ(shown_lines, connected_lines);
  EXPECT_TRUE(shown_red.empty());
  EXPECT_EQ(app->state(), CHalvaneApp::Offline);
  EXPECT_EQ(app->connected(), 1);
  ASSERT_NE(app->plugin_v02(), nullptr) << "the plug-in is logged in";
  EXPECT_TRUE(is_mapped(OfflineTLibrary));
  EXPECT_TRUE(is_mapped(loader_test::PluginT));
  EXPECT_EQ(rpc.get_rpc_ffs(), nullptr);
  EXPECT_EQ(host.get_rpc_kuv(), rpc.get_rpc_kuv()) << "the plug-in reaches the client through the host";
  EXPECT_EQ(device_pane().rfind("KUV", 0), 0u) << device_pane();
  EXPECT_NE(device_pane().find("-T V03.00."), std::string::npos) << device_pane();
  EXPECT_EQ(connection_preference(), "AUS") << "only an online connection is announced";
  EXPECT_TRUE(box_texts().empty());

  EXPECT_FALSE(enabled(cmd::NewOffline));
  EXPECT_FALSE(enabled(cmd::Connect));
  EXPECT_FALSE(enabled(cmd::Disconnect)) << "the online disconnect";
  ASSERT_TRUE(enabled(cmd::CloseOffline));

  ASSERT_TRUE(run(cmd::CloseOffline));
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
  EXPECT_EQ(app->plugin_v01(), nullptr);
  EXPECT_EQ(host.get_rpc_kuv(), nullptr);
  EXPECT_TRUE(nothing_loaded());
  EXPECT_EQ(device_pane(), "-");
  EXPECT_EQ(connection_preference(), "AUS");
  EXPECT_EQ(frame().windowTitle().toStdString(), app->main_title()) << "the main title again";
}

TEST_F(Connection, ConnectOnlineReachesTheSimulatedRelay) {
  ASSERT_TRUE(enabled(cmd::ConnectTool));
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::ConnectTool));

  EXPECT_EQ(shown_lines, connected_lines);
  EXPECT_EQ(app->state(), CHalvaneApp::Online);
  ASSERT_NE(app->plugin_v02(), nullptr);
  EXPECT_NE(host.get_rpc_kuv(), nullptr);
  EXPECT_NE(host.get_rpc_ffs(), nullptr);
  EXPECT_TRUE(is_mapped(loader_test::OnlineDevice));
  EXPECT_TRUE(is_mapped(loader_test::OnlineFlash));
  EXPECT_NE(device_pane().find("-T V03.00.02"), std::string::npos) << device_pane();
  EXPECT_EQ(connection_preference(), "AN");

  EXPECT_FALSE(enabled(cmd::CloseOffline));
  app->set_parameter_mode(1);
  EXPECT_FALSE(enabled(cmd::Disconnect)) << "not in parameter mode";
  EXPECT_FALSE(enabled(cmd::DisconnectTool));
  app->set_parameter_mode(0);

  ASSERT_TRUE(run(cmd::Disconnect));
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
  EXPECT_TRUE(nothing_loaded());
  EXPECT_EQ(connection_preference(), "AUS");
  EXPECT_EQ(device_pane(), "-");
  EXPECT_TRUE(enabled(cmd::Connect));
}

// What the plug-in sees of a connect and a disconnect, recorded by a fixture plug-in.
TEST_F(Connection, ThePlugInGetsItsModeAndTreeAndLogsOutAfterTheClientsAreGone) {
  loader_test::recording_host_ui plugin_calls;
  host.set_host_ui(&plugin_calls);
  plugins.set_folder(fixture_folder("plugin_v2"));

  connect_offline_t();
  EXPECT_EQ(plugin_calls.calls, (std::vector<std::string>{"log-in", "main frame", "offline mode 1", "fill tree 6"}));
  new QTreeWidgetItem(frame().program_tree()->root(), {QStringLiteral("Parameter")}); // as a plug-in fills it
  ASSERT_TRUE(run(cmd::CloseOffline));
  EXPECT_EQ(tree_items(), 0) << "the tree is cleared";
  EXPECT_EQ(plugin_calls.calls.back(), "log-out") << "the device client was gone before the log-out";

  plugin_calls.calls.clear();
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::Connect));
  EXPECT_EQ(plugin_calls.calls, (std::vector<std::string>{"log-in", "main frame", "offline mode 0", "fill tree 0"}));
  ASSERT_TRUE(run(cmd::Disconnect));
  EXPECT_EQ(plugin_calls.calls.back(), "log-out");
  host.set_host_ui(app.get());
}

TEST_F(Connection, DisconnectIsRefusedInParameterModeAndWhenThePlugInSaysNo) {
  fake_plugin plugin;
  app->set_plugin_source(&plugin);
  app->set_state(CHalvaneApp::Online);

  app->set_parameter_mode(1);
  app->Disconnect();
  EXPECT_EQ(box_texts(), std::vector<std::string>{zov::load_string(61280)});
  EXPECT_EQ(ui.boxes().back().flags & zov::mb::IconMask, zov::mb::IconError);
  EXPECT_TRUE(plugin.close_all_calls.empty());
  EXPECT_EQ(app->state(), CHalvaneApp::Online);

  app->set_parameter_mode(0);
  plugin.close_answer = 0;
  app->Disconnect();
  EXPECT_EQ(plugin.close_all_calls, std::vector<int>{1}) << "the plug-in is asked";
  EXPECT_EQ(app->state(), CHalvaneApp::Online) << "it said no: everything stays connected";

  plugin.close_answer = 1;
  app->set_continuous_measuring(1);
  app->Disconnect();
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
  EXPECT_EQ(app->continuous_measuring(), 0);
  app->set_plugin_source(nullptr);
}

// Each failure shows its red line (or, after the dialog, its message); the program is not
// connected, nothing is loaded and it can connect again.
TEST_F(Connection, FailedConnectsLeaveTheProgramUsable) {
  struct Case {
    const char* what;
    std::string bus;
    std::string rpc_folder;
    std::string plugin_folder;
    std::vector<std::string> lines;
    std::vector<int> red;
    std::vector<std::string> boxes;
    std::string picture = {};
  };
  const std::string unsupported_v1 = c_connect_dlg::line_text({61266, "KUVx_T_V002.DLL", false});
  const Case cases[] = {
      {"a communication library that lacks an export", "", fixture_folder("device_no_clean_up"), "",
       {"Erfrage Gerätetyp", c_connect_dlg::line_text({61266, "RPC_KUV_002.DLL", true}),
        "Der DLL fehlt der Einsprungpunkt ?CleanKUVUpForExit@@YAXXZ"},
       {1, 2}, {}},
      {"a relay whose software is newer than supported", "relay 606 607 602 603\nsoftware 0 3 1 0 0 3 1 0\n", "",
       "", {"Erfrage Gerätetyp", zov::load_string(61317)}, {1}, {}, "connect_dialog_failed.png"},
      {"a device type with no plug-in", "relay 606 607 602 603\ntype 3\nsoftware 0 3 0 0 0 3 0 0\n", "", "",
       {"Erfrage Gerätetyp", "Geräteabhängige DLL: KUVx_F5_V002.DLL",
        "Kann geräteabhängige DLL nicht laden: KUVx_F5_V002.DLL",
        "Datei nicht gefunden: KUVx_F5_V002.so in " + zov::program_folder()},
       {2, 3}, {}},
      {"a plug-in that refuses the log-in", "", "", fixture_folder("plugin_no_interface"),
       {"Erfrage Gerätetyp", "Geräteabhängige DLL: KUVx_T_V002.DLL",
        "Kann geräteabhängige DLL nicht laden: KUVx_T_V002.DLL", "Die DLL hat die Anmeldung abgelehnt"},
       {2, 3}, {}},
      {"a plug-in of version 1", "", "", fixture_folder("plugin_v1"), connected_lines, {}, {unsupported_v1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    m_bus.reset();
    if (!c.bus.empty())
      use_bus(c.bus);
    rpc.set_folder(c.rpc_folder);
    plugins.set_folder(c.plugin_folder);

    expect_connect_dialog(c.picture.empty() ? QString()
                                            : QStringLiteral(ZOV_TEST_OUTPUT_DIR "/") + QString::fromStdString(c.picture));
    ASSERT_TRUE(run(cmd::Connect));
    EXPECT_EQ(shown_lines, c.lines);
    EXPECT_EQ(shown_red, c.red);
    EXPECT_EQ(box_texts(), c.boxes);
    EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
    EXPECT_EQ(app->connected(), 0);
    EXPECT_EQ(app->plugin_v01(), nullptr);
    EXPECT_TRUE(nothing_loaded());
    EXPECT_EQ(device_pane(), "-");
    EXPECT_EQ(connection_preference(), "AUS");
    EXPECT_TRUE(enabled(cmd::Connect));
    EXPECT_TRUE(enabled(cmd::NewOffline));
  }

  // Usable: the next connect goes through.
  m_bus.reset();
  rpc.set_folder({});
  plugins.set_folder({});
  ui.clear();
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::Connect));
  EXPECT_EQ(app->state(), CHalvaneApp::Online);
  EXPECT_NE(app->plugin_v02(), nullptr);
}

// A failure's red line is the user's only explanation: at the dialog's size a line too long
// for the list shows whole as a tool tip, and a wider dialog widens the column to show it.
TEST_F(Connection, EveryFailureLineReadsWholeAtAnySizeOfTheDialog) {
  struct Case {
    unsigned line;
    std::string bus;
    std::string rpc_folder;
    std::string argument;
    int lines_below; // the reason a library did not load stands below its line
  };
  const Case cases[] = {
      {61317, "relay 606 607 602 603\nsoftware 0 3 1 0 0 3 1 0\n", "", "", 0},
      {61266, "", fixture_folder("device_no_clean_up"), "RPC_KUV_002.DLL", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    m_bus.reset();
    if (!c.bus.empty())
      use_bus(c.bus);
    rpc.set_folder(c.rpc_folder);
    const QString expected = QString::fromStdString(c_connect_dlg::line_text({c.line, c.argument, true}));
    zov::gui::ModalScripts::expect(c_connect_dlg::DialogId, [&](QDialog& d) {
      auto& dialog = static_cast<c_connect_dlg&>(d);
      while (dialog.timers().running(c_connect_steps::TimerId))
        dialog.timers().fire(c_connect_steps::TimerId);
      TVisualListCtrl* list = dialog.progress_list();
      const int row = list->GetItemCount() - 1 - c.lines_below;
      EXPECT_EQ(list->GetItemText(row, 0), expected);

      dialog.resize(dialog.sizeHint());
      const int text_width = list->fontMetrics().horizontalAdvance(expected);
      EXPECT_GT(text_width, list->GetColumnWidth(0)) << "the line is cut at the dialog's size";
      EXPECT_EQ(tool_tip_over(*list, row), expected);

      dialog.resize(text_width + 200, dialog.height());
      EXPECT_GT(list->GetColumnWidth(0), text_width) << "the column follows the dialog's width";
      EXPECT_LE(list->GetColumnWidth(0), list->viewport()->width());
      dialog.item_as<QPushButton>(zov::IdCancel)->click();
      return zov::IdCancel;
    });
    ASSERT_TRUE(run(cmd::Connect));
    EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
  }
}

TEST_F(Connection, CancelDuringTheWaitsLeavesNothingLoaded) {
  zov::gui::ModalScripts::expect(c_connect_dlg::DialogId, [](QDialog& d) {
    auto& dialog = static_cast<c_connect_dlg&>(d);
    dialog.timers().fire(c_connect_steps::TimerId); // the library is loaded
    dialog.timers().fire(c_connect_steps::TimerId); // the plug-in named
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.steps().cancel_requested()) << "Enter does nothing";
    EXPECT_TRUE(dialog.isVisible());
    dialog.item_as<QPushButton>(zov::IdCancel)->click();
    dialog.timers().fire(c_connect_steps::TimerId); // ends with Cancel instead of logging in
    return zov::IdOk;                               // not used: the dialog ended already
  });
  ASSERT_TRUE(run(cmd::Connect));
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
  EXPECT_TRUE(nothing_loaded()) << "the communication library of the stopped sequence goes too";
}

TEST_F(Connection, AFailedOnlineConnectOpensTheBusScanUnlessTheFirstSlotIsStored) {
  int scans = 0;
  app->set_bus_scan([&] { ++scans; });
  use_bus("relay 626 627 624 625\n"); // the relay answers on the second slot only

  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::Connect));
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
  EXPECT_EQ(scans, 0) << "the first slot's identifiers were stored by the connect";

  c_prefs(prefs::kuv_transmit).write_value(714);
  expect_connect_dialog();
  ASSERT_TRUE(run(cmd::Connect));
  EXPECT_EQ(scans, 1);
}

// The L 2.09 library reads the language of its texts from the preferences: the program's own
// language (the one it started in) is stored first. No plug-in of model L is installed, so the
// connect stops there.
TEST_F(Connection, AnOlderOfflineLibraryOfModelLGetsTheProgramsLanguage) {
  const std::pair<const char*, const char*> cases[] = {{"DEU", "DEUTSCH"}, {"ENG", "ENG"}, {"FRA", "ENG"}};
  for (const auto& [program_language, stored] : cases) {
    SCOPED_TRACE(program_language);
    halvane_test::choose_program_language(program_language);
    stop();
    ASSERT_TRUE(start_with_loaders());
    CRegistry shared(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(shared.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    ASSERT_TRUE(shared.Write(prefs::language, "-"));
    shared.Close();

    expect_new_offline(2, 1); // L, "02.09.xx"
    expect_connect_dialog();
    ASSERT_TRUE(run(cmd::NewOffline));
    EXPECT_EQ(shown_lines, (std::vector<std::string>{"Erfrage Gerätetyp", "Geräteabhängige DLL: KUVx_DL_V002.DLL",
                                                     "Kann geräteabhängige DLL nicht laden: KUVx_DL_V002.DLL",
                                                     "Datei nicht gefunden: KUVx_DL_V002.so in " + zov::program_folder()}));
    CString text;
    CRegistry prefs_key;
    ASSERT_TRUE(prefs_key.Open(HKEY_LOCAL_MACHINE, prefs::key_path));
    ASSERT_TRUE(prefs_key.Read(prefs::language, text));
    EXPECT_EQ(std::string(text), stored);
    EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
    EXPECT_FALSE(is_mapped("RPC_KUV_OFFLINE_L_DLL_V2_09_00.so"));
    EXPECT_TRUE(box_texts().empty());
  }
}

TEST_F(Connection, TenConnectsWithOpenWindowsAndDisconnectsLeaveNothingLoaded) {
  for (int cycle = 0; cycle < 10; ++cycle) {
    SCOPED_TRACE(cycle);
    const bool online = cycle % 2 == 0;
    if (online) {
      expect_connect_dialog();
      ASSERT_TRUE(run(cmd::Connect));
    } else {
      connect_offline_t();
    }
    ASSERT_EQ(app->state(), online ? CHalvaneApp::Online : CHalvaneApp::Offline);
    ASSERT_NE(app->plugin_v02(), nullptr);
    ASSERT_TRUE(is_mapped(loader_test::PluginT));
    const std::string root = frame().program_tree()->root()->child(0)->text(0).toStdString();
    ASSERT_EQ(open_overcurrent_windows(root).size(), 4u);
    double_click(tree_item({root, "Parameter", "Systemparameter", "Feldparameter"}));
    ASSERT_EQ(plugin_windows().size(), 5u);
    // Disconnecting asks to close the windows: Yes.
    ui.answer_box(zov::IdYes);
    ASSERT_TRUE(run(online ? cmd::Disconnect : cmd::CloseOffline));
    ASSERT_TRUE(plugin_windows().empty());
    ASSERT_TRUE(nothing_loaded());
    ui.clear();
  }
}

// What the engineer sees after connecting: the relay's items in the program tree, and a window
// per protection set that comes back to the front when asked for again.
TEST_F(Connection, TheTreeShowsTheRelaysItemsAndEachSetsOvercurrentOpensItsOwnWindow) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    if (online) {
      expect_connect_dialog();
      ASSERT_TRUE(run(cmd::Connect));
    } else {
      connect_offline_t();
    }
    QTreeWidgetItem* top = frame().program_tree()->root()->child(0);
    ASSERT_NE(top, nullptr);
    const std::string root = top->text(0).toStdString();
    EXPECT_EQ(root.rfind("KUV1  T  ", 0), 0u) << root;
    EXPECT_NE(root.find(online ? "Gerät Nr.:" : "V03.00.00/"), std::string::npos) << root;
    EXPECT_EQ(tree_item({root, "Messwerte"}) != nullptr, online);
    EXPECT_EQ(tree_item({root, "Service", "Datum/Uhrzeit stellen"}) != nullptr, online);
    EXPECT_EQ(tree_item({root, "Parameter", "Systemparameter", "Verriegelung"}) != nullptr, online);
    EXPECT_NE(tree_item({root, "Parameter", "Systemparameter", "Logik"}), nullptr); // from 3.0.0
    EXPECT_NE(tree_item({root, "Parameter", "Systemparameter", "Betriebsseite", "Interner Schutz"}), nullptr);
    QTreeWidgetItem* protection = tree_item({root, "Parameter", "Schutzparameter"});
    ASSERT_NE(protection, nullptr);
    EXPECT_TRUE(protection->isExpanded());
    EXPECT_EQ(protection->childCount(), 5); // the switchable sets and the four sets
    EXPECT_EQ(c_prog_tree::item_data(protection->child(0)), online ? 16 : 4212);
    EXPECT_FALSE(protection->child(1)->icon(0).isNull());

    const std::vector<zov::gui::ChildFrame*> windows = open_overcurrent_windows(root);
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(std::set<zov::gui::ChildFrame*>(windows.begin(), windows.end()).size(), 4u);
    for (zov::gui::ChildFrame* window : windows)
      EXPECT_EQ(window->windowTitle().toStdString(), "Überstrom I>");
    for (int set = 1; set <= 4; ++set) { // clicking again brings each to the front
      double_click(tree_item({root, "Parameter", "Schutzparameter", "Schutzparametersatz  " + std::to_string(set),
                              "Überstrom I>"}));
      EXPECT_EQ(frame().active_child(), windows[std::size_t(set - 1)]);
    }
    EXPECT_EQ(plugin_windows().size(), 4u);
    ui.answer_box(zov::IdYes);
    ASSERT_TRUE(run(online ? cmd::Disconnect : cmd::CloseOffline));
    EXPECT_TRUE(nothing_loaded());
    ui.clear();
  }
}

} // namespace
