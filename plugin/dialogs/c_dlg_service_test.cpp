/*
 * Puts the flash disk's service functions on a column of buttons. The constructor creates all of
 * them from one id table and connects only the disk information and the parameter copy;
 * on_init_dialog disables the rest. The work itself is done by service_test, and the dialog
 * contributes just the folder for the PC file.
 */
#include "plugin/dialogs/c_dlg_service_test.h"

#include "platform/gui/texts.h"
#include "plugin/core/c_service_test.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace text = plugin_ids::text;

namespace {

// The function buttons top to bottom, their texts from DiskInfoButton on.
constexpr int function_buttons[] = {
    c_dlg_service_test::IdcDiskInfo,
    c_dlg_service_test::IdcCopyDeviceToPc,
    c_dlg_service_test::IdcCopyPcToDevice,
    c_dlg_service_test::IdcCopyPcToDeviceRepeated,
    c_dlg_service_test::IdcCopyDeviceToPcRepeated,
    c_dlg_service_test::IdcCopyRoundTrip,
    c_dlg_service_test::IdcParameterCopy,
};

} // namespace

c_dlg_service_test::c_dlg_service_test(std::filesystem::path temp_folder, QWidget* parent)
    : Dialog(plugin_ids::dialog::ServiceTest, parent), m_temp_folder(std::move(temp_folder)) {
  auto* layout = new QVBoxLayout(this);
  unsigned text_id = text::DiskInfoButton;
  // Texts are paired with buttons by position alone, the id rising by one per button, so
  // reordering function_buttons without the texts would mislabel them.
  for (int id : function_buttons) {
    auto* button = new QPushButton(zov::gui::text(text_id++));
    add_control(id, button);
    // Return must not start a disk function just because its button has the focus.
    button->setAutoDefault(false);
    layout->addWidget(button);
  }
  // The lookup by id works only after the loop above has added the buttons.
  connect(item_as<QPushButton>(IdcDiskInfo), &QPushButton::clicked, this, [] { service_test::show_disk_info(); });
  connect(item_as<QPushButton>(IdcParameterCopy), &QPushButton::clicked, this,
          [this] { service_test::copy_parameter_set(m_temp_folder); });
  layout->addLayout(state_dialogs::button_row({state_dialogs::add_button(*this, zov::IdOk, text::OkButton),
                                               state_dialogs::add_button(*this, zov::IdCancel, text::CancelButton)}));
}

void c_dlg_service_test::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::ServiceTestCaption));
  // These five have no click handler, so an enabled button would do nothing when pressed.
  for (int id : {IdcCopyDeviceToPc, IdcCopyPcToDevice, IdcCopyPcToDeviceRepeated, IdcCopyDeviceToPcRepeated,
                 IdcCopyRoundTrip})
    enable_item(id, false); // buttons without a function
}
