#pragma once
// c_copy_pump: keeps the windows alive while a copy runs on the user-interface thread. From
// start to stop it is the core's transfer pump: between two blocks the windows handle what
// waits for them (painting, the copy animation's frames). Meanwhile the person's input goes
// nowhere (keys, mouse, closing a window) and the owner's buttons and choice lists are
// disabled, so no second copy starts and no window goes while this one runs.

#include "platform/gui/busy_pump.h"
#include "plugin/core/transfer_pump.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QEvent;
class QWidget;

class c_copy_pump final : public QObject, public c_transfer_pump {
  Q_OBJECT

public:
  explicit c_copy_pump(QWidget* owner);
  ~c_copy_pump() override;

  void start();
  void stop();
  bool running() const { return m_running; }

  void between_blocks() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool in_message_of_the_copy(QObject* watched) const;
  void disable_controls();
  void enable_controls();

  QWidget* m_owner;
  bool m_running = false;
  c_transfer_pump* m_previous = nullptr;
  std::vector<QPointer<QWidget>> m_disabled;
  zov::gui::pump_clock m_clock = zov::gui::steady_pump_clock();
};
