// The main program's offline parameter files: loading one refuses what the installation
// cannot open (each with its message, nothing connected, the title unchanged), a save names
// the file in the title only once it was written, and the whole road with the model T
// plug-in: new offline parameters, a value of set 2 changed, saved, closed, loaded again.

#include "common/kuv_file/kuv_file.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/dt_rpc_kuv.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_main_frame.h"
#include "main/app/tests/connecting_halvane_test.h"
#include "main/app/tests/fake_plugin.h"
#include "main/connect/c_connect_dlg.h"
#include "main/connect/c_dlg_new_offline.h"
#include "main/hostservices/c_exe_interface.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_ui_port.h"
#include "platform/gui/tests/file_dialog_keys.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace cmd = halvane::cmd;
using halvane_test::HalvaneTest;

std::string content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool run_command(unsigned command) {
  zov::gui::CommandManager& commands = zov::gui::Application::instance()->commands();
  commands.update_all();
  return commands.execute(command);
}

std::string write_kuv(const std::string& path, const kuv_file::ident& id) {
  EXPECT_TRUE(kuv_file::write(path, kuv_file::keys{}, kuv_file::values{}, id, ""));
  return path;
}

class OfflineFiles : public HalvaneTest {
protected:
  void SetUp() override {
    HalvaneTest::SetUp();
    ASSERT_TRUE(start());
    app->set_plugin_source(&plugin);
  }
  void TearDown() override {
    app->set_plugin_source(nullptr);
    HalvaneTest::TearDown();
  }
  std::string title() { return frame().windowTitle().toStdString(); }

  fake_plugin plugin;
};

// Loaders are not set: a file that passes every check reaches the connect, which fails.
TEST_F(OfflineFiles, LoadRefusesWhatCannotBeOpenedAndChangesNothing) {
  const std::string folder = m_folder;
  const std::string texts = folder + "/texts.kuv"; // a language text file renamed
  std::filesystem::copy_file(std::string(ZOV_LANGUAGE_DATA) + "/Halvane.tsv", texts);
  std::string damaged = content(write_kuv(folder + "/damaged.kuv", {0, 6, 3, 0, 0}));
  damaged[20000] ^= 1;
  std::ofstream(folder + "/damaged.kuv", std::ios::binary) << damaged;

  const struct {
    const char* what;
    std::string path;
    std::string message; // empty: none
    bool remembered;     // the path becomes the last offline file
  } cases[] = {
      {"no such file", folder + "/none.kuv", "Ungültiger Dateiname ", false},
      {"a language text file", texts, "Unbekanntes Dateiformat", true},
      {"a damaged file", folder + "/damaged.kuv", "Unbekanntes Dateiformat", true},
      {"model DS", write_kuv(folder + "/ds.kuv", {0, 5, 3, 0, 0}), "Es kann man die DXN Version Nummer nicht lesen",
       true},
      {"a newer software", write_kuv(folder + "/newer.kuv", {0, 6, 3, 1, 0}),
       "KUV2 Offline Datei Softwareversion ist DXN nicht bekannt, bitte eine neuere HalvaneSoft Version installieren!",
       true},
      {"a bugfix newer: no library here", write_kuv(folder + "/bugfix.kuv", {0, 6, 3, 0, 5}), "", true},
  };
  const std::string untitled = title();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    app->set_last_offline_file("before");
    ui.answer_path(c.path);
    ASSERT_TRUE(run_command(cmd::LoadOffline));
    ASSERT_FALSE(ui.calls().empty());
    EXPECT_EQ(ui.calls()[0].kind, zov::ScriptedUiPort::Kind::OpenFile);
    EXPECT_EQ(box_texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
    EXPECT_EQ(title(), untitled) << "no file in the title without a connection";
    EXPECT_EQ(app->last_offline_file(), c.remembered ? c.path : "before");
  }
}

TEST_F(OfflineFiles, ASaveThatWroteNothingLeavesTitleAndLastFile) {
  app->set_state(CHalvaneApp::Offline);
  const std::string untitled = title();
  const std::string path = m_folder + "/saved.kuv";
  plugin.save_succeeds = false;
  ui.answer_path(path);
  ASSERT_TRUE(run_command(cmd::SaveOfflineAs));
  EXPECT_EQ(plugin.operations, std::vector<std::string>{"save as " + path});
  EXPECT_EQ(title(), untitled);
  EXPECT_EQ(app->last_offline_file(), "");

  // An old file that stays as it was is no success either.
  write_kuv(path, {0, 6, 3, 0, 0});
  ui.answer_path(path);
  ASSERT_TRUE(run_command(cmd::SaveOfflineAs));
  EXPECT_EQ(title(), untitled);

  plugin.save_succeeds = true;
  ui.answer_path(path);
  ASSERT_TRUE(run_command(cmd::SaveOfflineAs));
  EXPECT_EQ(title(), app->main_title() + path);
  EXPECT_EQ(app->last_offline_file(), path);
  app->set_state(CHalvaneApp::NotConnected);
}

// Every file choice of the offline commands offers .kuv files in the program's language, and
// Open finds the file just saved when the data folder is missing.
TEST_F(OfflineFiles, FileChoicesOfferKuvFilesAndOpenWhereTheLastFileWasSaved) {
  CRegistry prefs_key;
  ASSERT_TRUE(prefs_key.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(prefs_key.Write(prefs::predefined_dir, (m_folder + "/fehlt").c_str()));
  prefs_key.Close();
  const std::string kept = m_folder + "/ablage";
  std::filesystem::create_directories(kept);
  const std::string german_filter = "KUV-Dateien (*.kuv) | *.kuv||";

  app->set_state(CHalvaneApp::Offline);
  ui.answer_path(kept + "/saved.kuv");
  ASSERT_TRUE(run_command(cmd::SaveOfflineAs));
  ASSERT_EQ(app->last_offline_file(), kept + "/saved.kuv");
  app->set_state(CHalvaneApp::NotConnected);
  ASSERT_TRUE(run_command(cmd::LoadOffline));

  ASSERT_EQ(ui.calls().size(), 2u);
  EXPECT_EQ(ui.calls()[0].kind, zov::ScriptedUiPort::Kind::SaveFile);
  EXPECT_EQ(ui.calls()[0].filter, german_filter);
  EXPECT_EQ(ui.calls()[1].kind, zov::ScriptedUiPort::Kind::OpenFile);
  EXPECT_EQ(ui.calls()[1].filter, german_filter);
  EXPECT_EQ(ui.calls()[1].caption, kept) << "the folder of the file just saved";
  EXPECT_EQ(ui.calls()[1].file_name, kept + "/parameter.kuv");

  // With the data folder there, Open starts in it.
  std::filesystem::create_directories(m_folder + "/fehlt");
  ui.clear();
  ASSERT_TRUE(run_command(cmd::LoadOffline));
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].caption, m_folder + "/fehlt");
}

// Enter on a name with a pattern (keys on the real file dialog) filters its list and chooses
// nothing: the plug-in is asked neither to save nor to load.
TEST_F(OfflineFiles, EnterOnANameWithAPatternSavesAndLoadsNothing) {
  zov::gui::ModalScripts::refuse_unscripted(true);
  zov::gui::QtUiPort files;
  const zov::ScopedUiPort real{files};
  const struct {
    unsigned command;
    int state;
    int dialog;
    const char* typed;
  } cases[] = {{cmd::SaveOfflineAs, CHalvaneApp::Offline, zov::gui::dialog_ids::SaveFile, "*.kuv"},
               {cmd::SaveOfflineAs, CHalvaneApp::Offline, zov::gui::dialog_ids::SaveFile, "Param?"},
               {cmd::LoadOffline, CHalvaneApp::NotConnected, zov::gui::dialog_ids::OpenFile, "*.kuv"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    app->set_state(c.state);
    zov::gui::testing::PatternTry seen;
    zov::gui::testing::try_pattern_then_escape(c.dialog, QString::fromUtf8(c.typed), seen);
    ASSERT_TRUE(run_command(c.command));
    EXPECT_TRUE(seen.asked);
    EXPECT_TRUE(seen.stayed_open);
    EXPECT_EQ(seen.filters, QStringList{QString::fromUtf8(c.typed)});
    EXPECT_TRUE(plugin.operations.empty());
    EXPECT_TRUE(QDir(seen.folder).entryList({"*[*?]*"}, QDir::Files | QDir::Hidden).isEmpty());
  }
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
  zov::gui::ModalScripts::reset();
  app->set_state(CHalvaneApp::NotConnected);
}

// The connect dialog runs its steps to the end.
void expect_connect() {
  zov::gui::ModalScripts::expect(c_connect_dlg::DialogId, [](QDialog& d) {
    auto& dialog = static_cast<c_connect_dlg&>(d);
    while (dialog.timers().running(c_connect_steps::TimerId))
      dialog.timers().fire(c_connect_steps::TimerId);
    return dialog.isVisible() ? zov::IdCancel : zov::IdOk;
  });
}

void expect_new_offline_t() {
  zov::gui::ModalScripts::expect(c_dlg_new_offline::DialogId, [](QDialog& d) {
    auto& dialog = static_cast<c_dlg_new_offline&>(d);
    dialog.item_as<QRadioButton>(c_dlg_new_offline::IdcTypes[3])->setChecked(true);
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    return zov::IdOk;
  });
}

// The road with the offline library of model T and the plug-in.
class OfflineFileRoad : public halvane_test::ConnectingHalvaneTest {
protected:
  OfflineFileRoad() : ConnectingHalvaneTest(prefs::language_german) {}

  // Parameter 32 of set 2 (in the group "Überstrom I>") through the device client.
  dt_rpc_kuv& client() { return *host.get_rpc_kuv(); }
  int32_t value_of_set_2() {
    int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
    uint16_t factor = 0;
    EXPECT_EQ(client().read_parameter_info(Parameter, 2, 1, &valid, &type, &value, &minimum, &maximum, &factor),
              rpc_result::done);
    m_step = value < maximum ? 1 : -1;
    return value;
  }
  void write_set_2(int32_t value) {
    int32_t ok = 0, result = -1;
    ASSERT_EQ(client().begin_transfer(3, &ok), rpc_result::done);
    ASSERT_EQ(ok, 1);
    const dt_kuv_download_item item{Parameter, 1, value};
    ASSERT_EQ(client().download_values(3, 2, 1, &item, &result), rpc_result::done);
    ASSERT_EQ(result, rpc_transfer_result::done);
    ASSERT_EQ(client().finish_transfer(rpc_save, 3, &ok), rpc_result::done);
  }
  std::string title() { return frame().windowTitle().toStdString(); }

  static constexpr uint16_t Parameter = 32;
  int32_t m_step = 1;
};

TEST_F(OfflineFileRoad, NewChangedSavedClosedAndLoadedAgain) {
  expect_new_offline_t();
  expect_connect();
  ASSERT_TRUE(run(cmd::NewOffline));
  ASSERT_EQ(app->state(), CHalvaneApp::Offline);
  const int32_t changed = value_of_set_2() + m_step;
  write_set_2(changed);
  ASSERT_EQ(value_of_set_2(), changed);

  const std::string path = relays.path() + "/demo.kuv";
  ui.answer_path(path);
  ASSERT_TRUE(run(cmd::SaveOfflineAs));
  EXPECT_TRUE(box_texts().empty()) << testing::PrintToString(box_texts());
  EXPECT_EQ(content(path).size(), 43784u);
  EXPECT_EQ(title(), app->main_title() + path);

  ASSERT_TRUE(run(cmd::CloseOffline));
  EXPECT_EQ(app->state(), CHalvaneApp::NotConnected);
  EXPECT_EQ(title(), app->main_title());

  ui.answer_path(path);
  expect_connect();
  ASSERT_TRUE(run(cmd::LoadOffline));
  EXPECT_TRUE(box_texts().empty()) << testing::PrintToString(box_texts());
  ASSERT_EQ(app->state(), CHalvaneApp::Offline);
  EXPECT_EQ(title(), app->main_title() + path);
  EXPECT_EQ(app->last_offline_file(), path);
  EXPECT_EQ(value_of_set_2(), changed) << "the file's value is in the offline set";
}

// Halvane started straight from the program folder on a fresh store, without the installation's
// first-run step: neither the language of the device texts nor a password is stored. New
// offline parameters of model T get the program's language and show no box; a language stored
// before stays. Parameter mode says that no password is set yet, not that settings are damaged.
class FirstStart : public halvane_test::HalvaneRelaySimTest {
protected:
  void SetUp() override {
    HalvaneRelaySimTest::SetUp();
    ASSERT_TRUE(start_with_loaders());
  }
  void new_offline_t() {
    expect_new_offline_t();
    expect_connect();
    ASSERT_TRUE(run(cmd::NewOffline));
    ASSERT_EQ(app->state(), CHalvaneApp::Offline);
  }
};

TEST_F(FirstStart, NewOfflineParametersShowNoBoxAndParameterModeAsksForTheSetUp) {
  ASSERT_EQ(halvane_test::stored_text(prefs::language), "<missing>");
  new_offline_t();
  EXPECT_TRUE(box_texts().empty()) << testing::PrintToString(box_texts());
  EXPECT_EQ(halvane_test::stored_text(prefs::language), prefs::language_german) << "the program speaks German";

  ASSERT_TRUE(run(cmd::ParameterMode));
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Es ist noch kein Parametrierpasswort gesetzt.\nBitte führen Sie "
                                                  "die Einrichtung (Brenlow) aus.\n\nZugriff verweigert!"});
  EXPECT_FALSE(app->parameter_mode());

  ASSERT_TRUE(run(cmd::CloseOffline));
  CRegistry shared(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(shared.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(shared.Write(prefs::language, prefs::language_english));
  ui.clear();
  new_offline_t();
  EXPECT_TRUE(box_texts().empty()) << testing::PrintToString(box_texts());
  EXPECT_EQ(halvane_test::stored_text(prefs::language), prefs::language_english) << "a stored language stays";
}

} // namespace
