/*
 * Two dialogs share one form for copying a protection set onto another. The base class builds the
 * form in lay_out, called by each derived constructor, and fills texts and choices in
 * on_init_dialog, which the derived versions call first. One dialog hands its choices straight to
 * the copy_flows functions. The other asks for confirmation, then drives a step object by one
 * timer and reports the result by a second; the existence of that object is what marks a copy as
 * running.
 */
#include "plugin/dialogs/c_dlg_copy_parameter.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_copy_flows.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_copy_animation.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_pictures.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace text = plugin_ids::text;

QComboBox* choice_box(zov::gui::Dialog& dialog, int id) {
  auto* box = new QComboBox;
  dialog.add_control(id, box);
  return box;
}

// The buddy must exist before its label: a mnemonic in the label's text moves the focus to it.
QLabel* label_for(zov::gui::Dialog& dialog, int id, QWidget* buddy) {
  auto* label = new QLabel;
  dialog.add_control(id, label);
  label->setBuddy(buddy);
  return label;
}

// Reads the label's text as it stands, so the texts must be set before. With the same id for both,
// a control is named after its own text, as for OK and Cancel.
void name_after_label(zov::gui::Dialog& dialog, int control, int label) {
  dialog.item(control)->setAccessibleName(QString::fromUtf8(dialog.item_text(label).c_str()));
}

// "Schutzparameter 1" to "Schutzparameter 4", the first chosen.
void fill_protection_sets(QComboBox* box, unsigned name) {
  // Clearing first keeps the entries from doubling when the dialog is initialised again.
  box->clear();
  for (int set = 1; set <= 4; ++set)
    box->addItem(zov::gui::text(name) + " " + QString::number(set));
  box->setCurrentIndex(0);
}

QPushButton* arrow_button(zov::gui::Dialog& dialog, int id) {
  auto* button = new QPushButton;
  dialog.add_control(id, button);
  // Otherwise Enter would start a transfer whenever an arrow button has the focus.
  button->setAutoDefault(false);
  return button;
}

} // namespace

c_dlg_copy_set_base::c_dlg_copy_set_base(int template_id, QWidget* parent) : Dialog(template_id, parent) {}

// The box lists the sets in order, so the number is the index plus one: index 2 is set 3. Without
// a choice the index is -1 and the result 0.
uint16_t c_dlg_copy_set_base::source() const {
  return static_cast<uint16_t>(item_as<QComboBox>(IdcFrom)->currentIndex() + 1);
}

uint16_t c_dlg_copy_set_base::target() const {
  return static_cast<uint16_t>(item_as<QComboBox>(IdcTo)->currentIndex() + 1);
}

// Creates the dialog's top layout, so a derived constructor calls it once, after building whatever
// goes into extra. The layout takes extra over; null leaves that place out.
void c_dlg_copy_set_base::lay_out(QLayout* extra) {
  auto* group = new QGroupBox;
  add_control(IdcWithinGroup, group);
  auto* grid = new QGridLayout(group);
  QComboBox* from = choice_box(*this, IdcFrom);
  QComboBox* to = choice_box(*this, IdcTo);
  grid->addWidget(label_for(*this, IdcFromText, from), 0, 0);
  grid->addWidget(from, 0, 1);
  grid->addWidget(label_for(*this, IdcToText, to), 1, 0);
  grid->addWidget(to, 1, 1);
  auto* ok = state_dialogs::add_button(*this, zov::IdOk, text::CopySetsCaption);
  grid->addWidget(ok, 2, 1);
  grid->addWidget(dialog_pictures::add_picture(*this, IdcRelayPicture, dialog_pictures::Relay), 0, 2, 3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  if (extra)
    layout->addLayout(extra);
  layout->addLayout(state_dialogs::button_row({state_dialogs::add_button(*this, zov::IdCancel, text::CloseButton)}));
}

void c_dlg_copy_set_base::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::CopySetsCaption));
  set_item_text(IdcFromText, zov::load_string(text::FromSet));
  set_item_text(IdcToText, zov::load_string(text::ToSet));
  set_item_text(zov::IdOk, zov::load_string(text::CopySetsCaption));
  set_item_text(zov::IdCancel, zov::load_string(text::CloseButton));
  item_as<QGroupBox>(IdcWithinGroup)->setTitle(zov::gui::text(text::WithinKuv));
  fill_protection_sets(item_as<QComboBox>(IdcFrom), text::ProtectionSetEntry);
  fill_protection_sets(item_as<QComboBox>(IdcTo), text::ProtectionSetEntry);
  name_after_label(*this, IdcFrom, IdcFromText);
  name_after_label(*this, IdcTo, IdcToText);
  for (int id : {zov::IdOk, zov::IdCancel})
    name_after_label(*this, id, id);
}

c_dlg_copy_parameter::c_dlg_copy_parameter(QWidget* parent)
    : c_dlg_copy_set_base(plugin_ids::dialog::CopyParameter, parent) {
  auto* group = new QGroupBox;
  add_control(IdcPcGroup, group);
  auto* grid = new QGridLayout(group);
  QComboBox* set = choice_box(*this, IdcSet);
  // The relay at the left, the PC at the right, the transfers between.
  grid->addWidget(dialog_pictures::add_picture(*this, IdcRelaySidePicture, dialog_pictures::Relay), 0, 0, 3, 1);
  grid->addWidget(label_for(*this, IdcSetText, set), 0, 1);
  grid->addWidget(set, 0, 2);
  QPushButton* to_device = arrow_button(*this, IdcPcToDevice);
  QPushButton* to_pc = arrow_button(*this, IdcDeviceToPc);
  grid->addWidget(to_device, 1, 1);
  grid->addWidget(to_pc, 1, 2);
  auto* animation = new c_copy_animation;
  add_control(IdcAnimation, animation);
  grid->addWidget(animation, 2, 1, 1, 2);
  grid->addWidget(dialog_pictures::add_picture(*this, IdcPcSidePicture, dialog_pictures::Pc), 0, 3, 3, 1);
  // The flows receive only m_windows and the chosen values, so this is how they get at the
  // animation.
  m_windows.set_animation(animation);
  // The choice is read at the click, not when the connection is made.
  connect(to_device, &QPushButton::clicked, this,
          [this] { copy_flows::load_sets_from_pc(m_windows, chosen_kind()); });
  connect(to_pc, &QPushButton::clicked, this, [this] { copy_flows::save_sets_to_pc(m_windows, chosen_kind()); });
  auto* extra = new QVBoxLayout;
  extra->addWidget(group);
  lay_out(extra);
}

c_copy_animation* c_dlg_copy_parameter::animation() const { return item_as<c_copy_animation>(IdcAnimation); }

// The index follows the order in which on_init_dialog adds the entries: 0 the system set, 1 to 4
// the protection sets, 5 all sets. copy_flows gets this bare number, so reordering the entries
// changes what is transferred.
int c_dlg_copy_parameter::chosen_kind() const { return item_as<QComboBox>(IdcSet)->currentIndex(); }

void c_dlg_copy_parameter::on_init_dialog() {
  c_dlg_copy_set_base::on_init_dialog();
  set_item_text(IdcSetText, zov::load_string(text::SetChoiceLabel));
  item_as<QGroupBox>(IdcPcGroup)->setTitle(zov::gui::text(text::BetweenKuvAndPc));
  set_item_text(IdcPcToDevice, "<< " + zov::load_string(text::FromPcToKuv) + " <<");
  set_item_text(IdcDeviceToPc, ">> " + zov::load_string(text::FromKuvToPc) + " >>");
  // The accessible names leave out the arrows, which a screen reader would otherwise read aloud.
  item(IdcPcToDevice)->setAccessibleName(zov::gui::text(text::FromPcToKuv));
  item(IdcDeviceToPc)->setAccessibleName(zov::gui::text(text::FromKuvToPc));
  auto* set = item_as<QComboBox>(IdcSet);
  set->clear();
  set->addItem(zov::gui::text(plugin_ids::text::SystemFolder));
  for (int number = 1; number <= 4; ++number)
    set->addItem(zov::gui::text(plugin_ids::text::ProtectionFolder) + " " + QString::number(number));
  set->addItem(zov::gui::text(text::AllParameterSets));
  set->setCurrentIndex(0);
  name_after_label(*this, IdcSet, IdcSetText);
  animation()->stop();
}

// Does not call end_dialog, so another pair of sets can be copied afterwards.
void c_dlg_copy_parameter::on_ok() { copy_flows::copy_within_device(m_windows, source(), target()); }

// The timer callback uses m_steps through on_timer. m_timers is declared after m_steps and is
// therefore destroyed before it; keep that order.
c_dlg_copy_parameter_offline::c_dlg_copy_parameter_offline(QWidget* parent)
    : c_dlg_copy_set_base(plugin_ids::dialog::CopyParameterCommand, parent),
      m_timers([this](unsigned id) { on_timer(id); }) {
  lay_out(nullptr);
}

// Without host services or device client the dialog says so and opens all the same; a copy
// then tells that the set was not copied.
void c_dlg_copy_parameter_offline::on_init_dialog() {
  c_dlg_copy_set_base::on_init_dialog();
  m_steps.reset();
  if (!c_exe_interface_holder::get_interface_v02())
    zov::message_box(zov::load_string(text::CopyCommandNoHost), "", zov::mb::Ok);
  else if (!c_exe_interface_holder::device_client())
    zov::message_box(zov::load_string(text::CopyCommandNoClient), "", zov::mb::Ok);
}

// Starts one copy. A press while one is running does nothing, and so does a refused confirmation.
// Otherwise the step object is created, OK is disabled, and the first step runs at once instead of
// one TickPeriod later.
void c_dlg_copy_parameter_offline::on_ok() {
  if (m_steps)
    return;
  bool active_overwritten = false;
  if (!copy_flows::confirm_set_copy(m_windows, source(), target(), active_overwritten))
    return;
  m_steps.emplace(source(), target());
  enable_item(zov::IdOk, false);
  on_timer(StepTimer);
}

// Serves both timers. A step tick either sets StepTimer again or, on NoFurtherTick, swaps it for
// ResultTimer: if the third tick is the last, the result is told 2000 ms after it.
void c_dlg_copy_parameter_offline::on_timer(unsigned id) {
  // Everything below dereferences m_steps, so a tick without a running copy is dropped.
  if (!m_steps)
    return;
  if (id == StepTimer) {
    if (m_steps->tick() == c_copy_command_steps::NoFurtherTick) {
      m_timers.kill(StepTimer);
      m_timers.set(ResultTimer, ResultDelay);
    } else {
      m_timers.set(StepTimer, c_copy_command_steps::TickPeriod);
    }
    return;
  }
  // The outcome is read before reset destroys the steps. Timer, steps and OK button are all
  // settled before the message appears, so whatever runs while it is open finds no copy in
  // progress.
  m_timers.kill(ResultTimer);
  const bool copied = m_steps->copied();
  m_steps.reset();
  enable_item(zov::IdOk, true);
  zov::message_box(zov::load_string(copied ? text::SetCopied : text::SetNotCopied), "",
                   zov::mb::Ok | (copied ? zov::mb::IconInformation : zov::mb::IconError));
}

// Stops the timers first, so that no tick meets a half-ended copy, and enables OK again in case
// the dialog object is shown once more.
void c_dlg_copy_parameter_offline::done(int result) {
  m_timers.kill_all();
  // A copy still running has to be told before reset destroys the object.
  if (m_steps)
    m_steps->abandon();
  m_steps.reset();
  enable_item(zov::IdOk, true);
  c_dlg_copy_set_base::done(result);
}
