// The editor's panel picture as the relay gets it: a drawing exported by the editor is loaded
// through the device plug-in's panel picture dialog into a simulated relay, where it lands
// under its 8.3 name byte for byte, and comes back unchanged.

#include "editor/draw/shapes.h"
#include "editor/model/sl_export.h"
#include "editor/model/tests/symbols.h"
#include "plugin/core/tests/device_file_relay.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dlg_device_reset.h"
#include "plugin/dialogs/c_dlg_panel_picture.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include "platform/core/tests/scripted_ui_port.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

namespace dialog = plugin_ids::dialog;

// The members are built in this order and destroyed in reverse: ui has to exist before ui_scope
// installs it and is still there when ui_scope lets go of it.
class PanelPictureTransfer : public plugin_test::DialogTest {
protected:
  plugin_test::device_file_relay relay;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  c_dialog_installation dialogs;
  zov::test::TempFolder pc;
};

TEST_F(PanelPictureTransfer, AnExportedPictureLoadsUnderItsShortName) {
  CExtDataModel model;
  model.AddInformationShapes();
  model.set_device_type(4); // KUV2-T, the simulated relay's type
  model.set_device_version("03.00.01");
  model.insert(test::switchgear_symbol("Breaker1", "SWG1", "1Q1,x$ON" + std::string(50, '0') + "$OFF" +
                                                               std::string(50, '0')));
  model.insert(std::make_unique<draw::LineShape>(std::vector<draw::Point>{{0, 100}, {128, 100}}));
  const std::string exported = pc / "panel.sl";
  ui.answer_path(pc / "panel"); // the export adds ".sl"
  // The export runs first and takes the path answered above, so the answers queued below are left
  // for the plug-in's dialog.
  ASSERT_EQ(ExportToDeviceFormat(model), SlExportResult::written);

  // Answers are taken in the order given: the first path is the file sent to the relay, the second
  // the file that the relay's picture is saved to.
  ui.answer_box(zov::IdYes);
  ui.answer_path(exported);
  ui.answer_path(pc / "back.sl");
  // The scripts must be in place before run(), because each dialog is modal and the click in the
  // panel picture's script opens the others from within. The timer is fired by hand, so the test
  // does not wait for real time.
  zov::gui::ModalScripts::expect(dialog::DeviceReset, [](QDialog& base) {
    auto& reset = static_cast<c_dlg_device_reset&>(base);
    reset.timers().fire(c_dlg_device_reset::ResetTimer);
    reset.timers().fire(c_dlg_device_reset::ResetTimer);
    return zov::IdCancel;
  });
  zov::gui::ModalScripts::expect(dialog::Restart, [](QDialog&) { return zov::IdCancel; });
  zov::gui::ModalScripts::expect(dialog::PanelPicture, [&](QDialog& base) {
    auto& panel = static_cast<c_dlg_panel_picture&>(base);
    panel.item_as<QPushButton>(c_dlg_panel_picture::IdcPcToDevice)->click();
    // Compared while the dialog is still open, before anything is read back, so a fault in sending
    // is not mistaken for one in fetching. The relay's name for "panel.sl" is in capitals.
    EXPECT_EQ(plugin_test::file_contents(relay.flash_folder() + "/PANEL.SL"), plugin_test::file_contents(exported));
    // One millisecond past the silent and the booting time together. The relay runs on this
    // simulated clock and would otherwise still be restarting when the picture is fetched.
    relay.clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms + 1);
    panel.item_as<QPushButton>(c_dlg_panel_picture::IdcDeviceToPc)->click();
    return zov::IdCancel;
  });
  // Without an installed dialog the port is null, and the next line would go through a null
  // pointer.
  ASSERT_NE(c_port<c_panel_picture_dialog>::get(), nullptr);
  c_port<c_panel_picture_dialog>::get()->run();
  EXPECT_EQ(plugin_test::file_contents(pc / "back.sl"), plugin_test::file_contents(exported));
  EXPECT_EQ(ui.box_texts().size(), 1u) << "only the plug-in's question";
  // Two empty files would be equal as well; the lower bound on the size rules that out.
  EXPECT_GT(plugin_test::file_contents(exported).size(), 668u);
}

} // namespace
} // namespace pentrix
