#include "main/ui/dialog_buttons.h"

#include "platform/gui/dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace dialog_buttons {

QHBoxLayout* make(zov::gui::Dialog& dialog) {
  auto* ok_button = new QPushButton(QStringLiteral("OK"));
  auto* cancel = new QPushButton(QStringLiteral("Abbrechen"));
  dialog.add_control(zov::IdOk, ok_button);
  dialog.add_control(zov::IdCancel, cancel);
  ok_button->setDefault(true);
  QObject::connect(ok_button, &QPushButton::clicked, &dialog, &zov::gui::Dialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &zov::gui::Dialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok_button);
  row->addWidget(cancel);
  return row;
}

QPushButton* ok(const zov::gui::Dialog& dialog) { return dialog.item_as<QPushButton>(zov::IdOk); }

} // namespace dialog_buttons
