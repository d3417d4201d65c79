/*
 * Stands in as the transfer pump while a copy runs, filters the application's events and disables
 * the owner's controls. Each call between two blocks handles waiting events, and the filter drops
 * the person's input among them. Stopping undoes all three steps, and the destructor stops a pump
 * that is still running.
 */
#include "plugin/dialogs/c_copy_pump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool is_person_input(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::Wheel:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::ContextMenu:
  case QEvent::Close:
    return true;
  default:
    return false;
  }
}

} // namespace

c_copy_pump::c_copy_pump(QWidget* owner) : m_owner(owner) {}

c_copy_pump::~c_copy_pump() { stop(); }

void c_copy_pump::start() {
  // A second start would store this object as its own predecessor, and stop would then put it back
  // into the port.
  if (m_running)
    return;
  m_running = true;
  m_previous = c_port<c_transfer_pump>::install(this);
  QCoreApplication::instance()->installEventFilter(this);
  disable_controls();
}

void c_copy_pump::stop() {
  if (!m_running)
    return;
  // Cleared first, so the filter and between_blocks do nothing more while the rest is undone.
  m_running = false;
  enable_controls();
  QCoreApplication::instance()->removeEventFilter(this);
  c_port<c_transfer_pump>::install(m_previous);
  m_previous = nullptr;
}

void c_copy_pump::between_blocks() {
  if (m_running)
    zov::gui::pump_events(QEventLoop::AllEvents, m_clock);
}

// Taken from every window: the input arrives while the copy runs and would otherwise act once
// it is over, on a window that has moved on. A message the copy itself shows in its course
// takes its answer as usual.
bool c_copy_pump::eventFilter(QObject* watched, QEvent* event) {
  // The widget test must come before in_message_of_the_copy, which casts the watched object to
  // QWidget without checking.
  if (m_running && watched->isWidgetType() && is_person_input(event->type()) && !in_message_of_the_copy(watched)) {
    // A close event starts out accepted, and Qt would close the window if it were swallowed
    // without being ignored.
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

bool c_copy_pump::in_message_of_the_copy(QObject* watched) const {
  const QWidget* modal = QApplication::activeModalWidget();
  // The owner's own window is usually the active modal one, so it is excepted here; only a
  // different modal window on top of it gets input.
  return modal && (!m_owner || modal != m_owner->window()) && static_cast<QWidget*>(watched)->window() == modal;
}

void c_copy_pump::disable_controls() {
  if (!m_owner)
    return;
  std::vector<QWidget*> controls;
  for (QAbstractButton* button : m_owner->findChildren<QAbstractButton*>())
    controls.push_back(button);
  for (QComboBox* choice : m_owner->findChildren<QComboBox*>())
    controls.push_back(choice);
  // Only controls found enabled are noted, so one that was disabled before the copy stays disabled
  // after it.
  for (QWidget* control : controls)
    if (control->isEnabled()) {
      control->setEnabled(false);
      m_disabled.emplace_back(control);
    }
}

void c_copy_pump::enable_controls() {
  // The guarded pointer turns null when its control is destroyed during the copy, and such a
  // control is skipped.
  for (const QPointer<QWidget>& control : m_disabled)
    if (control)
      control->setEnabled(true);
  m_disabled.clear();
}
