// The copy dialogs and the panel picture dialog on a simulated relay, opened through the ports
// the dialogs' side installs: their texts, the copy within the relay on both roads, a set
// saved to and refused from the PC, and a panel picture loaded, the relay reset and saved back.

#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_item_dialogs.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/c_set_copy.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/device_file_relay.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/dialogs/c_copy_animation.h"
#include "platform/gui/tests/picture_walk.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dlg_copy_animation.h"
#include "plugin/dialogs/c_dlg_copy_parameter.h"
#include "plugin/dialogs/c_dlg_copy_warning.h"
#include "plugin/dialogs/c_dlg_device_reset.h"
#include "plugin/dialogs/c_dlg_panel_picture.h"
#include "plugin/dialogs/c_dlg_set_switch_wait.h"
#include "plugin/dialogs/c_dlg_switchable_sets.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"
#include "standins/relay_sim/transfer_time.h"

#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/qt_convert.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "plugin/dialogs/tests/mode_strip_checks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

namespace dialog = plugin_ids::dialog;

std::vector<std::string> combo_texts(const zov::gui::Dialog& dialog, int id) {
  std::vector<std::string> texts;
  // An id without a combo box leaves box null and the result empty, so a comparison with expected
  // texts fails instead of crashing.
  auto* box = dialog.item_as<QComboBox>(id);
  for (int i = 0; box && i < box->count(); ++i)
    texts.push_back(zov::gui::to_utf8(box->itemText(i)));
  return texts;
}

// Runs the dialogs against a simulated relay with its own clock. A test first scripts each modal
// dialog by its id and queues the answers for paths and boxes, then starts the flow through a
// port; the scripts act as the user while the dialogs are open. Time passes only when a test
// advances the clock or fires a timer.
class CopyDialogs : public DialogTest {
protected:
  explicit CopyDialogs(int64_t block_time_ms = 0) : relay(relay_with_block_time(block_time_ms)) {}
  // Static because it runs while the relay member is still being constructed from its result. With
  // the default of 0 ms a block takes no transfer time.
  static relay_sim::relay_description relay_with_block_time(int64_t block_time_ms) {
    relay_sim::relay_description description = simulated_t_relay();
    description.block_time_ms = block_time_ms;
    return description;
  }

  std::string set_bytes(int set) const { return file_contents(relay.set_file(set)); }
  // Makes set the active one, switched by command.
  void make_active(int set) {
    int32_t ok = 0, written = 0, corrected = 0;
    relay.relay_client.begin_edit(1, plugin_ids::SessionUser, &ok);
    // Both writes belong to one edit: they come after begin_edit and take effect with finish_edit
    // and rpc_save.
    relay.relay_client.write_parameter(plugin_ids::SessionUser, 297, 1, set, &written, &corrected);
    relay.relay_client.write_parameter(plugin_ids::SessionUser, 298, 1, 1, &written, &corrected);
    relay.relay_client.finish_edit(rpc_save, plugin_ids::SessionUser, &ok);
    // Saving restarts the relay. The clock is moved 1 ms past the silent and the booting phase,
    // because the switch command needs a relay that answers again.
    relay.clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms + 1);
    relay.relay_client.switch_active_set(uint16_t(set), plugin_ids::SessionUser, &ok);
  }
  // The sets must differ beforehand, or the later check that set 3 equals set 1 would pass without
  // a copy. A failing ASSERT_NE leaves only this helper, not the calling test.
  void make_set_three_active_and_different() {
    relay.change_set(3);
    make_active(3);
    ASSERT_NE(set_bytes(3), set_bytes(1));
  }
  // Scripts the copy warning: checks its text, then goes on.
  void expect_warning(const std::string& text) {
    // text is captured by value because the script runs long after this function has returned. The
    // title is compared with its trailing blank.
    zov::gui::ModalScripts::expect(dialog::CopyWarning, [text](QDialog& base) {
      auto& warning = static_cast<zov::gui::Dialog&>(base);
      EXPECT_EQ(warning.item_text(c_dlg_copy_warning::IdcInfoText), text);
      EXPECT_EQ(zov::gui::to_utf8(warning.windowTitle()), "Parametersätze innerhalb von KUV kopieren ");
      return zov::IdOk;
    });
  }

  device_file_relay relay;
  zov::ScriptedUiPort ui;
  // Needs ui to exist already, and is removed before ui is destroyed.
  zov::ScopedUiPort ui_scope{ui};
  // Installs the ports that the tests fetch with c_port and item_dialogs; without it those would
  // have no dialogs to run.
  c_dialog_installation dialogs;
  zov::test::TempFolder pc;
};

TEST_F(CopyDialogs, TheCommandRoadDialogWarnsAndTheRelayCopiesSetOneOntoSetThree) {
  make_set_three_active_and_different();
  // Scripted before the copy dialog although it appears inside it: the click on OK opens the
  // warning while the outer script is still running.
  expect_warning("          Achtung !         \nEs wird auf den aktiven  Parametersatz 3 kopiert. \n"
                 "Es folgt eine Umschaltung des Parametersatzes ! ");
  bool ran = false;
  zov::gui::ModalScripts::expect(dialog::CopyParameterCommand, [&](QDialog& base) {
    ran = true;
    auto& copy = static_cast<c_dlg_copy_parameter_offline&>(base);
    EXPECT_EQ(zov::gui::to_utf8(copy.windowTitle()), "Parametersätze kopieren");
    EXPECT_EQ(copy.item_text(c_dlg_copy_set_base::IdcFromText), "Von Parametersatz");
    EXPECT_EQ(copy.item_text(zov::IdCancel), "Schließen");
    EXPECT_EQ(combo_texts(copy, c_dlg_copy_set_base::IdcTo),
              (std::vector<std::string>{"Schutzparameter 1", "Schutzparameter 2", "Schutzparameter 3",
                                        "Schutzparameter 4"}));
    // Index 2 is set 3. The source box keeps its initial choice, which the comparison at the end
    // shows to be set 1.
    copy.item_as<QComboBox>(c_dlg_copy_set_base::IdcTo)->setCurrentIndex(2);
    copy.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_TRUE(copy.copying());
    EXPECT_FALSE(copy.item(zov::IdOk)->isEnabled());
    // Each round lets one tick period pass on the relay's clock and then fires the step timer by
    // hand, so both sides see the same time. The limit of 60 turns a copy that never finishes into
    // a failure instead of a hang.
    for (int tick = 0; tick < 60 && copy.timers().running(c_dlg_copy_parameter_offline::StepTimer); ++tick) {
      relay.clock.advance(c_copy_command_steps::TickPeriod);
      copy.timers().fire(c_dlg_copy_parameter_offline::StepTimer);
    }
    // The end of the steps only starts the result timer. The success message appears when that
    // fires, so there must be no box before the next line.
    EXPECT_EQ(copy.timers().period(c_dlg_copy_parameter_offline::ResultTimer), 2000u);
    EXPECT_TRUE(ui.box_texts().empty());
    copy.timers().fire(c_dlg_copy_parameter_offline::ResultTimer);
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Parametersatz erfolgreich kopiert"});
    EXPECT_TRUE(copy.isVisible()) << "the dialog stays open after a copy";
    EXPECT_TRUE(copy.item(zov::IdOk)->isEnabled());
    return zov::IdCancel;
  });
  ASSERT_NE(c_port<c_copy_dialogs>::get(), nullptr);
  // true takes the command road, which opens CopyParameterCommand; false takes the flash road with
  // CopyParameter.
  c_port<c_copy_dialogs>::get()->run_copy(true);
  EXPECT_TRUE(ran);
  EXPECT_EQ(set_bytes(3), set_bytes(1));
}

// The active set the parameter-mode prompt names is the relay's when the prompt asks: after a
// switch in the switchable-sets dialog (mode "by command", set 2, by keys) and while and after a
// copy onto the active set switches the relay to the source set and back.
TEST_F(CopyDialogs, TheActiveSetIsTheRelaysWhenAskedAfterASwitchByDialogAndByACopy) {
  // Also puts the relay into the mode "by command", which the mode box shows below as index 1.
  make_active(1);
  c_dll_interface_v01& plugin = dll_interface();
  EXPECT_EQ(plugin.get_active_parameter_set(), 1);

  relay.host.accepts_password = 1;
  // The dialog waits through this function, so its waiting advances the relay's clock instead of
  // stopping the test.
  c_dlg_switchable_sets switchable([this](unsigned ms) { relay.clock.advance(ms); });
  zov::gui::ModalScripts::expect(switchable.dialog_id(), [&](QDialog&) {
    QTest::keyClicks(switchable.item_as<QLineEdit>(c_dlg_switchable_sets::IdcPassword), "geheim");
    auto* mode = switchable.item_as<QComboBox>(c_dlg_switchable_sets::IdcMode);
    auto* active = switchable.item_as<QComboBox>(c_dlg_switchable_sets::IdcActiveSet);
    EXPECT_EQ(mode->currentIndex(), 1) << "by command";
    EXPECT_EQ(active->currentIndex(), 0);
    // One key press moves from index 0 (set 1) to index 1 (set 2).
    QTest::keyClick(active, Qt::Key_Down);
    EXPECT_EQ(active->currentIndex(), 1);
    QTest::keyClick(switchable.item_as<QPushButton>(zov::IdOk), Qt::Key_Space);
    // Counts only if the dialog is still open. do_modal answering IdOk below therefore proves that
    // the space key on OK ended it.
    return zov::IdCancel;
  });
  EXPECT_EQ(switchable.do_modal(), zov::IdOk);
  EXPECT_TRUE(ui.box_texts().empty());
  EXPECT_EQ(plugin.get_active_parameter_set(), 2);

  // Copying set 1 onto the active set 2 switches to set 1 and back to 2.
  std::vector<int> seen_while_switching;
  zov::gui::ModalScripts::expect(dialog::SetSwitchWait, [&](QDialog& base) {
    auto& wait = static_cast<c_dlg_set_switch_wait&>(base);
    // Ends as soon as the dialog closes itself, at the latest after 20 ticks. The active set is
    // sampled after every tick, so the list holds the course of the switch: first 1, at the end 2.
    for (int tick = 0; tick < 20 && wait.isVisible(); ++tick) {
      relay.clock.advance(c_set_switch_steps::TickPeriod);
      wait.timers().fire(c_dlg_set_switch_wait::WaitTimer);
      seen_while_switching.push_back(plugin.get_active_parameter_set());
    }
    return zov::IdCancel;
  });
  expect_warning("          Achtung !         \nEs wird auf den aktiven  Parametersatz 2 kopiert. \n"
                 "Es folgt eine Umschaltung des Parametersatzes ! ");
  zov::gui::ModalScripts::expect(dialog::CopyParameter, [&](QDialog& base) {
    auto& copy = static_cast<c_dlg_copy_parameter&>(base);
    // Both boxes start with set 1 at index 0, so this copies set 1 onto the active set 2 and
    // forces the switch there and back.
    copy.item_as<QComboBox>(c_dlg_copy_set_base::IdcFrom)->setCurrentIndex(0);
    copy.item_as<QComboBox>(c_dlg_copy_set_base::IdcTo)->setCurrentIndex(1);
    copy.item_as<QPushButton>(zov::IdOk)->click();
    return zov::IdCancel;
  });
  c_port<c_copy_dialogs>::get()->run_copy(false);
  // front and back of an empty vector are undefined, so the test stops here if the wait dialog
  // never ran.
  ASSERT_FALSE(seen_while_switching.empty());
  EXPECT_EQ(seen_while_switching.front(), 1) << "the first switch went to the source set";
  EXPECT_EQ(seen_while_switching.back(), 2);
  EXPECT_EQ(plugin.get_active_parameter_set(), 2);
}

// Without the host services of version 2 or without a device client the command road's dialog
// says which at its start and opens all the same.
TEST_F(CopyDialogs, TheCommandRoadDialogSaysWhenItHasNoDeviceClient) {
  const struct {
    int host_version;
    bool client;
    std::vector<std::string> boxes;
  } cases[] = {
      {1, true, {"Kommunikation Fehler c_dlg_copy_parameter_offline::OnInitDialog 1"}},
      {2, false, {"Kommunikation Fehler c_dlg_copy_parameter_offline::OnInitDialog 2"}},
      {2, true, {}},
  };
  for (const auto& c : cases) {
    // Packs the case into one number: 11 is version 1 with a client, 20 version 2 without one, 21
    // version 2 with one.
    SCOPED_TRACE(c.host_version * 10 + c.client);
    fake_exe_interface host{c.host_version};
    host.client = c.client ? &relay.client : nullptr;
    c_exe_interface_holder::attach(&host);
    // Drops the boxes of the previous case, since the comparisons below expect exactly those of
    // this one.
    ui.clear();
    bool opened = false;
    zov::gui::ModalScripts::expect(dialog::CopyParameterCommand, [&](QDialog& base) {
      opened = base.isVisible();
      EXPECT_EQ(ui.box_texts(), c.boxes) << "told before the dialog shows";
      return zov::IdCancel;
    });
    c_dlg_copy_parameter_offline copy;
    EXPECT_EQ(copy.do_modal(), zov::IdCancel);
    EXPECT_TRUE(opened);
    EXPECT_EQ(ui.box_texts(), c.boxes);
  }
  // The hosts of the loop have ended with their iterations; the holder must point to a living one
  // again before the fixture is taken down.
  c_exe_interface_holder::attach(&relay.host);
}

TEST_F(CopyDialogs, TheFlashRoadDialogSavesASetRefusesItAsTheSystemSetAndCopiesWithinTheRelay) {
  make_set_three_active_and_different();
  const std::string saved = pc / "parameter2.crc";
  // The same path is answered twice: first as the target when set 2 is saved, then as the source
  // when it is offered to the relay as the system set.
  ui.answer_path(saved);
  ui.answer_path(saved);
  expect_warning("          Achtung !         \nEs wird auf den Systemparametersatz kopiert. \n"
                 "Es folgt eine Umschaltung des Parametersatzes ! ");
  expect_warning("          Achtung !         \nEs wird auf den aktiven  Parametersatz 3 kopiert. \n"
                 "Es folgt eine Umschaltung des Parametersatzes ! ");
  bool switched = false;
  // Leaves at once without firing a timer; here it matters only that the copy onto the active set
  // opened the wait dialog.
  zov::gui::ModalScripts::expect(dialog::SetSwitchWait, [&](QDialog&) {
    switched = true;
    return zov::IdCancel;
  });
  zov::gui::ModalScripts::expect(dialog::CopyParameter, [&](QDialog& base) {
    auto& copy = static_cast<c_dlg_copy_parameter&>(base);
    EXPECT_EQ(combo_texts(copy, c_dlg_copy_parameter::IdcSet),
              (std::vector<std::string>{"Systemparameter", "Schutzparameter 1", "Schutzparameter 2",
                                        "Schutzparameter 3", "Schutzparameter 4", "alle Parametersätze"}));
    EXPECT_EQ(copy.item_text(c_dlg_copy_parameter::IdcPcToDevice), "<< Vom PC zum KUV <<");
    EXPECT_EQ(copy.item_text(c_dlg_copy_parameter::IdcDeviceToPc), ">> Vom KUV zum PC >>");
    EXPECT_EQ(zov::gui::to_utf8(copy.item_as<QGroupBox>(c_dlg_copy_parameter::IdcPcGroup)->title()),
              "Zwischen KUV und PC");
    EXPECT_FALSE(copy.animation()->running());

    // In this box the index equals the set number, because the system set takes index 0 and "all"
    // follows at 5. Index 2 is therefore set 2.
    copy.item_as<QComboBox>(c_dlg_copy_parameter::IdcSet)->setCurrentIndex(2);
    copy.item_as<QPushButton>(c_dlg_copy_parameter::IdcDeviceToPc)->click();
    // The saved file is a header followed by the set's bytes. A file shorter than the header would
    // make substr throw.
    EXPECT_EQ(file_contents(saved).substr(c_para_file::header_size), set_bytes(2));
    EXPECT_FALSE(copy.animation()->running());

    copy.item_as<QComboBox>(c_dlg_copy_parameter::IdcSet)->setCurrentIndex(0);
    // Read before the attempt, so the comparison after it shows that the refused file, which holds
    // set 2, changed nothing on the relay.
    const std::string system_set = set_bytes(0);
    copy.item_as<QPushButton>(c_dlg_copy_parameter::IdcPcToDevice)->click();
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Falscher Gerätetyp oder Parametersatz"});
    EXPECT_EQ(set_bytes(0), system_set);

    // This box has no system set, so index 2 means set 3 here, unlike in the box used above.
    copy.item_as<QComboBox>(c_dlg_copy_set_base::IdcTo)->setCurrentIndex(2);
    copy.item_as<QPushButton>(zov::IdOk)->click();
    EXPECT_TRUE(copy.isVisible());
    return zov::IdCancel;
  });
  c_port<c_copy_dialogs>::get()->run_copy(false);
  EXPECT_EQ(set_bytes(3), set_bytes(1));
  EXPECT_TRUE(switched);
}

TEST_F(CopyDialogs, APanelPictureLoadsResetsTheRelayAndSavesBackByteForByte) {
  const std::string source = pc / "feeder1.sl";
  {
    // Writes a picture file of two blocks, 32 bytes and then the 4 bytes of "line". The writer is
    // detached and the file object ends with this scope, before the dialog opens the same path.
    dt_file_object_pc file;
    file.set_path(source.c_str());
    dt_block_writer writer;
    writer.attach(&file);
    unsigned char header[32] = {};
    header[12] = 6;
    writer.write_block(13, 0, sizeof header, 0, header);
    writer.write_block(14, 0, 4, 0, "line");
    writer.detach();
  }
  // Answers the one question box of the load. The two paths that follow are used in order: the
  // source to load, then the target to save.
  ui.answer_box(zov::IdYes);
  ui.answer_path(source);
  ui.answer_path(pc / "back.sl");
  bool reset_ran = false, restart_ran = false;
  zov::gui::ModalScripts::expect(dialog::DeviceReset, [&](QDialog& base) {
    reset_ran = true;
    auto& reset = static_cast<c_dlg_device_reset&>(base);
    EXPECT_EQ(zov::gui::to_utf8(reset.windowTitle()), "Zurücksetzung beim KUV");
    EXPECT_EQ(reset.steps().reset_argument(), 3);
    // Fired twice by hand, as no real time passes here; the steps move on with each firing.
    reset.timers().fire(c_dlg_device_reset::ResetTimer);
    reset.timers().fire(c_dlg_device_reset::ResetTimer);
    return zov::IdCancel; // used only when the steps did not end it
  });
  zov::gui::ModalScripts::expect(dialog::Restart, [&](QDialog&) {
    restart_ran = true;
    return zov::IdCancel;
  });
  zov::gui::ModalScripts::expect(dialog::PanelPicture, [&](QDialog& base) {
    auto& panel = static_cast<c_dlg_panel_picture&>(base);
    EXPECT_EQ(zov::gui::to_utf8(panel.windowTitle()), "Abzweigbild laden");
    EXPECT_EQ(panel.item_text(c_dlg_panel_picture::IdcPcToDevice), "<< Vom PC zum KUV <<");
    EXPECT_EQ(panel.item_text(zov::IdCancel), "Schließen");
    panel.item_as<QPushButton>(c_dlg_panel_picture::IdcPcToDevice)->click();
    // The name arrives in capitals in the relay's flash folder, while the content has to be the
    // same byte for byte.
    EXPECT_EQ(file_contents(relay.flash_folder() + "/FEEDER1.SL"), file_contents(source));
    // Loading reset the relay, so its silent and booting phases must be over before the picture
    // can be read back.
    relay.clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms + 1);
    panel.item_as<QPushButton>(c_dlg_panel_picture::IdcDeviceToPc)->click();
    return zov::IdCancel;
  });
  ASSERT_NE(c_port<c_panel_picture_dialog>::get(), nullptr);
  c_port<c_panel_picture_dialog>::get()->run();
  EXPECT_TRUE(reset_ran);
  EXPECT_TRUE(restart_ran);
  EXPECT_EQ(file_contents(pc / "back.sl"), file_contents(source));
  EXPECT_TRUE(ui.box_texts().size() == 1u) << "only the question";
}

// Each dialog shows the pictures of its template, named for assistive tools; a picture of each
// dialog is kept for a person to look at.
TEST_F(CopyDialogs, TheDialogsShowTheirPictures) {
  struct shown_picture {
    int control;
    const char* name;
    QSize size;
  };
  const QSize icon(48, 48);
  const shown_picture relay_beside_copy{c_dlg_copy_set_base::IdcRelayPicture, "KUV", icon};
  const std::vector<shown_picture> command_road{relay_beside_copy};
  const std::vector<shown_picture> flash_road{relay_beside_copy,
                                              {c_dlg_copy_parameter::IdcRelaySidePicture, "KUV", icon},
                                              {c_dlg_copy_parameter::IdcPcSidePicture, "PC", icon}};
  const std::vector<shown_picture> panel{{c_dlg_panel_picture::IdcPcPicture, "PC", icon},
                                         {c_dlg_panel_picture::IdcRelayPicture, "KUV", icon},
                                         {c_dlg_panel_picture::IdcFeederPicture, "Abzweigbild", icon}};
  c_dlg_copy_parameter_offline copy_by_command;
  c_dlg_copy_parameter copy_on_flash;
  c_dlg_panel_picture panel_picture;
  // Holds references to the dialogs and picture lists above, which therefore have to outlive the
  // loop.
  const struct {
    zov::gui::Dialog& dialog;
    const std::vector<shown_picture>& pictures;
    const char* file;
  } dialogs[] = {{copy_by_command, command_road, "copy_by_command.png"},
                 {copy_on_flash, flash_road, "copy_on_flash.png"},
                 {panel_picture, panel, "panel_picture.png"}};
  const QString folder = QStringLiteral(ZOV_TEST_OUTPUT_DIR);
  QDir().mkpath(folder);
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.file);
    d.dialog.show_modeless();
    for (const shown_picture& picture : d.pictures) {
      SCOPED_TRACE(picture.control);
      auto* label = d.dialog.item_as<QLabel>(picture.control);
      // The checks below dereference label, so a missing picture must end the test here.
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(label->isVisible());
      EXPECT_EQ(label->pixmap().size(), picture.size);
      // A transparent middle pixel would mean a pixmap of the right size with nothing drawn on it.
      EXPECT_NE(label->pixmap().toImage().pixelColor(picture.size.width() / 2, picture.size.height() / 2).alpha(), 0)
          << "drawn in its middle";
      EXPECT_EQ(zov::gui::to_utf8(label->accessibleName()), picture.name);
    }
    // Lays the window out now, so that grab takes the final positions and not those before the
    // first layout.
    d.dialog.layout()->activate();
    EXPECT_TRUE(d.dialog.grab().save(folder + "/" + QLatin1String(d.file)));
    d.dialog.destroy_window();
  }
  // Shown anew because the loop destroyed its window. The strip is looked up afterwards, and the
  // cast gives null if the control is of another class.
  panel_picture.show_modeless();
  panel_picture.layout()->activate();
  auto* strip = dynamic_cast<dialog_pictures::c_mode_strip*>(panel_picture.item(c_dlg_panel_picture::IdcOnlineStrip));
  ASSERT_NE(strip, nullptr);
  plugin_test::expect_mode_strip(*strip, QStringLiteral("Online-Betrieb mit dem Gerät"));
  panel_picture.destroy_window();
}

TEST_F(CopyDialogs, TheAnimationTurnsWhileRunningAndShowsItsFirstFrameWhenStopped) {
  c_copy_animation animation;
  animation.start(false);
  const QImage first = animation.pixmap().toImage();
  EXPECT_EQ(zov::gui::testing::picture_fault(first), "");
  animation.timers().fire(c_copy_animation::FrameTimer);
  EXPECT_EQ(animation.frame(), 1);
  EXPECT_EQ(zov::gui::testing::picture_fault(animation.pixmap().toImage()), "");
  // Compares with the image kept from frame 0; equal pictures would mean that the counter advanced
  // but the drawing did not.
  EXPECT_NE(animation.pixmap().toImage(), first) << "the lit dot moved on";
  // true runs the frames backwards and start returns to frame 0, so one tick wraps from 0 to
  // Frames - 1. Without that return the tick would lead from 1 to 0.
  animation.start(true);
  animation.timers().fire(c_copy_animation::FrameTimer);
  EXPECT_EQ(animation.frame(), c_copy_animation::Frames - 1);
  animation.stop();
  EXPECT_FALSE(animation.running());
  EXPECT_EQ(animation.frame(), 0);
  EXPECT_FALSE(animation.accessibleName().isEmpty());
}

// Item 17 plays the animation without end: "Neu starten" begins it again, Return leaves the
// dialog open, Cancel stops the animation and ends it. Its buttons are those two, no OK.
TEST_F(CopyDialogs, TheCopyAnimationItemPlaysUntilCancelAndOffersNoOk) {
  bool ran = false;
  zov::gui::ModalScripts::expect(dialog::CopyAnimation, [&ran](QDialog& base) {
    ran = true;
    auto& shown = static_cast<c_dlg_copy_animation&>(base);
    c_copy_animation& animation = shown.animation();
    EXPECT_TRUE(animation.running());
    animation.timers().fire(c_copy_animation::FrameTimer);
    animation.timers().fire(c_copy_animation::FrameTimer);
    EXPECT_EQ(animation.frame(), 2);
    // The animation stands at frame 2 here, so the 0 that follows can only come from the restart.
    shown.item_as<QPushButton>(c_dlg_copy_animation::IdcRestart)->click();
    EXPECT_EQ(animation.frame(), 0);
    EXPECT_TRUE(animation.running());
    EXPECT_EQ(shown.item_text(c_dlg_copy_animation::IdcRestart), "Neu starten");
    QStringList buttons;
    for (const QPushButton* button : shown.findChildren<QPushButton*>())
      buttons << button->text();
    // Sorted because the order in which findChildren lists the buttons is not what is being
    // checked.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Abbrechen", "Neu starten"}));
    EXPECT_EQ(shown.item(zov::IdOk), nullptr);
    // Return normally triggers a dialog's default button. The result staying 0 shows that none of
    // the buttons takes it.
    QTest::keyClick(&shown, Qt::Key_Return);
    EXPECT_EQ(base.result(), 0) << "Return ends nothing";
    EXPECT_TRUE(animation.running());
    shown.item_as<QPushButton>(zov::IdCancel)->click();
    EXPECT_EQ(base.result(), zov::IdCancel);
    EXPECT_FALSE(animation.running());
    return zov::IdCancel;
  });
  ASSERT_NE(item_dialogs(), nullptr);
  item_dialogs()->run(plugin_ids::item::CopyAnimationDialog);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ui.box_texts().empty());
}

// A relay on a slow bus: each flash-file block takes 40 ms. The bus's time passes in the
// test's own wait, which stands for the animation's timer coming due: it queues a frame tick
// that only the windows' event handling delivers, as a timer's is.
class CopyDialogsOnASlowBus : public CopyDialogs {
protected:
  CopyDialogsOnASlowBus() : CopyDialogs(40) {}

  // What block_passes records while a copy runs. frames_seen and paints_seen get one value per
  // block, so their growth shows whether the window stayed alive between blocks.
  struct during_copy {
    c_copy_animation* animation = nullptr;
    QWidget* window = nullptr;
    std::vector<QAbstractButton*> buttons;
    int paints = 0;
    std::vector<int> frames_seen;
    std::vector<int> paints_seen;
    bool a_button_took_input = false;
    bool window_went = false;
  };

  void SetUp() override {
    CopyDialogs::SetUp();
    // Set before the wait is installed, because block_passes dereferences it on every call.
    // TearDown undoes the two in reverse order.
    s_seen = &seen;
    m_previous_wait = relay_sim::set_transfer_wait(&block_passes);
  }
  void TearDown() override {
    relay_sim::set_transfer_wait(m_previous_wait);
    s_seen = nullptr;
    CopyDialogs::TearDown();
  }

  // Watches the copy window: its animation's paints, and whether its buttons take a click.
  void watch(zov::gui::Dialog& window, c_copy_animation* animation) {
    // From here on the blocks are recorded; while animation is null block_passes returns at once,
    // so transfers before the window opens do not count.
    seen.animation = animation;
    seen.window = &window;
    animation->installEventFilter(&m_paint_counter);
    seen.buttons.clear();
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
      seen.buttons.push_back(button);
  }

  // What the copy window did between the first and the last block.
  void expect_alive_during_the_copy(const char* what) {
    SCOPED_TRACE(what);
    // Ends the helper if there were too few blocks, which also keeps front and back below from
    // reading empty lists.
    ASSERT_GE(seen.frames_seen.size(), 3u) << "blocks of the copy";
    EXPECT_GT(seen.paints_seen.back(), seen.paints_seen.front()) << "the window painted while the copy ran";
    // More than two different frames are needed, so a single tick that happened to get through is
    // not enough.
    EXPECT_GT(std::set<int>(seen.frames_seen.begin(), seen.frames_seen.end()).size(), 2u)
        << "the animation moved on while the copy ran";
    EXPECT_FALSE(seen.a_button_took_input) << "no second copy can start meanwhile";
    EXPECT_FALSE(seen.window_went) << "neither Escape nor closing ends the window under the copy";
    EXPECT_FALSE(seen.animation->running()) << "stopped with the copy";
    for (QAbstractButton* button : seen.buttons)
      EXPECT_TRUE(button->isEnabled()) << button->text().toStdString() << " usable again";
    // Clears the record for another copy but keeps the window, its animation and the running paint
    // count. The button list is emptied too, so watch has to be called again to test the buttons.
    seen = {seen.animation, seen.window, {}, seen.paints};
  }

  during_copy seen;

private:
  class paint_counter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint && s_seen)
        ++s_seen->paints;
      // Only counts: the event is passed on, so the animation still paints itself.
      return QObject::eventFilter(watched, event);
    }
  };

  // Called by the simulated relay in place of waiting for a block. As a static function it has no
  // fixture at hand and reaches the record through s_seen.
  static void block_passes(int64_t) {
    during_copy& now = *s_seen;
    if (!now.animation)
      return;
    now.frames_seen.push_back(now.animation->frame());
    now.paints_seen.push_back(now.paints);
    // Queued, not called directly: the tick runs only when the copy handles events. If the copy
    // blocked the window, frames_seen would show the same frame at every block.
    QMetaObject::invokeMethod(
        now.animation, [animation = now.animation] { animation->timers().fire(c_copy_animation::FrameTimer); },
        Qt::QueuedConnection);
    for (QAbstractButton* button : now.buttons) {
      // A disabled button ignores the press and stays up. Comparing with the state before the
      // press leaves out a button that was already held down, such as the one that started the
      // copy.
      const bool was_down = button->isDown();
      QTest::mousePress(button, Qt::LeftButton);
      now.a_button_took_input = now.a_button_took_input || (button->isDown() && !was_down);
      QTest::mouseRelease(button, Qt::LeftButton);
    }
    // Tries both ways a user could close the window under the copy; it must still be visible after
    // each block.
    QTest::keyClick(now.window, Qt::Key_Escape);
    now.window->close();
    now.window_went = now.window_went || !now.window->isVisible();
  }

  static inline during_copy* s_seen = nullptr;
  paint_counter m_paint_counter;
  relay_sim::transfer_wait m_previous_wait = nullptr;
};

TEST_F(CopyDialogsOnASlowBus, TheCopyWindowPaintsAndAnimatesWhileAllSetsGoToThePc) {
  const std::string saved = pc / "parameter.crc";
  ui.answer_path(saved);
  zov::gui::ModalScripts::expect(dialog::CopyParameter, [&](QDialog& base) {
    auto& copy = static_cast<c_dlg_copy_parameter&>(base);
    watch(copy, copy.animation());
    // Selects all sets, so one click gives a longer transfer with blocks from several files.
    copy.item_as<QComboBox>(c_dlg_copy_parameter::IdcSet)->setCurrentIndex(copy_flows::AllSetsKind);
    QTest::mouseClick(copy.item_as<QPushButton>(c_dlg_copy_parameter::IdcDeviceToPc), Qt::LeftButton);
    // One path is answered, but each set gets its own file with its number added to the name:
    // parameter.crc leads to parameter_2.crc for set 2.
    EXPECT_EQ(file_contents(pc / "parameter_2.crc").substr(c_para_file::header_size), set_bytes(2))
        << "the copy ran through: one file a set";
    expect_alive_during_the_copy("all sets to the PC");
    return zov::IdCancel;
  });
  c_port<c_copy_dialogs>::get()->run_copy(false);
  EXPECT_TRUE(ui.box_texts().empty());
}

TEST_F(CopyDialogsOnASlowBus, ThePanelPictureWindowPaintsAndAnimatesWhileAPictureGoesToThePc) {
  // Doubled 12 times, the 14 characters grow to 57344 bytes, so that the transfer takes the
  // several blocks expect_alive_during_the_copy asks for.
  std::string picture = "panel picture ";
  for (int i = 0; i < 12; ++i)
    picture += picture;
  zov::test::write_file(relay.flash_folder() + "/FEEDER1.SL", picture);
  ui.answer_path(pc / "back.sl");
  zov::gui::ModalScripts::expect(dialog::PanelPicture, [&](QDialog& base) {
    auto& panel = static_cast<c_dlg_panel_picture&>(base);
    auto* animation = panel.findChild<c_copy_animation*>();
    // ASSERT_NE cannot be used in a lambda that returns a value, so the null case is reported here
    // and left by hand below.
    EXPECT_NE(animation, nullptr);
    if (!animation)
      return zov::IdCancel;
    watch(panel, animation);
    QTest::mouseClick(panel.item_as<QPushButton>(c_dlg_panel_picture::IdcDeviceToPc), Qt::LeftButton);
    EXPECT_EQ(file_contents(pc / "back.sl"), picture);
    expect_alive_during_the_copy("a panel picture to the PC");
    return zov::IdCancel;
  });
  c_port<c_panel_picture_dialog>::get()->run();
}

} // namespace
} // namespace plugin_test
