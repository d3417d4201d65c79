/*
 * Builds and runs two modal dialogs that copy parameter sets between the relay and a .kuv file,
 * one for each direction. The constructors create the controls under numeric ids and wire the
 * buttons, on_init_dialog fills in the texts and a proposed path, and on_ok hands the path
 * (towards the device also the ticked sets) to offline_file_steps, whose outcome decides whether
 * the dialog closes. Both dialogs share the small builders in the unnamed namespace. The run
 * methods at the end open a dialog for the caller, and the one towards the device reports whether
 * the system set was written.
 */
#include "plugin/dialogs/c_dlg_offline_files.h"

#include "common/controls/eight_bit_field.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_copy_flows.h"
#include "plugin/core/c_offline_file_steps.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/dialog_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

namespace {


namespace text = plugin_ids::text;

// In the data folder, made when missing as for the set copies, so that the proposal is a
// file that can be written.
std::string proposed_file() { return (std::filesystem::path(copy_flows::data_folder()) / "parameter.kuv").string(); }

// Registers the button under id, so that item_as can find it later. The accessible name is passed
// apart from the caption because a caption such as the arrow tells a screen reader nothing. With
// auto-default off, focus alone does not make this the button that Enter presses.
QPushButton* add_button(zov::gui::Dialog& dialog, int id, unsigned text, unsigned name) {
  auto* button = new QPushButton(zov::gui::text(text));
  dialog.add_control(id, button);
  button->setAccessibleName(zov::gui::text(name));
  button->setAutoDefault(false);
  return button;
}

// The OK (">>>", default) and Cancel ("Schließen") buttons in a row.
QHBoxLayout* buttons_row(zov::gui::Dialog& dialog, unsigned ok_name) {
  QPushButton* ok = add_button(dialog, zov::IdOk, text::OfflineArrow, ok_name);
  // add_button has just switched auto-default off, so the default must be set here for Enter to
  // mean OK.
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &zov::gui::Dialog::accept);
  QPushButton* cancel = add_button(dialog, zov::IdCancel, text::CloseButton, text::CloseButton);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &zov::gui::Dialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// The file name's edit and its button, which asks for a file with choose.
QHBoxLayout* file_row(zov::gui::Dialog& dialog, QLineEdit*& edit, int button_id) {
  // edit is an out parameter: it sets the caller's m_file_name, which has no initial value, so
  // nothing may use that member before this call.
  edit = new QLineEdit;
  zov::controls::keep_as_typed(*edit); // a path of the file system
  // The id is taken from one dialog but serves both, which holds while both classes define
  // IdcFileName as 988. The ids of the choose buttons differ (989 and 992) and so come in as
  // button_id.
  dialog.add_control(c_dlg_copy_parameter_to_pc::IdcFileName, edit);
  edit->setAccessibleName(zov::gui::text(text::OfflineFileNameButton));
  edit->setMinimumWidth(320);
  auto* row = new QHBoxLayout;
  row->addWidget(edit, 1);
  row->addWidget(add_button(dialog, button_id, text::OfflineFileNameButton, text::OfflineFileNameButton));
  return row;
}

// An empty result means that no file was chosen, and both callers then keep the path that is in
// the field. The current path goes in as the starting choice.
std::optional<std::string> choose_file(const std::string& current, bool for_saving) {
  zov::FileChoice choice;
  choice.file_name = current;
  choice.default_ext = "kuv";
  choice.filter = zov::load_string(text::KuvFileFilter);
  return for_saving ? zov::ui_port().choose_save_file(choice) : zov::ui_port().choose_open_file(choice);
}

} // namespace

c_dlg_copy_parameter_to_pc::c_dlg_copy_parameter_to_pc(QWidget* parent) : Dialog(DialogId, parent) {
  auto* pictures = new QHBoxLayout;
  pictures->addWidget(dialog_pictures::add_picture(*this, IdcPictureDevice, dialog_pictures::Relay));
  pictures->addStretch();
  pictures->addWidget(dialog_pictures::add_picture(*this, IdcPicturePc, dialog_pictures::ParameterFile));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pictures);
  layout->addLayout(file_row(*this, m_file_name, IdcChooseFile));
  layout->addLayout(buttons_row(*this, text::OfflineToPcCaption));
  // item_as looks the button up by its id, so this has to come after file_row, which registers it.
  connect(item_as<QPushButton>(IdcChooseFile), &QPushButton::clicked, this, [this] { on_file_name(); });
}

std::string c_dlg_copy_parameter_to_pc::file_name() const { return m_file_name->text().toStdString(); }

void c_dlg_copy_parameter_to_pc::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::OfflineToPcCaption));
  m_file_name->setText(zov::gui::to_qstring(proposed_file()));
}

void c_dlg_copy_parameter_to_pc::on_file_name() {
  if (const std::optional<std::string> chosen = choose_file(file_name(), true))
    m_file_name->setText(zov::gui::to_qstring(*chosen));
}

// Only invalid_name keeps the dialog open, so that the name can be corrected; every other outcome
// closes it.
void c_dlg_copy_parameter_to_pc::on_ok() {
  if (offline_file_steps::copy_device_to_file(file_name()) != offline_file_steps::save_outcome::invalid_name)
    end_dialog(zov::IdOk);
}

c_dlg_copy_offline_to_device::c_dlg_copy_offline_to_device(QWidget* parent) : Dialog(DialogId, parent) {
  auto* sets = new QVBoxLayout;
  sets->addWidget(add_control(IdcSystem, new QCheckBox));
  // The boxes get the ids 994 to 997. on_init_dialog, on_all and on_ok reach them by the same
  // offset, so these ids must stay consecutive.
  for (int set = 0; set < 4; ++set)
    sets->addWidget(add_control(IdcFirstSet + set, new QCheckBox));
  auto* all = new QHBoxLayout;
  all->addWidget(add_button(*this, IdcAll, text::OfflineAllButton, text::OfflineChooseAll));
  all->addWidget(add_control(IdcAllText, new QLabel));
  all->addStretch();
  sets->addLayout(all);

  auto* middle = new QHBoxLayout;
  middle->addWidget(dialog_pictures::add_picture(*this, IdcPicturePc, dialog_pictures::ParameterFile));
  middle->addStretch();
  middle->addLayout(sets);
  middle->addStretch();
  middle->addWidget(dialog_pictures::add_picture(*this, IdcPictureDevice, dialog_pictures::Relay));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file_row(*this, m_file_name, IdcChooseFile));
  layout->addLayout(middle);
  layout->addLayout(buttons_row(*this, text::OfflineToDeviceCaption));
  connect(item_as<QPushButton>(IdcChooseFile), &QPushButton::clicked, this, [this] { on_file_name(); });
  connect(item_as<QPushButton>(IdcAll), &QPushButton::clicked, this, [this] { on_all(); });
}

void c_dlg_copy_offline_to_device::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::OfflineToDeviceCaption));
  set_item_text(IdcSystem, zov::load_string(text::SystemParameterSet));
  item(IdcAllText)->setAccessibleName(zov::gui::text(text::OfflineAllSets));
  set_item_text(IdcAllText, zov::load_string(text::OfflineAllSets));
  // Sets count from 0 in the ids and from 1 in the text: set 2 is the box with id 996, and its
  // text ends in 3.
  for (int set = 0; set < 4; ++set)
    set_item_text(IdcFirstSet + set, zov::load_string(text::ProtectionSet) + " " + std::to_string(set + 1));
  m_file_name->setText(zov::gui::to_qstring(proposed_file()));
}

void c_dlg_copy_offline_to_device::on_file_name() {
  if (const std::optional<std::string> chosen = choose_file(m_file_name->text().toStdString(), false))
    m_file_name->setText(zov::gui::to_qstring(*chosen));
}

void c_dlg_copy_offline_to_device::on_all() {
  // Runs from 993 to 997, the system box and the four protection sets. This needs IdcSystem to
  // stay directly before IdcFirstSet. Boxes are only ticked here, so a second press changes
  // nothing.
  for (int id = IdcSystem; id < IdcFirstSet + 4; ++id)
    check_item(id, true);
}

void c_dlg_copy_offline_to_device::on_ok() {
  offline_file_steps::set_choice choice;
  choice.system = is_item_checked(IdcSystem);
  for (int set = 0; set < 4; ++set)
    choice.protection[set] = is_item_checked(IdcFirstSet + set);
  const auto outcome = offline_file_steps::copy_file_to_device(m_file_name->text().toStdString(), choice);
  // The dialog stays open with its path and ticks, and m_system_written keeps its value.
  if (outcome == offline_file_steps::copy_outcome::stopped)
    return;
  // Both conditions are needed: with only protection set 2 ticked, a written outcome still gives
  // false, because the system set was not part of the copy.
  m_system_written = outcome == offline_file_steps::copy_outcome::written && choice.system;
  end_dialog(zov::IdOk);
}

void c_offline_file_dialogs::run_device_sets_to_pc() {
  // Declared before the dialog, so it is in place when the constructor loads its texts and is
  // destroyed only after the dialog.
  const c_res_scope resources;
  c_dlg_copy_parameter_to_pc dialog;
  dialog.do_modal();
}

bool c_offline_file_dialogs::run_offline_sets_to_device() {
  const c_res_scope resources;
  c_dlg_copy_offline_to_device dialog;
  dialog.do_modal();
  // The flag starts as false and only on_ok sets it, so a cancelled dialog reports false.
  return dialog.system_set_written();
}
