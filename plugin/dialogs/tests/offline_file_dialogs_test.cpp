// The offline parameter-file dialogs on a simulated model T relay: their texts and named
// controls, the relay's sets saved into a file through the first, one value changed in the
// file and the file written back with "alle" through the second, its two questions and its
// word of success, and the relay holding the value afterwards.

#include "common/device_prefs/c_sw_version.h"
#include "plugin/core/c_connect_table.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_kuv_parameter.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/service_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dlg_offline_files.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/tests/picture_walk.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::ModalScripts;

std::string text_of(const zov::gui::Dialog& dialog, int id) {
  EXPECT_NE(dialog.item(id), nullptr) << "control " << id;
  return dialog.item(id) ? dialog.item_text(id) : std::string();
}

std::string name_of(const zov::gui::Dialog& dialog, int id) {
  return dialog.item(id) ? zov::gui::to_utf8(dialog.item(id)->accessibleName()) : std::string();
}

void save_picture(QWidget& dialog, const char* name) {
  QDir().mkpath(ZOV_TEST_OUTPUT_DIR);
  dialog.grab().save(QString(ZOV_TEST_OUTPUT_DIR "/") + name);
}

class OfflineFileDialogs : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    relay_host.host.client = &relay_host.relay_client; // the transfers go to the relay itself
    c_sw_version::write_supported_versions();            // as the main program does at its start
  }
  void TearDown() override {
    CKUVParameter::set_pause(previous_pause);
    DialogTest::TearDown();
  }

  static c_offline_files& port() { return *c_port<c_offline_files>::get(); }
  std::vector<std::string> box_texts() const { return ui.box_texts(); }

  // The value of one protection parameter in set, through a transfer of its own.
  int32_t set_value(uint16_t set, int position) {
    CKUVParameter image;
    EXPECT_EQ(image.read_from_device(), 1);
    return image.values().protection[set - 1][position];
  }

  zov::test::TempFolder home;
  zov::test::ScopedEnv home_variable{"HOME", home.path()};
  service_relay relay_host;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  c_dialog_installation dialogs;
  CKUVParameter::pause previous_pause = CKUVParameter::set_pause([](unsigned) {});
};

TEST_F(OfflineFileDialogs, BothDialogsShowTheirTextsAndNameTheirControls) {
  ModalScripts::expect(c_dlg_copy_parameter_to_pc::DialogId, [&](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "KUV Parametersätze in den  PC kopieren");
    EXPECT_EQ(text_of(dialog, zov::IdCancel), "Schließen");
    EXPECT_EQ(text_of(dialog, c_dlg_copy_parameter_to_pc::IdcChooseFile), "Dateiname");
    EXPECT_EQ(name_of(dialog, c_dlg_copy_parameter_to_pc::IdcFileName), "Dateiname");
    EXPECT_EQ(name_of(dialog, zov::IdOk), "KUV Parametersätze in den  PC kopieren");
    // The relay and the parameter file on the PC, drawn as every transfer dialog's pictures.
    EXPECT_EQ(name_of(dialog, c_dlg_copy_parameter_to_pc::IdcPictureDevice), "KUV");
    EXPECT_EQ(name_of(dialog, c_dlg_copy_parameter_to_pc::IdcPicturePc), "Bild: PC");
    EXPECT_EQ(zov::gui::testing::faulty_pictures_of(dialog), "");
    const std::string proposed = text_of(dialog, c_dlg_copy_parameter_to_pc::IdcFileName);
    EXPECT_EQ(proposed.substr(proposed.size() - 14), "/parameter.kuv");
    save_picture(dialog, "offline_to_pc_dialog.png");
    return zov::IdCancel;
  });
  port().run_device_sets_to_pc();

  ModalScripts::expect(c_dlg_copy_offline_to_device::DialogId, [&](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Parametersätze ins KUV kopieren ");
    EXPECT_EQ(text_of(dialog, c_dlg_copy_offline_to_device::IdcSystem), "Systemparametersatz");
    for (int set = 0; set < 4; ++set)
      EXPECT_EQ(text_of(dialog, c_dlg_copy_offline_to_device::IdcFirstSet + set),
                "Schutzparametersatz " + std::to_string(set + 1));
    EXPECT_EQ(text_of(dialog, c_dlg_copy_offline_to_device::IdcAllText), "alle");
    EXPECT_EQ(text_of(dialog, c_dlg_copy_offline_to_device::IdcChooseFile), "Dateiname");
    EXPECT_NE(name_of(dialog, c_dlg_copy_offline_to_device::IdcAll), "");
    EXPECT_EQ(name_of(dialog, c_dlg_copy_offline_to_device::IdcPictureDevice), "KUV");
    EXPECT_EQ(name_of(dialog, c_dlg_copy_offline_to_device::IdcPicturePc), "Bild: PC");
    EXPECT_EQ(zov::gui::testing::faulty_pictures_of(dialog), "");
    EXPECT_FALSE(dialog.is_item_checked(c_dlg_copy_offline_to_device::IdcSystem));
    save_picture(dialog, "offline_to_device_dialog.png");

    // OK with nothing chosen asks for a choice and stays open.
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_TRUE(dialog.isVisible());
    return zov::IdCancel;
  });
  EXPECT_FALSE(port().run_offline_sets_to_device());
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Ungültiger Dateiname"}) << "the proposed file is not there";
}

// On a home without the data folder the proposal is accepted as it is: the folder is made and
// the file written. A typed folder that does not exist is named, and the dialog stays open.
TEST_F(OfflineFileDialogs, TheProposalIsWrittenOnAFreshHomeAndAMissingFolderIsNamed) {
  const std::string proposed = home.path() + "/Data_Halvane/parameter.kuv";
  const std::string missing = home.path() + "/Anlagen/Nord";
  ASSERT_FALSE(std::filesystem::exists(home.path() + "/Data_Halvane"));
  ModalScripts::expect(c_dlg_copy_parameter_to_pc::DialogId, [&](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    auto* edit = dialog.item_as<QLineEdit>(c_dlg_copy_parameter_to_pc::IdcFileName);
    EXPECT_EQ(zov::gui::to_utf8(edit->text()), proposed);
    edit->setText(zov::gui::to_qstring(missing + "/parameter.kuv"));
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_TRUE(dialog.isVisible()) << "a missing folder leaves the dialog open";
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Der Ordner " + missing +
                                                    " ist nicht vorhanden. Bitte wählen Sie einen vorhandenen Ordner."});
    EXPECT_FALSE(std::filesystem::exists(missing));
    edit->setText(zov::gui::to_qstring(proposed));
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_FALSE(dialog.isVisible());
    return zov::IdOk;
  });
  dll_interface().copy_device_sets_to_pc();
  EXPECT_EQ(box_texts().size(), 1u) << testing::PrintToString(box_texts());
  EXPECT_EQ(file_bytes(proposed).size(), 43784u);
}

TEST_F(OfflineFileDialogs, TheRelaysSetsGoIntoAFileAndAChangedFileBackIntoTheRelay) {
  const std::string path = relay_host.folder / "demo.kuv";
  // The file name chosen through the button, then OK.
  ui.answer_path(path);
  ModalScripts::expect(c_dlg_copy_parameter_to_pc::DialogId, [&](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    dialog.item_as<QPushButton>(c_dlg_copy_parameter_to_pc::IdcChooseFile)->click();
    EXPECT_EQ(text_of(dialog, c_dlg_copy_parameter_to_pc::IdcFileName), path);
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_FALSE(dialog.isVisible()) << testing::PrintToString(box_texts());
    return zov::IdOk;
  });
  dll_interface().copy_device_sets_to_pc();
  ASSERT_EQ(file_bytes(path).size(), 43784u);
  ASSERT_FALSE(ui.calls().empty());
  EXPECT_EQ(ui.calls().front().filter, "KUV-Dateien (*.kuv) | *.kuv||") << "in the dialog's language";

  // One value of protection set 2 changed in the file, within its range.
  const c_connect_table table;
  const int position = 3;
  const dt_connect_entry* entry = table.get_protection_entry(position);
  int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
  uint16_t factor = 0;
  ASSERT_EQ(relay_host.relay_client.read_parameter_info(entry->parameter, 2, entry->element, &valid, &type, &value,
                                                        &minimum, &maximum, &factor),
            rpc_result::done);
  ASSERT_LT(minimum, maximum);
  const int32_t changed = value < maximum ? value + 1 : value - 1;
  {
    CKUVParameter image;
    ASSERT_EQ(image.load(path), 1);
    image.values().protection[1][position] = changed;
    ASSERT_EQ(image.save(path), 1);
  }

  ui.clear();
  ui.answer_box(zov::IdYes); // overwrite the system set
  ui.answer_box(zov::IdYes); // overwrite the active protection set
  ModalScripts::expect(c_dlg_copy_offline_to_device::DialogId, [&](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    dialog.findChild<QLineEdit*>()->setText(zov::gui::to_qstring(path));
    dialog.item_as<QPushButton>(c_dlg_copy_offline_to_device::IdcAll)->click();
    for (int id = c_dlg_copy_offline_to_device::IdcSystem; id <= c_dlg_copy_offline_to_device::IdcFirstSet + 3; ++id)
      EXPECT_TRUE(dialog.is_item_checked(id)) << id;
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_FALSE(dialog.isVisible());
    return zov::IdOk;
  });
  EXPECT_TRUE(port().run_offline_sets_to_device()) << "the system set was written";
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"Systemparametersatz überschreiben? (System startet neu hoch!)",
                                                   "Aktiven Schutzparameter überschreiben?",
                                                   "Parametersatz erfolgreich kopiert"}));
  // The written system set restarts the relay; once it is up again it holds the value.
  relay_host.clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms);
  EXPECT_EQ(set_value(2, position), changed) << "the relay holds the value";
}

// A write that fails (here: the relay's edit session is open, so no transfer begins) closes the
// dialog with its message, and no restart wait follows although the system set was chosen.
TEST_F(OfflineFileDialogs, AFailedWriteIsToldAndIsNoWrittenSystemSet) {
  const std::string path = relay_host.folder / "sets.kuv";
  {
    CKUVParameter image;
    ASSERT_EQ(image.read_from_device(), 1);
    ASSERT_EQ(image.save(path), 1);
  }
  relay_host.begin_edit();
  ui.answer_box(zov::IdYes); // overwrite the system set
  ModalScripts::expect(c_dlg_copy_offline_to_device::DialogId, [&](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    dialog.findChild<QLineEdit*>()->setText(zov::gui::to_qstring(path));
    dialog.check_item(c_dlg_copy_offline_to_device::IdcSystem, true);
    dialog.check_item(c_dlg_copy_offline_to_device::IdcFirstSet + 3, true);
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_FALSE(dialog.isVisible());
    return zov::IdOk;
  });
  EXPECT_FALSE(port().run_offline_sets_to_device());
  EXPECT_EQ(box_texts().back(), "Fehler beim Schreiben der Parameter in das KUV ");
  int32_t ended = 0;
  relay_host.relay_client.finish_edit(0, plugin_ids::SessionUser, &ended);
}

TEST_F(OfflineFileDialogs, ARefusedCopyStaysOpenAndWritesNothing) {
  const std::string path = relay_host.folder / "other.kuv";
  zov::test::write_file(path, std::string(43784, '\0'));
  ModalScripts::expect(c_dlg_copy_offline_to_device::DialogId, [&](QDialog& base) {
    auto& dialog = static_cast<zov::gui::Dialog&>(base);
    dialog.findChild<QLineEdit*>()->setText(zov::gui::to_qstring(path));
    dialog.check_item(c_dlg_copy_offline_to_device::IdcFirstSet + 3, true);
    dialog.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_TRUE(dialog.isVisible()) << "a refusal leaves the dialog open";
    return zov::IdCancel;
  });
  EXPECT_FALSE(port().run_offline_sets_to_device());
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_NE(box_texts()[0].find("beschädigt"), std::string::npos);
}

} // namespace
} // namespace plugin_test
