/*
 * Lets the user pick one of two or three texts supplied by the opener. The constructor fixes the
 * number of buttons, opening copies caption, texts and choice into the controls, and OK stores the
 * choice back, while Cancel leaves m_choice as it was.
 */
#include "plugin/dialogs/c_dlg_select.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QRadioButton>
#include <QVBoxLayout>

// m_choices starts with one empty text per button, so the opener can assign by index.
c_dlg_select::c_dlg_select(int dialog_id, int choice_count, QWidget* parent)
    : zov::gui::Dialog(dialog_id, parent), m_choices(static_cast<std::size_t>(choice_count)) {
  auto* layout = new QVBoxLayout(this);
  // Button ids are consecutive: three choices take 1240 to 1242.
  for (int at = 0; at < choice_count; ++at)
    layout->addWidget(m_buttons.add(*this, IdcFirstChoice + at));
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_select::on_init_dialog() {
  setWindowTitle(value_dialogs::shown_device_text(m_caption));
  m_buttons.set_texts(m_choices);
  m_buttons.set_choice(m_choice);
}

void c_dlg_select::on_ok() {
  m_choice = m_buttons.choice();
  zov::gui::Dialog::on_ok();
}

c_dlg_select_3::c_dlg_select_3(QWidget* parent) : c_dlg_select(plugin_ids::dialog::Select3, 3, parent) {}

c_dlg_select_2::c_dlg_select_2(QWidget* parent) : c_dlg_select(plugin_ids::dialog::Select2, 2, parent) {}

void c_dlg_select_2::on_init_dialog() {
  c_dlg_select::on_init_dialog();
  set_item_text(zov::IdCancel, zov::load_string(plugin_ids::text::CloseButton));
  item(zov::IdCancel)->setAccessibleName(zov::gui::text(plugin_ids::text::CloseButton));
}
