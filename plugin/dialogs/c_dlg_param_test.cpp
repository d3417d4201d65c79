/*
 * Operates the endurance test of the parameterisation from a small form. start reads the interval,
 * starts m_run and sets three repeating timers; on_timer then writes, looks at the stop box or
 * refreshes the elapsed time. The stop box is both an input and a display: the user ticks it to
 * end the run, and the dialog ticks it when a run is refused or fails.
 */
#include "plugin/dialogs/c_dlg_param_test.h"

#include "common/controls/num_edit.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_state_dialogs.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace text = plugin_ids::text;

namespace {

// A label with id and text id, the buddy of field, which assistive tools name by it.
QLabel* field_label(zov::gui::Dialog& dialog, int id, unsigned text, QWidget* field) {
  auto* label = new QLabel(zov::gui::text(text));
  dialog.add_control(id, label);
  label->setBuddy(field);
  field->setAccessibleName(label->text());
  return label;
}

} // namespace

c_dlg_param_test::c_dlg_param_test(c_param_test_run::tick_source now, QWidget* parent)
    : Dialog(plugin_ids::dialog::ParamTest, parent), m_run(std::move(now)), m_interval(new CNumEdit),
      m_stop(new QCheckBox(zov::gui::text(text::ParamTestStop))), m_count(new QLabel), m_interrupted(new QLabel),
      m_elapsed(new QLabel), m_timers([this](unsigned id) { on_timer(id); }) {
  add_control(IdcInterval, m_interval);
  // Whole seconds up to the longest interval; the run refuses one below the shortest.
  m_interval->SetDecimalLimit(0);
  // The field accepts values from 0, so one that is too short can be typed and is turned down only
  // when start passes it to the run.
  m_interval->SetLimits(0, float(c_param_test_run::max_interval_s));
  m_interval->SetNumber(float(m_run.interval_s()));
  add_control(IdcStop, m_stop);
  add_control(IdcCount, m_count);
  add_control(IdcInterrupted, m_interrupted);
  add_control(IdcElapsed, m_elapsed);
  auto* start_button = new QPushButton(zov::gui::text(text::ParamTestStart));
  add_control(IdcStart, start_button);
  start_button->setAutoDefault(false);
  connect(start_button, &QPushButton::clicked, this, [this] { start(); });

  auto* grid = new QGridLayout;
  grid->addWidget(field_label(*this, IdcIntervalLabel, text::ParamTestInterval, m_interval), 0, 0);
  grid->addWidget(m_interval, 0, 1);
  grid->addWidget(start_button, 0, 2);
  grid->addWidget(field_label(*this, IdcCountLabel, text::ParamTestCount, m_count), 1, 0);
  grid->addWidget(m_count, 1, 1);
  grid->addWidget(m_stop, 1, 2);
  grid->addWidget(field_label(*this, IdcInterruptedLabel, text::ParamTestInterrupted, m_interrupted), 2, 0);
  grid->addWidget(m_interrupted, 2, 1);
  grid->addWidget(field_label(*this, IdcElapsedLabel, text::ParamTestElapsed, m_elapsed), 3, 0);
  grid->addWidget(m_elapsed, 3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(state_dialogs::button_row({state_dialogs::add_button(*this, zov::IdOk, text::OkButton),
                                               state_dialogs::add_button(*this, zov::IdCancel, text::CancelButton)}));
}

void c_dlg_param_test::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::ParamTestCaption));
  show_counts();
}

void c_dlg_param_test::start() {
  // A second press during a run is ignored, so neither the counts nor the timers are disturbed.
  if (m_run.running())
    return;
  // Cleared first, because a tick left from the last run would end the new one at its first stop
  // check.
  m_stop->setChecked(false);
  // If the field yields no number, 0 is passed on. On refusal no timer has been set yet, so
  // ticking the box again is all there is to undo.
  if (!m_run.start(static_cast<int32_t>(m_interval->TypedNumber().value_or(0)))) {
    m_stop->setChecked(true);
    return;
  }
  // The timer counts in milliseconds: an interval of 5 s gives 5000.
  m_timers.set(WriteTimer, static_cast<unsigned>(m_run.interval_s()) * 1000u);
  m_timers.set(StopCheckTimer, c_param_test_run::display_interval_ms);
  m_timers.set(ElapsedTimer, c_param_test_run::display_interval_ms);
}

void c_dlg_param_test::on_timer(unsigned id) {
  switch (id) {
  case WriteTimer:
    if (!m_run.write_step()) {
      // The timers go before the box is ticked, so the stop check does not take this tick for one
      // by the user.
      stop_timers();
      m_stop->setChecked(true);
    }
    show_counts();
    break;
  case StopCheckTimer:
    // The box is polled, not connected to a signal, so a tick takes effect at the next check, and
    // a write that falls due before it still runs.
    if (m_stop->isChecked()) {
      stop_timers();
      m_run.stop();
      show_counts();
    }
    break;
  case ElapsedTimer:
    m_run.display_step();
    // Only the elapsed time is refreshed here; the counts change with a write or a stop, and those
    // branches call show_counts.
    m_elapsed->setText(zov::gui::to_qstring(m_run.elapsed_text()));
    break;
  default:
    break;
  }
}

void c_dlg_param_test::stop_timers() {
  m_timers.kill(StopCheckTimer);
  m_timers.kill(WriteTimer);
  m_timers.kill(ElapsedTimer);
}

void c_dlg_param_test::show_counts() {
  m_count->setText(zov::gui::to_qstring(m_run.count_text()));
  m_interrupted->setText(zov::gui::to_qstring(m_run.interrupted_text()));
  m_elapsed->setText(zov::gui::to_qstring(m_run.elapsed_text()));
}
