/*
 * Lists a relay's disturbance records beside a folder tree and passes the trigger and delete
 * commands to a poll object driven by a timer. The dialog is also the poll's screen: status and
 * record texts come back through show_status and show_records. m_poll is filled only when
 * on_init_dialog finds the host services and a device, and on_cancel empties it, so the timer
 * callback and both commands test it first. run_dist_recorder_dialog creates the device client and
 * the dialog for one modal run.
 */
#include "plugin/dialogs/c_dlg_dist_recorder.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_dist_recorder_client.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/dist_record_files.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/c_dist_record_trees.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace text = plugin_ids::text;

namespace {

constexpr const char* position_key = "KUV1_F5_DLG_Stoer_schrei";

QPushButton* command_button(zov::gui::Dialog& dialog, int id, unsigned title) {
  auto* button = new QPushButton(zov::gui::text(title));
  // Qt's auto-default buttons answer the Enter key in a dialog; without this, Enter could start a
  // recording or ask to delete one.
  button->setAutoDefault(false);
  dialog.add_control(id, button);
  return button;
}

QGroupBox* group_box(zov::gui::Dialog& dialog, int id, unsigned title) {
  auto* group = new QGroupBox(zov::gui::text(title));
  dialog.add_control(id, group);
  return group;
}

// Handed to the folder tree as its copy action; the record volume is looked up at each copy, not
// when the dialog is built.
void copy_record(const std::string& item_text, const std::string& folder) {
  dist_records::copy_to_folder(item_text, folder, dist_records::record_volume());
}

} // namespace

c_dlg_dist_recorder::c_dlg_dist_recorder(c_dist_recorder_device* device, QWidget* parent)
    : c_sizing_dialog(plugin_ids::dialog::DistRecorder, parent), m_device(device), m_status(new QLabel),
      m_records(new c_tree_records), m_folders(new c_tree_folders(copy_record)),
      m_trigger(command_button(*this, IdcTrigger, text::TriggerButton)),
      m_delete(command_button(*this, IdcDelete, text::DeleteButton)),
      m_close(command_button(*this, zov::IdCancel, text::CloseButton)), m_timers([this](unsigned id) {
        // Ticks that arrive while no poll exists, or under another timer id, do nothing. m_timers
        // is declared last in the class and so destroyed first, before the poll this callback
        // uses.
        if (id == PollTimer && m_poll)
          m_poll->tick();
      }) {
  add_control(IdcStatus, m_status);
  add_control(IdcRecords, m_records);
  add_control(IdcFolders, m_folders);
  m_records->setAccessibleName(zov::gui::text(text::RecordsGroup));
  m_folders->setAccessibleName(zov::gui::text(text::FoldersGroup));
  connect(m_trigger, &QPushButton::clicked, this, [this] { trigger(); });
  connect(m_delete, &QPushButton::clicked, this, [this] { delete_record(); });
  connect(m_close, &QPushButton::clicked, this, &Dialog::reject);
  // A delete request from the tree takes the same path as the button, including the question to
  // the user.
  connect(m_records, &c_tree_records::delete_requested, this, [this] { delete_record(); });
  place_controls();
}

c_dlg_dist_recorder::~c_dlg_dist_recorder() = default;

// The controls are created without a parent; putting them into layouts installed on the dialog and
// its group boxes gives them a Qt parent, which then deletes them.
void c_dlg_dist_recorder::place_controls() {
  QGroupBox* status_group = group_box(*this, IdcStatusGroup, text::StatusGroup);
  auto* status_layout = new QVBoxLayout(status_group);
  status_layout->addWidget(m_status);

  auto* trees = new QHBoxLayout;
  trees->addWidget(m_records);
  trees->addWidget(m_folders);

  QGroupBox* device_group = group_box(*this, IdcDeviceGroup, text::DeviceGroup);
  auto* device_layout = new QHBoxLayout(device_group);
  device_layout->addWidget(m_trigger);
  device_layout->addWidget(m_delete);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(device_group);
  bottom->addStretch();
  bottom->addWidget(m_close, 0, Qt::AlignBottom);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_group);
  // The trees alone have a stretch factor, so extra height goes to them and not to the status or
  // button rows.
  layout->addLayout(trees, 1);
  layout->addLayout(bottom);
  m_records->setMinimumSize(260, 240);
  m_folders->setMinimumSize(260, 240);

  add_flex_constraint(IdcStatusGroup, {flex_stretch, flex_fixed});
  add_flex_constraint(IdcStatus, {flex_stretch, flex_fixed});
  // The two trees share the width at its middle, records from 0 to 0.5 and folders from 0.5 to 1,
  // while both stretch in height.
  add_flex_constraint(IdcRecords, {{0, 0.5}, flex_stretch});
  add_flex_constraint(IdcFolders, {{0.5, 1}, flex_stretch});
  add_flex_constraint(IdcDeviceGroup, {{0, 0.5}, flex_follow});
  add_flex_constraint(IdcTrigger, {flex_fixed, flex_follow});
  add_flex_constraint(IdcDelete, {flex_fixed, flex_follow});
  add_flex_constraint(zov::IdCancel, {flex_follow, flex_follow});
  keep_position(position_key);
}

void c_dlg_dist_recorder::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::DisturbanceRecorder));
  m_trigger->setEnabled(false); // until the poll runs
  m_delete->setEnabled(false);
  // Both early returns leave m_poll empty and the two command buttons disabled; the dialog stays
  // open and can only be closed.
  if (!c_exe_interface_holder::get_interface_v01()) {
    zov::message_box(zov::load_string(text::RecorderNoHostServices), "", zov::mb::Ok);
    return;
  }
  if (!c_exe_interface_holder::device_client() || !m_device) {
    zov::message_box(zov::load_string(text::RecorderNoDeviceClient), "", zov::mb::Ok);
    return;
  }
  // c_dist_recorder_screen is a private base, so the conversion has to be made here inside a
  // member; emplace could not make it itself.
  m_poll.emplace(*m_device, static_cast<c_dist_recorder_screen&>(*this));
  m_trigger->setEnabled(true);
  m_delete->setEnabled(true);
  // Started before the timer is set, so the first tick meets a running poll.
  m_poll->start();
  m_timers.set(PollTimer, c_dist_recorder_poll::poll_interval_ms);
}

void c_dlg_dist_recorder::on_cancel() {
  // The timer goes first, so no tick is due once the poll has been destroyed.
  m_timers.kill(PollTimer);
  m_poll.reset(); // ends a wait cursor of an active phase
  c_sizing_dialog::on_cancel();
}

void c_dlg_dist_recorder::show_status(const std::string& status) { m_status->setText(zov::gui::to_qstring(status)); }

void c_dlg_dist_recorder::show_records(const std::vector<std::string>& item_texts) {
  // The vector is the complete list, not an addition: old entries go, and an empty vector leaves
  // an empty tree.
  m_records->clear();
  for (const std::string& item_text : item_texts)
    m_records->add_record(zov::gui::to_qstring(item_text));
}

void c_dlg_dist_recorder::trigger() {
  if (m_poll)
    m_poll->trigger();
}

// Deleting removes the record from the relay for good, so the user is asked first.
void c_dlg_dist_recorder::delete_record() {
  // Held as a copy, because show_records may replace the tree's entries while the question is
  // open; the record named there is still the one deleted.
  const std::string selected = m_records->selected_text();
  if (!m_poll || selected.empty())
    return;
  // Parsing supplies the file name for the question; a text that isn't a record's ends here
  // without a question.
  const std::optional<dist_records::record_text> record = dist_records::parse_item_text(selected);
  if (!record)
    return;
  const std::string question =
      zov::fill_placeholders(zov::load_string(text::DeleteQuestion), {dist_records::file_name(*record)});
  // DefButton2 makes No the default, so a hasty Enter deletes nothing; any answer but Yes also
  // leaves the record alone.
  if (zov::message_box(question, "", zov::mb::YesNo | zov::mb::IconQuestion | zov::mb::DefButton2) != zov::IdYes)
    return;
  m_poll->delete_record(selected);
}

void run_dist_recorder_dialog() {
  // The order of these locals matters: they are destroyed in reverse, so the dialog goes before
  // the client it borrows, and the resource scope outlasts both.
  const c_res_scope resources;
  c_dist_recorder_client recorder;
  c_dlg_dist_recorder dialog(&recorder);
  dialog.do_modal();
}
