#pragma once
// The automation object's own connection to the session bus, through libdbus alone: a private
// connection beside the one QtDBus shares, read and dispatched on a thread of its own. That
// thread hands each method call to the judge it serves, and reads the next message from the bus
// only once the judge has returned: what the program holds of incoming calls is the one being
// judged, whatever its size, and the bus daemon keeps the rest, as for any slow reader. libdbus
// answers the peer interface (Ping, GetMachineId) itself.
//
// Messages are sent from any thread, and a send never waits for the bus: what the socket does
// not take at once, the reading thread writes when it can.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

struct DBusConnection;
struct DBusMessage;

namespace dispatcher::bus {

// Drops a reference to a libdbus message (the last one frees it).
struct MessageRelease {
  void operator()(DBusMessage* message) const;
};
using OwnedMessage = std::unique_ptr<DBusMessage, MessageRelease>;

// Where the answer to a method call goes: the caller's unique name and the call's serial.
struct CallAddress {
  std::string caller;
  uint32_t serial = 0;
};
CallAddress address_of(DBusMessage& call);

// An empty method return, or an error reply with one text, to the call at that address; null
// when out of memory.
OwnedMessage new_reply(const CallAddress& to);
OwnedMessage new_error(const CallAddress& to, const char* name, const std::string& text);

// libdbus stops reading a connection while the messages it read and nobody freed yet pass
// 63 MiB (or a count of descriptors), and starts again only from the thread that frees the
// message bringing them below (a connection read on one thread and freed on another wedges). A
// connection whose calls are judged where they are read needs no such limit, and QtDBus's one
// frees messages on the main thread: both connections read on whatever arrives. (A smaller
// largest message would not help: libdbus drops the whole connection when a longer one arrives.)
void keep_reading_whatever_arrives(DBusConnection* connection);

class CAutomationConnection {
public:
  // Takes every method call the connection receives (but the peer interface's), on the reading
  // thread, and sends its answer.
  using CallJudge = std::function<void(DBusMessage& call)>;

  CAutomationConnection() = default;
  ~CAutomationConnection();
  CAutomationConnection(const CAutomationConnection&) = delete;
  CAutomationConnection& operator=(const CAutomationConnection&) = delete;

  // Connects to the session bus; false, with the bus's words, when it cannot.
  bool open(std::string* reason);
  // Whether the connection is open and its bus daemon still there.
  bool connected() const;

  // Before the reading starts: hands every method call to judge.
  void serve(CallJudge judge);
  // Takes the well-known name, neither queued behind another owner nor given up to one that
  // asks for it later; false, with the reason ("<name> has an owner" when another has it).
  bool take_name(const std::string& name, std::string* reason);
  void start_reading();
  // Ends the reading thread once it has judged the call in hand; calls that come later wait
  // unread. Sending goes on.
  void stop_reading();
  // Ends the reading, then the connection: the daemon gives its name back at once and answers
  // the calls that still wait with an error. Nothing is sent and nothing waits for the bus.
  void close();

  // Sends a message from any thread, without waiting for the bus; false when it could not be
  // queued (none made, out of memory, the bus gone).
  bool send(OwnedMessage message);

private:
  void read_until_stopped();
  void wake_reader();

  DBusConnection* m_connection = nullptr;
  CallJudge m_judge;
  int m_wake = -1; // an eventfd that wakes the reading thread: a stop, or a send left queued
  std::atomic<bool> m_stopping{false};
  std::thread m_reader;
};

} // namespace dispatcher::bus
