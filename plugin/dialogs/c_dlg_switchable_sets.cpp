/*
 * Fills the combo boxes from what c_switchable_sets::open() reports and hands their indexes to
 * apply() on OK. An item's index is its value, so the items must stay in the order in which they
 * are added. The enabled state of the OK button carries the password check: each change of the
 * password text asks the host again, and on_ok goes by that state instead of asking anew. An
 * outcome other than done leaves the dialog open for another try.
 */
#include "plugin/dialogs/c_dlg_switchable_sets.h"

#include "common/controls/eight_bit_field.h"
#include "interfaces/c_exe_interface.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/dialog_pictures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace text = plugin_ids::text;

namespace {

// A group box with control id and title text id, holding one widget.
QGroupBox* group_of(zov::gui::Dialog& dialog, int id, unsigned title, QWidget* content) {
  auto* group = new QGroupBox(zov::gui::text(title));
  dialog.add_control(id, group);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(content);
  return group;
}

// A combo box with control id, named for assistive tools by the text id.
QComboBox* combo(zov::gui::Dialog& dialog, int id, unsigned name) {
  auto* box = new QComboBox;
  dialog.add_control(id, box);
  box->setAccessibleName(zov::gui::text(name));
  return box;
}

// Adds the names in set order, so that an item's index is the set's number counted from 0. The
// text ids must follow ParameterSet1 without a gap: index 2 takes ParameterSet1 + 2.
void fill_set_names(QComboBox& box) {
  for (int set = 0; set < c_switchable_sets::set_count; ++set)
    box.addItem(zov::gui::text(text::ParameterSet1 + static_cast<unsigned>(set)));
}

} // namespace

// The combo boxes and the OK button are made in the initialiser list, after the base, because
// their helpers register them with this dialog. m_ok must exist before the password edit's signal
// is connected, since check_password() uses it.
c_dlg_switchable_sets::c_dlg_switchable_sets(c_switchable_sets::poll_wait wait, QWidget* parent)
    : Dialog(plugin_ids::dialog::SwitchableSets, parent), m_sets(std::move(wait)), m_password(new QLineEdit),
      m_active_set(combo(*this, IdcActiveSet, text::ActiveSetGroup)), m_mode(combo(*this, IdcMode, text::Mode)),
      m_set_input_active(combo(*this, IdcSetInputActive, text::InputActive)),
      m_set_input_inactive(combo(*this, IdcSetInputInactive, text::InputInactive)),
      m_ok(state_dialogs::add_button(*this, zov::IdOk, text::OkButton)) {
  add_control(IdcPassword, m_password);
  m_password->setEchoMode(QLineEdit::Password);
  zov::controls::keep_8bit(*m_password); // checked as Windows-1252 bytes, as every password
  m_password->setAccessibleName(zov::gui::text(text::PasswordGroup));
  connect(m_password, &QLineEdit::textChanged, this, [this] { check_password(); });

  auto* inputs = new QWidget;
  auto* input_rows = new QGridLayout(inputs);
  input_rows->setContentsMargins(0, 0, 0, 0);
  const std::pair<int, unsigned> labels[] = {{IdcInputActiveLabel, text::InputActive},
                                             {IdcInputInactiveLabel, text::InputInactive}};
  // Runs parallel to labels: entry n of both makes row n of the grid, so the two orders must
  // match.
  QComboBox* const input_sets[] = {m_set_input_active, m_set_input_inactive};
  for (int row = 0; row < 2; ++row) {
    auto* label = new QLabel(zov::gui::text(labels[row].second));
    add_control(labels[row].first, label);
    label->setBuddy(input_sets[row]);
    input_rows->addWidget(label, row, 0);
    input_rows->addWidget(input_sets[row], row, 1);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialog_pictures::add_picture(*this, IdcOnlineStrip, dialog_pictures::OnlineStrip));
  layout->addWidget(group_of(*this, IdcPasswordGroup, text::PasswordGroup, m_password));
  layout->addWidget(group_of(*this, IdcActiveSetGroup, text::ActiveSetGroup, m_active_set));
  layout->addWidget(group_of(*this, IdcModeGroup, text::Mode, m_mode));
  layout->addWidget(group_of(*this, IdcInputGroup, text::InputGroup, inputs));
  layout->addLayout(state_dialogs::button_row(
      {m_ok, state_dialogs::add_button(*this, zov::IdCancel, text::CloseButton)}));
}

void c_dlg_switchable_sets::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::SwitchableSets));
  show_opening(m_sets.open());
  // The password edit has not changed yet, so no check has set the button's state; it is switched
  // off here until the first one.
  m_ok->setEnabled(false);
}

// The items must be in before the indexes are set, as a combo box without items can select
// nothing. The mode texts are device texts and go from Windows-1252 through UTF-8 into Qt's
// strings.
void c_dlg_switchable_sets::show_opening(const c_switchable_sets::opening& opened) {
  fill_set_names(*m_active_set);
  fill_set_names(*m_set_input_active);
  fill_set_names(*m_set_input_inactive);
  for (const std::string& mode : opened.mode_texts)
    m_mode->addItem(zov::gui::to_qstring(zov::cp1252_to_utf8(mode)));
  m_active_set->setCurrentIndex(opened.shown.active_set);
  m_mode->setCurrentIndex(opened.shown.mode);
  m_set_input_active->setCurrentIndex(opened.shown.set_input_active);
  m_set_input_inactive->setCurrentIndex(opened.shown.set_input_inactive);
  // A negative switchable_active_set locks the active set, while the two input sets depend on
  // switching_by_input alone. A disabled box still shows its set, and chosen() still passes its
  // index on.
  m_active_set->setEnabled(opened.switchable_active_set >= 0);
  m_set_input_active->setEnabled(opened.switching_by_input);
  m_set_input_inactive->setEnabled(opened.switching_by_input);
}

void c_dlg_switchable_sets::check_password() {
  // Without a host no password passes, and only an answer of exactly 1 enables OK. The UTF-8
  // buffer is a temporary that lives until the call returns, so its pointer is good for that call
  // only.
  c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01();
  m_ok->setEnabled(host && host->check_password(m_password->text().toUtf8().constData()) == 1);
}

// The order of the values must match the members of selection. A box with nothing selected gives
// -1.
c_switchable_sets::selection c_dlg_switchable_sets::chosen() const {
  return {m_active_set->currentIndex(), m_mode->currentIndex(), m_set_input_active->currentIndex(),
          m_set_input_inactive->currentIndex()};
}

void c_dlg_switchable_sets::on_ok() {
  if (!m_ok->isEnabled())
    return; // nothing goes to the relay without the password
  if (m_sets.apply(chosen()) == c_switchable_sets::outcome::done)
    end_dialog(zov::IdOk);
}

void c_dlg_switchable_sets::done(int result) {
  // Clearing a filled edit fires textChanged, so check_password() runs once more, on an empty
  // text, before the base ends the dialog.
  m_password->clear();
  Dialog::done(result);
}
