// The new-offline dialog: the remembered device type, the software generations per type,
// and what the caller receives after OK.

#include "main/ui/app_messages.h"
#include "main/connect/c_dlg_new_offline.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <fstream>

#include <functional>
#include <string>
#include <vector>

namespace {

class NewOfflineDialog : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    zov::gui::testing::test_app();
    zov::gui::ModalScripts::reset();
    zov::gui::ModalScripts::refuse_unscripted(true);
  }
  void TearDown() override {
    zov::gui::ModalScripts::reset();
    RegistryFolderTest::TearDown();
  }

  // Runs the dialog with the user's action inside it; answers the dialog's result.
  static int run(c_dlg_new_offline& dialog, std::function<void(c_dlg_new_offline&)> act) {
    zov::gui::ModalScripts::expect(c_dlg_new_offline::DialogId, [act](QDialog& d) {
      act(static_cast<c_dlg_new_offline&>(d));
      return zov::IdCancel;
    });
    return dialog.do_modal();
  }

  static std::vector<std::string> versions(const c_dlg_new_offline& dialog) {
    std::vector<std::string> texts;
    for (int i = 0; i < dialog.versions()->count(); ++i)
      texts.push_back(dialog.versions()->item(i)->text().toStdString());
    return texts;
  }

  static int stored_index() {
    int value = -1;
    c_prefs(prefs::offline_datei_typ_auswahl).read_value(value);
    return value;
  }

  // A program folder holding the named files (the offline libraries found there).
  static std::string folder_with(const QTemporaryDir& folder, const std::vector<std::string>& files) {
    for (const std::string& file : files)
      std::ofstream(folder.path().toStdString() + "/" + file) << "library";
    return folder.path().toStdString();
  }

  const std::vector<std::string> all_generations{"02.08.xx", "02.09.xx", "03.00.xx"};
  QTemporaryDir no_libraries_folder;
  // Where no offline library lies: the dialog chooses as if every one did.
  const std::string no_libraries = no_libraries_folder.path().toStdString();
};

TEST_F(NewOfflineDialog, OpensWithF5AndTheNewestGenerationAndOffersOnly300ForT) {
  c_dlg_new_offline dialog(nullptr, no_libraries);
  const int result = run(dialog, [&](c_dlg_new_offline& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), zov::load_string(c_dlg_new_offline::Caption));
    EXPECT_EQ(d.item_as<QGroupBox>(c_dlg_new_offline::IdcTypeGroup)->title().toStdString(),
              zov::load_string(c_dlg_new_offline::TypeGroup));
    EXPECT_TRUE(d.item_as<QRadioButton>(92)->isChecked()) << "F5";
    EXPECT_EQ(versions(d), all_generations);
    EXPECT_EQ(d.versions()->currentRow(), 2);

    d.item_as<QRadioButton>(113)->click(); // T
    EXPECT_EQ(versions(d), std::vector<std::string>{"03.00.xx"});
    EXPECT_EQ(d.versions()->currentRow(), 0);
    d.accept();
  });
  EXPECT_EQ(result, zov::IdOk);
  EXPECT_EQ(dialog.device_type(), 6);
  EXPECT_EQ(dialog.data_version(), 1);
}

TEST_F(NewOfflineDialog, TypeCodesAndDataVersionsByChoice) {
  struct Case {
    int radio;
    int row;
    int type;
    int version;
  };
  const Case cases[] = {{91, 0, 2, 1}, {92, 1, 3, 2}, {93, 2, 4, 3}, {93, 0, 4, 1}, {113, 0, 6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    c_dlg_new_offline dialog(nullptr, no_libraries);
    run(dialog, [&](c_dlg_new_offline& d) {
      d.item_as<QRadioButton>(c.radio)->click();
      d.versions()->setCurrentRow(c.row);
      d.accept();
    });
    EXPECT_EQ(dialog.device_type(), c.type);
    EXPECT_EQ(dialog.data_version(), c.version);
  }
}

// The choice is the buttons' state, however it came about: a click, the program checking a
// button, or an assistive tool toggling it through the accessibility interface.
TEST_F(NewOfflineDialog, TheChoiceFollowsTheButtonsStateWhateverSetIt) {
  struct Way {
    const char* name;
    std::function<void(QRadioButton&)> check;
  };
  const Way ways[] = {
      {"click", [](QRadioButton& b) { b.click(); }},
      {"setChecked", [](QRadioButton& b) { b.setChecked(true); }},
      {"accessibility", [](QRadioButton& b) {
         QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&b);
         ASSERT_NE(button, nullptr);
         ASSERT_NE(button->actionInterface(), nullptr);
         button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
       }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    {
      c_dlg_new_offline dialog(nullptr, no_libraries);
      run(dialog, [&](c_dlg_new_offline& d) {
        way.check(*d.item_as<QRadioButton>(113)); // T
        EXPECT_TRUE(d.item_as<QRadioButton>(113)->isChecked());
        EXPECT_FALSE(d.item_as<QRadioButton>(92)->isChecked());
        EXPECT_EQ(versions(d), std::vector<std::string>{"03.00.xx"});
        d.item_as<QPushButton>(zov::IdOk)->click();
      });
      EXPECT_EQ(dialog.device_type(), 6);
      EXPECT_EQ(dialog.data_version(), 1);
    }
    EXPECT_EQ(stored_index(), 3);
    ASSERT_TRUE(c_prefs(prefs::offline_datei_typ_auswahl).write_value(1));
  }
}

TEST_F(NewOfflineDialog, TheClickedTypeIsRememberedEvenAfterCancel) {
  {
    c_dlg_new_offline dialog(nullptr, no_libraries);
    EXPECT_EQ(run(dialog, [](c_dlg_new_offline& d) { d.item_as<QRadioButton>(93)->click(); }), zov::IdCancel);
    EXPECT_EQ(dialog.device_type(), 0) << "nothing chosen after Cancel";
  }
  EXPECT_EQ(stored_index(), 2);
  c_dlg_new_offline again(nullptr, no_libraries);
  run(again, [](c_dlg_new_offline& d) { EXPECT_TRUE(d.item_as<QRadioButton>(93)->isChecked()) << "L"; });
}

// The dialog opens on a choice that can connect: its offline library and its model's plug-in
// both lie in the program folder.
TEST_F(NewOfflineDialog, OpensOnAChoiceWhoseLibraryAndPluginAreThere) {
  struct Case {
    std::vector<std::string> files;
    int stored;
    int radio;
    int row;
  };
  const std::string f5_300 = "RPC_KUV_OFFLINE_F5_DLL_V3_00_00.so";
  const std::string l_209 = "rpc_kuv_offline_l_dll_v2_09_00.so";
  const std::string t_300 = "RPC_KUV_OFFLINE_T_DLL_V3_00_00.so";
  const std::string f5_plugin = "KUVx_F5_V002.so", l_plugin = "kuvx_dl_v002.so", t_plugin = "KUVx_T_V002.so";
  const Case cases[] = {
      {{l_209, l_plugin, t_300, t_plugin}, 1, 93, 1}, // F5 remembered, but only L 2.09 and T here
      {{l_209, t_300, t_plugin}, 1, 113, 0},          // L's library without its plug-in cannot connect
      {{l_209, t_300, t_plugin}, 2, 113, 0},          // not even when L is remembered
      {{f5_300, f5_plugin, l_209, l_plugin}, 1, 92, 2}, // the remembered type's newest is there
      {{f5_300, l_209, l_plugin}, 1, 93, 1},          // F5 without its plug-in
      {{"RPC_KUV_OFFLINE_F5_DLL.so", f5_plugin, l_209}, 1, 92, 0}, // F5's only library is its first generation
      {{t_300, t_plugin}, 0, 113, 0},
      {{l_209, l_plugin, t_300, t_plugin}, 3, 113, 0}, // T remembered and there
      {{"RPC_KUV_OFFLINE_F5_DLL_V3_00_00.txt"}, 1, 92, 2}, // nothing served: as if every one were
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio * 10 + c.row);
    ASSERT_TRUE(c_prefs(prefs::offline_datei_typ_auswahl).write_value(c.stored));
    QTemporaryDir folder;
    c_dlg_new_offline dialog(nullptr, folder_with(folder, c.files));
    run(dialog, [&](c_dlg_new_offline& d) {
      EXPECT_TRUE(d.item_as<QRadioButton>(c.radio)->isChecked());
      EXPECT_EQ(d.versions()->currentRow(), c.row);
      d.accept();
    });
    EXPECT_EQ(dialog.data_version(), c.row + 1);
  }
}

// The dialog's own preselection is no choice of the user: opened and cancelled, it leaves the
// store as it was, a missing value missing; a choice taken with OK is remembered.
TEST_F(NewOfflineDialog, APreselectionIsWrittenOnlyWithOk) {
  QTemporaryDir folder;
  const std::string t_only = folder_with(folder, {"RPC_KUV_OFFLINE_T_DLL_V3_00_00.so", "KUVx_T_V002.so"});
  {
    c_dlg_new_offline dialog(nullptr, t_only);
    run(dialog, [](c_dlg_new_offline& d) { EXPECT_TRUE(d.item_as<QRadioButton>(113)->isChecked()); });
  }
  EXPECT_EQ(stored_index(), -1) << "nothing written";
  {
    c_dlg_new_offline dialog(nullptr, t_only);
    run(dialog, [](c_dlg_new_offline& d) { d.item_as<QPushButton>(zov::IdOk)->click(); });
    EXPECT_EQ(dialog.device_type(), 6);
  }
  EXPECT_EQ(stored_index(), 3);
}

TEST_F(NewOfflineDialog, AClickedTypeOpensOnItsGenerationThatIsThere) {
  QTemporaryDir folder;
  c_dlg_new_offline dialog(nullptr, folder_with(folder, {"RPC_KUV_OFFLINE_L_DLL_V2_09_00.so", "KUVx_DL_V002.so"}));
  run(dialog, [&](c_dlg_new_offline& d) {
    d.item_as<QRadioButton>(91)->click(); // F3: none there, the newest
    EXPECT_EQ(d.versions()->currentRow(), 2);
    d.item_as<QRadioButton>(93)->click(); // L: 2.09
    EXPECT_EQ(d.versions()->currentRow(), 1);
  });
}

TEST_F(NewOfflineDialog, AStoredChoiceOutsideTheTypesCountsAsF5) {
  for (int stored : {-1, 4, 113}) {
    ASSERT_TRUE(c_prefs(prefs::offline_datei_typ_auswahl).write_value(stored));
    c_dlg_new_offline dialog(nullptr, no_libraries);
    EXPECT_EQ(dialog.type_index(), 1) << stored;
  }
}

} // namespace
