#pragma once
// A client of the dispatcher's automation interface on the session bus: calls the 13
// methods and tells their outcome apart (the method's answer, an exception the server
// raised, a call that failed), finds out whether a dispatcher is running, and receives the
// wake-up signals sent to it.

#include "dispatcher/core/automation.h"

#include <QDBusConnection>
#include <QEventLoop>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <string>
#include <vector>

namespace dispatcher::bus {

struct CallOutcome {
  enum class Kind { answered, server_exception, call_failed };
  Kind kind = Kind::call_failed;
  bool result = false;          // the method's answer, when answered
  AutomationVariant frame;      // the frame variant of a receiving method that answered true
  std::string source;           // of a server exception
  std::string description;      // of a server exception, or why the call failed

  bool answered_true() const { return kind == Kind::answered && result; }
};

class CBusAutomationClient final : public QObject {
  Q_OBJECT
public:
  explicit CBusAutomationClient(QDBusConnection connection);
  ~CBusAutomationClient() override;
  CBusAutomationClient(const CBusAutomationClient&) = delete;
  CBusAutomationClient& operator=(const CBusAutomationClient&) = delete;

  // Whether a dispatcher owns the well-known name (the running "active object").
  bool dispatcher_running() const;
  // Calls a method with arguments that must match its kinds (see MethodInfo); a receiving
  // method's frame comes back in the outcome.
  CallOutcome call(const MethodInfo& method, const std::vector<AutomationArgument>& arguments) const;

  // Waits until the wake-up signal of that event name has arrived (it may have arrived
  // before); false when the time ran out. Each signal counts once.
  bool wait_for_event(const std::string& name, std::chrono::milliseconds limit);
  // Counts and forgets the signals of that name that have arrived.
  int take_events(const std::string& name);

private slots:
  void frameWaiting(const QString& name);

private:
  QDBusConnection m_connection;
  QStringList m_arrived;
  QString m_wanted;
  QEventLoop* m_waiting = nullptr;
};

} // namespace dispatcher::bus
