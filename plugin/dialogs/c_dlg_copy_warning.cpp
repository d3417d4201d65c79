/*
 * Builds a question with OK and Cancel, but chooses its text only when the dialog opens, so the
 * set number or the information text must be given before that.
 */
#include "plugin/dialogs/c_dlg_copy_warning.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace text = plugin_ids::text;

c_dlg_copy_warning::c_dlg_copy_warning(QWidget* parent) : Dialog(plugin_ids::dialog::CopyWarning, parent) {
  auto* group = new QGroupBox;
  add_control(IdcGroup, group);
  auto* info = new QLabel;
  info->setAlignment(Qt::AlignCenter);
  add_control(IdcInfoText, info);
  (new QVBoxLayout(group))->addWidget(info);
  auto* ok = state_dialogs::add_button(*this, zov::IdOk, text::OkButton);
  auto* cancel = state_dialogs::add_button(*this, zov::IdCancel, text::CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(state_dialogs::button_row({ok, cancel}));
}

void c_dlg_copy_warning::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::CopyWarningCaption));
  // With m_info empty and m_set at 3, the placeholder in ActiveSetWarning is filled with "3". A
  // text given beforehand is shown unchanged, and m_set then plays no part.
  const std::string shown = m_info.empty()
                                ? zov::fill_placeholders(zov::load_string(text::ActiveSetWarning), {std::to_string(m_set)})
                                : m_info;
  set_item_text(IdcInfoText, shown);
  // simplified() turns line breaks and runs of spaces into single spaces, so the accessible name
  // is one line.
  item(IdcInfoText)->setAccessibleName(QString::fromUtf8(shown.c_str()).simplified());
  for (int id : {zov::IdOk, zov::IdCancel})
    item(id)->setAccessibleName(QString::fromUtf8(item_text(id).c_str()));
}
