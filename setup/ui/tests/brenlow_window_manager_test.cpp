// Brenlow under a real window manager (openbox on an X server of this program's own): its
// dialog, started as the installation starts the tool, keeps its size, and the close box the
// window manager shows although the dialog asks for none ends it; a box over the dialog,
// minimised, takes the dialog with it and brings it back. The built program itself, started on
// that X server on a store it may use and on one it may not, shows what it must until the user
// closes it, and ends with the status that says whether it set anything up.

#include "platform/core/ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/window_manager.h"
#include "platform/registry/store_texts.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "common/password/c_password_store.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "setup/core/setup_marker.h"
#include "setup/ui/c_brenlow_app.h"
#include "setup/ui/c_brenlow_dlg.h"

#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zov::gui::ModalScripts;
using namespace zov::gui::testing;

class BrenlowUnderWindowManager : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    ZOV_SKIP_WITHOUT_WINDOW_MANAGER();
    test_app();
    RegistryFolderTest::SetUp();
  }
  void TearDown() override {
    ModalScripts::reset();
    RegistryFolderTest::TearDown();
  }
};

// A password with a character Windows-1252 lacks: OK shows a box over the dialog.
void type_password_outside_1252(QDialog& shown) {
  auto& dialog = static_cast<CBrenlowDlg&>(shown);
  for (const int field : {CBrenlowDlg::IdcPassword, CBrenlowDlg::IdcRepetition})
    dialog.item_as<QLineEdit>(field)->setText(QStringLiteral("\u03a9mega"));
  dialog.item_as<QPushButton>(zov::IdOk)->click();
}

// The dialog as the installation starts the tool, found as the check of Return finds it; the
// box over it by an opener, as no walk types a password.
TEST_F(BrenlowUnderWindowManager, DialogAndItsBoxStandUnderTheWindowManager) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path));
  ASSERT_EQ(registry.Write(prefs::password, static_cast<unsigned long>(password::default_marker)), 0);
  registry.Close();
  const DialogWalk walked = walk_once_a_kind([](const DialogAnswer& answer) {
    open_dialogs_of([] { CBrenlowApp().InitInstance(); }, answer);
  });
  const WindowOpener unwalked[] = {
      modal_opener("box over the dialog", zov::gui::dialog_ids::MessageBox,
                   [] {
                     ModalScripts::expect(CBrenlowDlg::DialogId, [](QDialog& dialog) {
                       type_password_outside_1252(dialog);
                       return int(zov::IdCancel);
                     });
                     CBrenlowDlg dialog;
                     dialog.do_modal();
                   }),
  };
  std::size_t looked_at = 0;
  EXPECT_EQ(window_manager_faults(walk_then(walked, unwalked), &looked_at), "");
  EXPECT_EQ(looked_at, 2u) << "the dialog and the box over it";
}

TEST_F(BrenlowUnderWindowManager, CloseBoxEndsTheDialogStoringNothing) {
  ModalScripts::expect(CBrenlowDlg::DialogId, [](QDialog& shown) {
    auto& dialog = static_cast<CBrenlowDlg&>(shown);
    for (const int field : {CBrenlowDlg::IdcPassword, CBrenlowDlg::IdcRepetition})
      dialog.item_as<QLineEdit>(field)->setText(QStringLiteral("secret"));
    EXPECT_TRUE(allowed_actions(dialog).contains("CLOSE"));
    press_close_box(dialog);
    EXPECT_TRUE(run_until([&] { return !dialog.isVisible(); }, 10000));
    EXPECT_EQ(dialog.item_as<QLineEdit>(CBrenlowDlg::IdcPassword)->text(), QString()) << "the typed password wiped";
    return int(zov::IdOk);
  });
  CBrenlowDlg dialog;
  EXPECT_EQ(dialog.do_modal(), zov::IdCancel);
  CRegistry registry;
  unsigned long stored = 0;
  EXPECT_FALSE(registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::password_key_path) && registry.Read(prefs::password, stored))
      << "a checksum was stored: " << stored;
}

// How long a shown window is given to go on its own, which it must not.
constexpr int StaysShownWaitMs = 1000;

// The environment of the program Brenlow as the installation starts it, on the store in folder,
// under the locale lang.
QProcessEnvironment brenlow_environment(const std::string& store_folder, const char* lang) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZOV_REGISTRY"), QString::fromStdString(store_folder));
  environment.insert(QStringLiteral("LANG"), QString::fromUtf8(lang));
  environment.remove(QStringLiteral("LC_ALL"));
  environment.remove(QStringLiteral("LC_MESSAGES"));
  return environment;
}

struct StoreCase {
  const char* store;
  bool shared;        // in a folder open to all (01777), else in a folder of the user's alone
  bool other_users;   // the store file is another user's (played by nobody; only as root)
  mode_t mode;
  const char* lang;    // the locale the program runs in, which chooses its language
  std::string window;  // the window the program shows
  int status;          // its exit status once that window is closed
};

// The store file with the no-password-yet marker, as the installation's step writes it.
std::string marker_store_text() {
  const zov::test_support::ScopedRegistryFolder folder;
  CRegistry registry;
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path) ||
      registry.Write(prefs::password, static_cast<unsigned long>(password::default_marker)) != 0)
    ADD_FAILURE() << "cannot write the marker";
  registry.Close();
  std::ifstream in(folder.folder() + "/HKEY_LOCAL_MACHINE.reg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built program on a store it may use shows its password dialog; on one it may not (the
// user's own file open to others' writes, or another user's, in a folder shared with them) the
// store's box, titled in the language the program speaks, which stays until the user closes it,
// and then ends with a status that is not 0.
TEST_F(BrenlowUnderWindowManager, TheProgramShowsTheStoresBoxUntilClosedAndEndsWithItsStatus) {
  const std::string english_box(zov::store_table_text(zov::StoreLanguage::english, zov::StoreTextId::Title));
  const std::string german_box(zov::store_table_text(zov::StoreLanguage::german, zov::StoreTextId::Title));
  const StoreCase cases[] = {
      {"the user's own, in his own folder", false, false, 0600, "C", "Halvane Brenlow", 0},
      {"the user's own, mode 0664, in a folder open to all", true, false, 0664, "C", english_box,
       CBrenlowApp::UntrustedStore},
      {"the user's own, mode 0664, in a folder open to all, in German", true, false, 0664, "de_DE.UTF-8", german_box,
       CBrenlowApp::UntrustedStore},
      {"another user's, in a folder open to all", true, true, 0600, "C", english_box, CBrenlowApp::UntrustedStore},
  };
  const std::string marker = marker_store_text();
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.store);
    if (c.other_users && ::geteuid() != 0)
      continue; // another user is played by nobody, which only root can become
    std::optional<zov::test_support::SharedFolder> shared;
    std::string folder = make_folder();
    if (c.shared) {
      shared.emplace(01777);
      folder = shared->path();
    }
    const std::string file = folder + "/HKEY_LOCAL_MACHINE.reg";
    if (c.other_users) {
      ASSERT_TRUE(zov::test_support::plant_as_other_user(file, marker, c.mode));
    } else {
      write_text(file, marker);
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    }

    StartedProgram brenlow(ZOV_BRENLOW_PROGRAM, brenlow_environment(folder, c.lang));
    const std::optional<ProcessWindow> window = brenlow.window_titled(c.window);
    ASSERT_TRUE(window) << "no window \"" << c.window << "\"; shown:" << brenlow.shown_titles()
                        << "; the program " << (brenlow.running() ? "runs" : "ended with status ")
                        << (brenlow.running() ? "" : std::to_string(brenlow.exit_status()));
    EXPECT_FALSE(run_until([&] { return !brenlow.running(); }, StaysShownWaitMs))
        << "the program ended before its window was closed, status " << brenlow.exit_status();
    EXPECT_EQ(brenlow.shown_titles(), " \"" + c.window + "\"") << "that window alone";
    press_close_box(*window);
    EXPECT_EQ(brenlow.exit_status(), c.status);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode) << "the store file is left as it was";
  }
}

} // namespace
