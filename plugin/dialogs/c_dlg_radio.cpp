/*
 * Lets the user pick one value of an enumeration parameter by its text. The base class builds one
 * radio button per id that the derived class passes up, and the derived class delivers as many
 * texts through choice_texts, so id list and text count must change together. m_choice is shown at
 * opening and overwritten only by an accepted OK.
 */
#include "plugin/dialogs/c_dlg_radio.h"

#include "plugin/core/c_parameter.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

c_dlg_radio::c_dlg_radio(int dialog_id, std::initializer_list<int> choice_ids, QWidget* parent)
    : c_dlg_sizing_base(dialog_id, parent) {
  auto* layout = new QVBoxLayout(this);
  for (const int id : choice_ids)
    layout->addWidget(m_buttons.add(*this, id));
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_radio::on_init_dialog() {
  c_dlg_sizing_base::on_init_dialog();
  setWindowTitle(value_dialogs::shown_device_text(m_caption));
  const std::vector<std::string> texts = m_parameter ? choice_texts(*m_parameter) : std::vector<std::string>{};
  m_buttons.set_texts(texts);
  // A null parameter and a failed read both end here as an empty list, and on_ok then returns
  // before it touches m_choice.
  value_dialogs::ok_button(*this)->setEnabled(!texts.empty());
  m_buttons.set_choice(m_choice);
}

// Enter presses OK even while its button is disabled.
void c_dlg_radio::on_ok() {
  if (!value_dialogs::ok_button(*this)->isEnabled())
    return;
  m_choice = m_buttons.choice();
  c_dlg_sizing_base::on_ok();
}

c_dlg_radio_2::c_dlg_radio_2(QWidget* parent)
    : c_dlg_radio(plugin_ids::dialog::RadioTwo, {IdcFirst, IdcSecond}, parent) {}

std::vector<std::string> c_dlg_radio_2::choice_texts(c_parameter& parameter) {
  // Sized beforehand because the getter fills both elements in place.
  std::vector<std::string> texts(2);
  if (!parameter.get_choice_texts2(texts[0], texts[1]))
    texts.clear();
  return texts;
}

c_dlg_radio_3::c_dlg_radio_3(QWidget* parent)
    : c_dlg_radio(plugin_ids::dialog::RadioThree, {IdcFirst, IdcSecond, IdcThird}, parent) {}

std::vector<std::string> c_dlg_radio_3::choice_texts(c_parameter& parameter) {
  std::vector<std::string> texts(3);
  if (!parameter.get_choice_texts3(texts[0], texts[1], texts[2]))
    texts.clear();
  return texts;
}
