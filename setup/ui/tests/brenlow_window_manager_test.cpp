// Brenlow under a real window manager (openbox on an X server of this program's own): its
// dialog, started as the installation starts the tool, keeps its size, and the close box the
// window manager shows although the dialog asks for none ends it; a box over the dialog,
// minimised, takes the dialog with it and brings it back.

#include "platform/core/ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/window_manager.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "common/password/c_password_store.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "setup/core/setup_marker.h"
#include "setup/ui/c_brenlow_app.h"
#include "setup/ui/c_brenlow_dlg.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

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

} // namespace
