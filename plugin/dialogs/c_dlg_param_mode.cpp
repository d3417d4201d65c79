/*
 * Runs the dialog that takes the device into or out of its parameter mode, one timed step after
 * another. on_init_dialog starts m_steps, and each start or tick returns the delay until the next
 * tick, or NoFurtherTick. In between, the steps drive the labels and buttons through the view
 * methods at the end. Closing goes through done, which stops the timer and, unless the result is
 * OK, abandons the steps.
 */
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "platform/gui/texts.h"
#include "plugin/dialogs/dialog_texts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace text = plugin_ids::text;


// Assistive tools read the line's own text, the state it shows.
QLabel* status_line(const QString& initial) {
  auto* line = new QLabel(initial);
  line->setAlignment(Qt::AlignCenter);
  line->setMinimumWidth(280);
  return line;
}

} // namespace

// m_steps receives this dialog as its view before the labels and buttons exist, because members
// are initialised in the order of their declaration. The view methods may therefore be called only
// once the constructor is through, which is why start waits for on_init_dialog.
c_dlg_param_mode::c_dlg_param_mode(bool enter, uint16_t set, QWidget* parent)
    : Dialog(plugin_ids::dialog::ParamMode, parent), m_enter(enter), m_steps(*this, enter, set),
      m_status(status_line(QStringLiteral("-"))),
      m_second_status(status_line(QString())),
      m_ok(new QPushButton(zov::gui::text(text::OkButton))), m_cancel(new QPushButton(zov::gui::text(text::CancelButton))),
      m_timers([this](unsigned id) { on_timer(id); }) {
  add_control(IdcStatus, m_status);
  add_control(IdcSecondStatus, m_second_status);
  add_control(zov::IdOk, m_ok);
  add_control(zov::IdCancel, m_cancel);
  // Stays disabled until the steps call enable_ok.
  m_ok->setEnabled(false);
  m_ok->setAccessibleName(m_ok->text());
  m_cancel->setAccessibleName(m_cancel->text());
  connect(m_ok, &QPushButton::clicked, this, [this] { on_ok(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { on_cancel(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  buttons->addStretch();
  auto* rows = new QVBoxLayout(this);
  rows->addWidget(m_status);
  rows->addWidget(m_second_status);
  rows->addLayout(buttons);
}

void c_dlg_param_mode::on_init_dialog() {
  setWindowTitle(zov::gui::text(m_enter ? text::ParameterModeCaption : text::EndParameterModeCaption));
  restart_timer(m_steps.start());
}

// At most one step timer is pending, and none while a step runs (it may ask a question).
void c_dlg_param_mode::on_timer(unsigned id) {
  if (id != StepTimer)
    return;
  m_timers.kill(StepTimer);
  restart_timer(m_steps.tick());
}

void c_dlg_param_mode::restart_timer(unsigned delay) {
  // m_ended matters when a step closes the dialog itself: tick still returns a delay afterwards,
  // and without this test the timer would be set again on an ended dialog.
  if (delay != c_param_mode_steps::NoFurtherTick && !m_ended)
    m_timers.set(StepTimer, delay);
}

void c_dlg_param_mode::on_ok() {
  // The state is checked here too, since this handler can also be reached by key, without a click
  // on the button.
  if (m_ok->isEnabled())
    end_dialog(zov::IdOk);
}

void c_dlg_param_mode::on_cancel() {
  if (m_cancel->isEnabled())
    end_dialog(zov::IdCancel);
}

void c_dlg_param_mode::done(int result) {
  // Set before the timers are killed and the steps abandoned, so that restart_timer can no longer
  // set a new one.
  m_ended = true;
  m_timers.kill_all();
  if (result != zov::IdOk)
    m_steps.abandon();
  Dialog::done(result);
}

void c_dlg_param_mode::set_status(const std::string& text) { m_status->setText(zov::gui::to_qstring(text)); }

void c_dlg_param_mode::set_second_status(const std::string& text) {
  m_second_status->setText(zov::gui::to_qstring(text));
}

void c_dlg_param_mode::enable_ok(bool enabled) {
  m_ok->setEnabled(enabled);
  if (enabled)
    m_ok->setDefault(true);
}

void c_dlg_param_mode::enable_cancel(bool enabled) { m_cancel->setEnabled(enabled); }

void c_dlg_param_mode::close_as_ok() { end_dialog(zov::IdOk); }
