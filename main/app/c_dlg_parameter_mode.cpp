/*
 * Builds a dialog of a password field and five radio buttons, where a button's index is the number
 * of the parameter set. The constructor makes the controls and registers them by id,
 * on_init_dialog fills in their texts through those ids, and on_ok moves the input into the
 * members the accessors return. The chosen set is loaded before the controls exist and saved by
 * the destructor, not by on_ok.
 */
#include "main/app/c_dlg_parameter_mode.h"

#include "common/password/ui/secret_input.h"
#include "main/ui/app_messages.h"
#include "main/ui/dialog_buttons.h"
#include "main/app/halvane_ids.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The stored choice is outside input: anything but 0..4 counts as the system parameters.
int read_chosen_set() {
  int stored = prefs::para_typ_auswahl_default;
  c_prefs(prefs::para_typ_auswahl).read_value(stored);
  // on_init_dialog uses the result as an index into m_sets without another check, so it has to
  // stay within 0..4; a stored 7 gives the default.
  return stored >= 0 && stored <= 4 ? stored : prefs::para_typ_auswahl_default;
}

} // namespace

c_dlg_parameter_mode::c_dlg_parameter_mode(int active_set, QWidget* parent)
    : Dialog(DialogId, parent), m_chosen_set(read_chosen_set()), m_active_set(active_set),
      m_edit(secret_input::make_edit()) {
  auto* password_group = new QGroupBox;
  auto* label = new QLabel;
  add_control(IdcPasswordGroup, password_group);
  add_control(IdcPasswordLabel, label);
  add_control(IdcPassword, m_edit);
  label->setBuddy(m_edit); // the field is named by its label, not by the group around it
  auto* password_layout = new QVBoxLayout(password_group);
  password_layout->addWidget(label);
  password_layout->addWidget(m_edit);

  auto* set_group = new QGroupBox;
  add_control(IdcSetGroup, set_group);
  auto* set_layout = new QVBoxLayout(set_group);
  auto* radios = new QButtonGroup(this);
  for (std::size_t i = 0; i < m_sets.size(); ++i) {
    m_sets[i] = new QRadioButton;
    add_control(IdcSets[i], m_sets[i]);
    radios->addButton(m_sets[i], int(i));
    set_layout->addWidget(m_sets[i]);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(password_group);
  layout->addWidget(set_group);
  layout->addLayout(dialog_buttons::make(*this));
}

c_dlg_parameter_mode::~c_dlg_parameter_mode() {
  // A stored value outside 0..4 is replaced by the default here even after Cancel, because it was
  // corrected on reading.
  c_prefs(prefs::para_typ_auswahl).write_value(m_chosen_set);
  // The field still exists here: Qt deletes child widgets in the base class destructor, which runs
  // after this body.
  secret_input::clear(*m_edit);
}

void c_dlg_parameter_mode::on_init_dialog() {
  using namespace halvane;
  setWindowTitle(zov::gui::text(ids::ParamModeCaption));
  set_item_text(IdcPasswordGroup, zov::load_string(ids::PasswordGroup));
  set_item_text(IdcPasswordLabel, zov::load_string(ids::Password));
  set_item_text(zov::IdCancel, zov::load_string(ids::Close));
  set_item_text(IdcSetGroup, zov::fill_placeholders(zov::load_string(ids::ParameterSetGroup), {std::to_string(m_active_set)}));
  // The captions have consecutive string ids, while the control ids in IdcSets have gaps, hence
  // the table for one and the sum for the other.
  for (std::size_t i = 0; i < m_sets.size(); ++i)
    set_item_text(IdcSets[i], zov::load_string(ids::FirstSetChoice + unsigned(i)));
  m_sets[std::size_t(m_chosen_set)]->setChecked(true);
}

void c_dlg_parameter_mode::on_ok() {
  for (std::size_t i = 0; i < m_sets.size(); ++i)
    if (m_sets[i]->isChecked())
      m_chosen_set = int(i);
  // The text has to be taken before the field is emptied.
  secret_input::take(*m_edit, m_password);
  secret_input::clear(*m_edit);
  end_dialog(zov::IdOk);
}
