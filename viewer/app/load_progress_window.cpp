/*
 * Keeps the program responsive while a load runs on the same thread, and lets the user stop it.
 * The loader calls Started, then Continue again and again, then Ended; Continue handles waiting
 * events at intervals, opens the dialog when the load has lasted long enough, and answers false
 * once a stop is wanted. The stop flag is set by the dialog's button or by request_stop, both of
 * which can run inside Continue's event handling. Ended clears up and runs the action left by
 * request_stop.
 */
#include "viewer/app/load_progress_window.h"

#include "platform/gui/texts.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/viewer_texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace viewer {
namespace {

// The bar counts thousandths of the load, so its range does not depend on the number of samples.
constexpr int progress_steps = 1000;

bool is_input(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::ContextMenu:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TabletPress:
  case QEvent::TabletRelease:
  case QEvent::TabletMove:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    return true;
  default:
    return false;
  }
}

// Keeps input from every window but the progress window, as its modality would, while the
// window system's close requests and everything else go through.
class input_to_one_window final : public QObject {
public:
  explicit input_to_one_window(QWidget& window) : m_window(window) {}

  // Returning true swallows the event. Input passes only if the receiver is a widget inside the
  // progress window or that window's native QWindow; both have to be let through, since Qt
  // delivers input to the QWindow first and then to a widget.
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!is_input(event->type()))
      return false;
    if (receiver->isWidgetType())
      return static_cast<QWidget*>(receiver)->window() != &m_window;
    return !receiver->isWindowType() || static_cast<QWindow*>(receiver) != m_window.windowHandle();
  }

private:
  QWidget& m_window;
};

} // namespace

LoadProgressWindow::LoadProgressWindow(QWidget* parent, timing times, zov::gui::pump_clock now_ms)
    : m_parent(parent), m_times(times), m_now_ms(std::move(now_ms)) {}

// Defined here because the header only declares QProgressDialog, and the unique_ptr needs the
// complete type to delete it.
LoadProgressWindow::~LoadProgressWindow() = default;

void LoadProgressWindow::Started(const std::string& path) {
  m_path = path;
  m_busy = true;
  m_stop = false;
  // Later times are counted from this moment, so the first events are handled once pump_every_ms
  // has passed.
  m_started = m_now_ms();
  m_last_pump = 0;
}

void LoadProgressWindow::show_dialog() {
  const QString label = QString::fromStdString(viewer_text(ids::LoadProgressText, {m_path}));
  const QString stop = zov::gui::text(ids::LoadProgressStop);
  m_dialog = std::make_unique<QProgressDialog>(m_parent);
  m_dialog->setObjectName(QStringLiteral("load_progress"));
  m_dialog->setWindowTitle(zov::gui::text(ids::AppTitle));
  m_dialog->setAccessibleName(zov::gui::text(ids::AppTitle));
  auto* text = new QLabel(label);
  text->setAccessibleName(label);
  m_dialog->setLabel(text);
  auto* button = new QPushButton(stop);
  button->setAccessibleName(stop);
  m_dialog->setCancelButton(button);
  auto* bar = new QProgressBar;
  bar->setAccessibleName(zov::gui::text(ids::LoadProgressBar));
  m_dialog->setBar(bar);
  m_dialog->setRange(0, progress_steps);
  m_dialog->setValue(0);
  // Without these two switches the dialog would reset and hide itself on reaching its maximum,
  // though the load may still have work to do; it goes away on a stop or in Ended.
  m_dialog->setAutoClose(false);
  m_dialog->setAutoReset(false);
  m_dialog->setMinimumDuration(0);
  m_dialog->setWindowModality(Qt::NonModal);
  m_dialog->setMinimumWidth(420);
  QObject::connect(m_dialog.get(), &QProgressDialog::canceled, m_dialog.get(), [this] { m_stop = true; });
  m_input_guard = std::make_unique<input_to_one_window>(*m_dialog);
  QCoreApplication::instance()->installEventFilter(m_input_guard.get());
  m_dialog->show();
}

bool LoadProgressWindow::Continue(int64_t stored, int64_t declared) {
  const int64_t now = m_now_ms() - m_started;
  // A short load never lets the events in: only one that has run for a while.
  if (now - m_last_pump < m_times.pump_every_ms)
    return !m_stop;
  m_last_pump = now;
  if (!m_dialog && !m_stop && now >= m_times.show_after_ms)
    show_dialog();
  // 250000 of 1000000 samples give 250 steps. A declared count of zero leaves the bar alone, and
  // more samples than declared stay at the full 1000.
  if (m_dialog && !m_stop && declared > 0)
    m_dialog->setValue(static_cast<int>(std::clamp<int64_t>(stored * progress_steps / declared, 0, progress_steps)));
  // Input only for the progress window: the others are blocked by it, or, before it shows and
  // after a stop, their input waits until the load is over.
  const bool input = m_dialog && m_dialog->isVisible();
  zov::gui::pump_events(input ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, m_now_ms);
  // The event handling above may have set the flag. The dialog is only hidden here; it and the
  // input filter live until Ended.
  if (m_stop && m_dialog)
    m_dialog->hide();
  return !m_stop;
}

void LoadProgressWindow::Ended() {
  // The filter holds a reference to the dialog, so it goes first.
  m_input_guard.reset();
  m_dialog.reset();
  m_busy = false;
  // The action is taken out of the member and the busy flag is already cleared, so it runs once
  // and may itself start a load or ask for another stop. It also runs when the load finished
  // before noticing the stop.
  if (auto then = std::exchange(m_after_stop, {}))
    then();
}

void LoadProgressWindow::request_stop(std::function<void()> then) {
  m_stop = true;
  // A second request during the same load replaces the action of the first, even with an empty
  // one.
  m_after_stop = std::move(then);
  if (!m_busy)
    Ended();
}

QProgressDialog* LoadProgressWindow::dialog() const { return m_dialog && m_dialog->isVisible() ? m_dialog.get() : nullptr; }

} // namespace viewer
