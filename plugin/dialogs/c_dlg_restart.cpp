/*
 * Shows the wait for a relay restart and drives the restart watch by timer. In the dialog each
 * tick goes to the watch, which reports the end through end_restart_watch; that stops the timer
 * and closes the dialog. While no window attends the watch, the background ticker does the ticking
 * instead.
 */
#include "plugin/dialogs/c_dlg_restart.h"

#include "common/controls/text_label.h"
#include "platform/gui/gdi_types.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QVBoxLayout>

c_dlg_restart::c_dlg_restart(QWidget* parent)
    : Dialog(plugin_ids::dialog::Restart, parent), m_message(new CTextLabel),
      m_watch(c_restart_watch::for_window(*this)), m_timers([this](unsigned id) {
        if (id == WatchTimer)
          m_watch.tick();
      }) {
  add_control(IdcMessage, m_message);
  m_message->setAlignment(Qt::AlignCenter);
  m_message->setMinimumSize(260, 60);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_message);
}

// The dialog only borrows the watch, so it must sign off before the window the watch knows is
// destroyed.
c_dlg_restart::~c_dlg_restart() { m_watch.forget_window(); }

void c_dlg_restart::on_init_dialog() {
  const QString text = zov::gui::text(plugin_ids::text::RestartRunning);
  setWindowTitle(text);
  m_message->SetBkColor(zov::gui::rgb(0, 0, 0)).SetTextColor(zov::gui::rgb(255, 0, 0)).SetBold(true).SetText(text);
  m_timers.set(WatchTimer, c_restart_watch::tick_interval_ms);
}

void c_dlg_restart::on_cancel() {
  m_timers.kill(WatchTimer);
  end_dialog(zov::IdCancel);
}

// Stops the timer first, so no further tick reaches the watch for a wait that has ended.
void c_dlg_restart::end_restart_watch(bool restart_seen) {
  m_timers.kill(WatchTimer);
  end_dialog(restart_seen ? zov::IdOk : zov::IdCancel);
}

c_restart_background_ticker::c_restart_background_ticker() : m_timers([this](unsigned) { tick(); }) {}

void c_restart_background_ticker::start(unsigned interval_ms) { m_timers.set(TickTimer, interval_ms); }

void c_restart_background_ticker::tick() {
  c_restart_watch& watch = c_restart_watch::asked();
  if (watch.unattended())
    watch.tick();
  // Asked again because the tick itself may have ended the unattended state. The timer also stops
  // here once a window has taken over the watch.
  if (!watch.unattended())
    m_timers.kill(TickTimer);
}
