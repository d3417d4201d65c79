/*
 * Builds a modal question with two radio buttons and turns the answer into a position among the
 * answering slots. ask runs the dialog and reads choice only after OK; every other ending becomes
 * -1, which c_bus_scanner::ChooseDevice treats as a cancel.
 */
#include "scan/c_device_choice_dlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

c_device_choice_dlg::c_device_choice_dlg(scan_texts::language lang, QWidget* parent) : Dialog(Template, parent) {
  setWindowTitle(scan_texts::text(lang, scan_texts::id::ChoiceCaption));
  auto* first = new QRadioButton(scan_texts::text(lang, scan_texts::id::FirstDevice));
  auto* second = new QRadioButton(scan_texts::text(lang, scan_texts::id::SecondDevice));
  // Preselected, so OK without a click yields position 0.
  first->setChecked(true);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(scan_texts::text(lang, scan_texts::id::Ok), QDialogButtonBox::AcceptRole);
  QPushButton* cancel =
      buttons->addButton(scan_texts::text(lang, scan_texts::id::Cancel), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { on_ok(); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { on_cancel(); });
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{first, second, ok, cancel})
    button->setAccessibleName(button->text());
  add_control(IdFirst, first);
  add_control(IdSecond, second);
  add_control(zov::IdOk, ok);
  add_control(zov::IdCancel, cancel);
  auto* rows = new QVBoxLayout(this);
  // The radio buttons were created without a parent; adding them here makes both children of the
  // dialog, which lets them exclude each other.
  rows->addWidget(first);
  rows->addWidget(second);
  rows->addWidget(buttons);
}

int c_device_choice_dlg::choice() const {
  return is_item_checked(IdSecond) ? 1 : 0;
}

int c_device_choice_dlg::ask(scan_texts::language lang) {
  c_device_choice_dlg dialog(lang);
  return dialog.do_modal() == zov::IdOk ? dialog.choice() : -1;
}
