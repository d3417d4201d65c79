/*
 * Runs two device state dialogs inside a resource scope and builds the buttons and button row for
 * dialogs of this kind. The restart run first asks whether there is anything to wait for and
 * otherwise answers without building a dialog.
 */
#include "plugin/dialogs/c_state_dialogs.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/dialog.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/c_restart_watch.h"
#include "plugin/dialogs/c_dlg_restart.h"
#include "plugin/dialogs/c_dlg_switchable_sets.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <chrono>
#include <thread>

void run_switchable_sets_dialog() {
  c_res_scope resources;
  // The relay takes a moment to load the set; the dialog blocks meanwhile (at most 2 s).
  c_dlg_switchable_sets dialog([](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
  dialog.do_modal();
}

bool run_restart_dialog() {
  // Success without a dialog: callers cannot tell this true from a restart that was seen.
  if (!c_restart_watch::wait_needed())
    return true;
  c_res_scope resources;
  c_dlg_restart dialog;
  return dialog.do_modal() == zov::IdOk;
}

namespace state_dialogs {


QPushButton* add_button(zov::gui::Dialog& dialog, int id, unsigned text) {
  auto* button = new QPushButton(zov::gui::text(text));
  dialog.add_control(id, button);
  // In a dialog, push buttons are auto-default, so a focused Cancel would take over the Return key
  // from OK.
  button->setAutoDefault(false);
  button->setDefault(id == zov::IdOk);
  // Any id other than IdOk ends the dialog as Cancel does.
  if (id == zov::IdOk)
    QObject::connect(button, &QPushButton::clicked, &dialog, &zov::gui::Dialog::accept);
  else
    QObject::connect(button, &QPushButton::clicked, &dialog, &zov::gui::Dialog::reject);
  return button;
}

// The stretch takes the spare width and pushes the buttons right. The row has no parent yet; the
// caller has to add it to a layout.
QHBoxLayout* button_row(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* button : buttons)
    row->addWidget(button);
  return row;
}

} // namespace state_dialogs
