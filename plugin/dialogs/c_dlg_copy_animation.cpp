/*
 * Wraps one animation widget in a modal dialog: it starts when the dialog opens, starts again at
 * each press of the restart button and is stopped before Cancel ends the dialog.
 */
#include "plugin/dialogs/c_dlg_copy_animation.h"

#include "platform/gui/texts.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace text = plugin_ids::text;

c_dlg_copy_animation::c_dlg_copy_animation(QWidget* parent)
    : Dialog(plugin_ids::dialog::CopyAnimation, parent), m_animation(new c_copy_animation) {
  add_control(IdcAnimation, m_animation);
  auto* restart = new QPushButton(zov::gui::text(text::RestartAnimation));
  // Buttons in a dialog are auto-default, so Enter would press this one when it has the focus.
  restart->setAutoDefault(false);
  add_control(IdcRestart, restart);
  connect(restart, &QPushButton::clicked, this, [this] { m_animation->start(false); });
  auto* cancel = state_dialogs::add_button(*this, zov::IdCancel, text::CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_animation, 1);
  layout->addLayout(state_dialogs::button_row({restart, cancel}));
}

void c_dlg_copy_animation::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::CopyAnimationName));
  // The cast gives both entries the type int; a braced list in a range-for needs one common type.
  for (int id : {IdcRestart, int(zov::IdCancel)})
    item(id)->setAccessibleName(QString::fromUtf8(item_text(id).c_str()));
  m_animation->start(false);
}

void c_dlg_copy_animation::on_cancel() {
  m_animation->stop();
  end_dialog(zov::IdCancel);
}

void run_copy_animation_dialog() {
  // Declared before the dialog and so destroyed after it: the scope spans construction, the modal
  // run and destruction.
  const c_res_scope resources;
  c_dlg_copy_animation dialog;
  dialog.do_modal();
}
