/*
 * Builds the button row and registers both buttons under their control ids, by which ok finds its
 * button again later.
 */
#include "main/ui/dialog_buttons.h"

#include "main/ui/app_messages.h"
#include "platform/gui/dialog.h"
#include "platform/gui/texts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace dialog_buttons {

QHBoxLayout* make(zov::gui::Dialog& dialog) {
  auto* ok_button = button(OkText);
  auto* cancel = button(CancelText);
  dialog.add_control(zov::IdOk, ok_button);
  dialog.add_control(zov::IdCancel, cancel);
  ok_button->setDefault(true);
  QObject::connect(ok_button, &QPushButton::clicked, &dialog, &zov::gui::Dialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &zov::gui::Dialog::reject);
  // The row has no parent yet; the caller must put it into the dialog's layout, which then owns
  // it.
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok_button);
  row->addWidget(cancel);
  return row;
}

QPushButton* ok(const zov::gui::Dialog& dialog) { return dialog.item_as<QPushButton>(zov::IdOk); }

QPushButton* button(unsigned text_id) { return new QPushButton(zov::gui::text(text_id)); }

} // namespace dialog_buttons
