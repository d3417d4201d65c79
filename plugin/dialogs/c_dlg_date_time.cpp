/*
 * Shows two clocks and renews them by timer. Both texts come from one tick() of m_clocks, which
 * also holds the device client and does the synchronising. The client must be set before the
 * dialog opens, since on_init_dialog decides just once whether the button is enabled.
 */
#include "plugin/dialogs/c_dlg_date_time.h"

#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace text = plugin_ids::text;

namespace {

// A group box with control id and title text id around a centred clock label, which assistive
// tools name as it reads (the group's title tells what the clock is).
QGroupBox* clock_group(zov::gui::Dialog& dialog, int group_id, unsigned title, int label_id, QLabel* label) {
  auto* group = new QGroupBox(zov::gui::text(title));
  dialog.add_control(group_id, group);
  dialog.add_control(label_id, label);
  label->setAlignment(Qt::AlignCenter);
  // Keeps the group from shrinking when a short text is shown.
  label->setMinimumWidth(220);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(label);
  return group;
}

} // namespace

c_dlg_date_time::c_dlg_date_time(c_date_time_clocks::pc_clock_source pc_clock, QWidget* parent)
    : Dialog(plugin_ids::dialog::DateTime, parent), m_clocks(std::move(pc_clock)), m_relay_clock(new QLabel),
      m_pc_clock(new QLabel), m_synchronise(new QPushButton(zov::gui::text(text::SynchroniseClock))),
      m_timers([this](unsigned id) {
        // show_clocks uses m_clocks and the labels, so m_timers stays the last member: it is set
        // up after them and destroyed before m_clocks.
        if (id == ClockTimer)
          show_clocks();
      }) {
  add_control(IdcSynchronise, m_synchronise);
  // Although on_ok is empty, Enter would still press an auto-default button and so set the relay's
  // clock.
  m_synchronise->setAutoDefault(false);
  connect(m_synchronise, &QPushButton::clicked, this, [this] { synchronise(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(clock_group(*this, IdcRelayGroup, text::DeviceDateTime, IdcRelayClock, m_relay_clock));
  layout->addWidget(clock_group(*this, IdcPcGroup, text::PcClockGroup, IdcPcClock, m_pc_clock));
  layout->addWidget(m_synchronise);
}

void c_dlg_date_time::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::SetDateTime));
  m_synchronise->setEnabled(m_clocks.has_device_client());
  show_clocks(); // the clocks show from the first moment, not a second later
  m_timers.set(ClockTimer, c_date_time_clocks::tick_interval_ms);
}

void c_dlg_date_time::on_cancel() {
  m_timers.kill(ClockTimer);
  end_dialog(zov::IdCancel);
}

void c_dlg_date_time::show_clocks() {
  const c_date_time_clocks::shown clocks = m_clocks.tick();
  m_relay_clock->setText(zov::gui::to_qstring(clocks.device));
  m_pc_clock->setText(zov::gui::to_qstring(clocks.pc));
}

// Writes nothing to the labels itself; the next timer tick shows the clocks as they are then.
void c_dlg_date_time::synchronise() {
  m_clocks.synchronise();
}
