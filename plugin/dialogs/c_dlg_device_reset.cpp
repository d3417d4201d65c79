/*
 * Ticks the restart steps by timer from the opening of the dialog until they report that no
 * further tick is needed. They give their outcome back through end_reset, which turns it into the
 * dialog's result.
 */
#include "plugin/dialogs/c_dlg_device_reset.h"

#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace text = plugin_ids::text;

c_dlg_device_reset::c_dlg_device_reset(QWidget* parent)
    : Dialog(plugin_ids::dialog::DeviceReset, parent), m_timers([this](unsigned) {
        // The id is not checked because ResetTimer is the one timer this dialog sets.
        if (m_steps.tick() == c_device_reset_steps::NoFurtherTick)
          m_timers.kill(ResetTimer);
      }) {
  auto* label = new QLabel;
  add_control(IdcText, label);
  auto* close = state_dialogs::add_button(*this, zov::IdCancel, text::CloseButton);
  close->setAccessibleName(close->text());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(state_dialogs::button_row({close}));
  setMinimumWidth(260);
}

void c_dlg_device_reset::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::DeviceResetCaption));
  m_timers.set(ResetTimer, c_device_reset_steps::TickPeriod);
}

void c_dlg_device_reset::end_reset(bool taken) { end_dialog(taken ? zov::IdOk : zov::IdCancel); }

void c_dlg_device_reset::done(int result) {
  // The timers stop before the base class ends the dialog, so closing it in mid-wait leaves no
  // tick to reach m_steps.
  m_timers.kill_all();
  Dialog::done(result);
}
