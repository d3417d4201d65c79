#include "dispatcher/bus/c_automation_connection.h"

#include <dbus/dbus.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace dispatcher::bus {
namespace {

// Hands a method call to the connection's judge; libdbus drops what is not a call.
DBusHandlerResult judge_received_call(DBusConnection*, DBusMessage* message, void* judge) {
  if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL)
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  (*static_cast<CAutomationConnection::CallJudge*>(judge))(*message);
  return DBUS_HANDLER_RESULT_HANDLED;
}

constexpr DBusObjectPathVTable JudgedTree{nullptr, judge_received_call, nullptr, nullptr, nullptr, nullptr};

// An answer names the call it answers; the bus daemon takes no answer to it.
bool address_answer(DBusMessage& answer, const CallAddress& to) {
  dbus_message_set_no_reply(&answer, TRUE);
  return dbus_message_set_reply_serial(&answer, to.serial) &&
         (to.caller.empty() || dbus_message_set_destination(&answer, to.caller.c_str()));
}

bool append_text(DBusMessage& message, const std::string& text) {
  const char* chars = text.c_str();
  return dbus_message_append_args(&message, DBUS_TYPE_STRING, &chars, DBUS_TYPE_INVALID);
}

} // namespace

void MessageRelease::operator()(DBusMessage* message) const { dbus_message_unref(message); }

CallAddress address_of(DBusMessage& call) {
  const char* caller = dbus_message_get_sender(&call);
  return {caller ? caller : "", dbus_message_get_serial(&call)};
}

OwnedMessage new_reply(const CallAddress& to) {
  OwnedMessage reply(dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN));
  return reply && address_answer(*reply, to) ? std::move(reply) : nullptr;
}

OwnedMessage new_error(const CallAddress& to, const char* name, const std::string& text) {
  OwnedMessage error(dbus_message_new(DBUS_MESSAGE_TYPE_ERROR));
  const bool made = error && dbus_message_set_error_name(error.get(), name) && address_answer(*error, to) &&
                    append_text(*error, text);
  return made ? std::move(error) : nullptr;
}

void keep_reading_whatever_arrives(DBusConnection* connection) {
  if (!connection)
    return;
  dbus_connection_set_max_received_size(connection, LONG_MAX);
  dbus_connection_set_max_received_unix_fds(connection, LONG_MAX);
}

CAutomationConnection::~CAutomationConnection() {
  close();
  if (m_connection)
    dbus_connection_unref(m_connection);
  if (m_wake >= 0)
    ::close(m_wake);
}

bool CAutomationConnection::open(std::string* reason) {
  DBusError error;
  dbus_error_init(&error);
  m_connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!m_connection) {
    *reason = dbus_error_is_set(&error) ? error.message : "no session bus";
    dbus_error_free(&error);
    return false;
  }
  // The program sees the bus go and ends in order (libdbus would end it at once).
  dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
  keep_reading_whatever_arrives(m_connection);
  m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_wake < 0) {
    *reason = "no event descriptor for the bus connection";
    return false;
  }
  // A send that finds the socket busy leaves its message queued and calls this.
  dbus_connection_set_wakeup_main_function(
      m_connection, [](void* self) { static_cast<CAutomationConnection*>(self)->wake_reader(); }, this, nullptr);
  return true;
}

bool CAutomationConnection::connected() const { return m_connection && dbus_connection_get_is_connected(m_connection); }

void CAutomationConnection::serve(CallJudge judge) {
  m_judge = std::move(judge);
  dbus_connection_register_fallback(m_connection, "/", &JudgedTree, &m_judge);
}

bool CAutomationConnection::take_name(const std::string& name, std::string* reason) {
  DBusError error;
  dbus_error_init(&error);
  const int result = dbus_bus_request_name(m_connection, name.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
  if (result == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER || result == DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER)
    return true;
  *reason = dbus_error_is_set(&error) ? error.message : name + " has an owner";
  dbus_error_free(&error);
  return false;
}

void CAutomationConnection::start_reading() {
  m_stopping = false;
  m_reader = std::thread([this] { read_until_stopped(); });
}

void CAutomationConnection::stop_reading() {
  if (!m_reader.joinable())
    return;
  m_stopping = true;
  wake_reader();
  m_reader.join();
}

// The name goes with the connection rather than through a ReleaseName call of its own: in the
// thread build, the last reference to a libdbus message dropped from the program's own frame is
// reported once as an unlock of a lock nobody took (cmake/tsan.supp), and that report alone
// (its stacks read from the debug information) took seconds of a loaded machine, past the end's
// two.
void CAutomationConnection::close() {
  stop_reading();
  if (m_connection)
    dbus_connection_close(m_connection);
}

bool CAutomationConnection::send(OwnedMessage message) {
  return message && m_connection && dbus_connection_send(m_connection, message.get(), nullptr);
}

void CAutomationConnection::wake_reader() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

// Judges every message read before it reads on. It waits on a descriptor of its own for the
// socket: libdbus closes its own when the bus goes, and the number may be another file's then.
void CAutomationConnection::read_until_stopped() {
  int socket = -1;
  if (!dbus_connection_get_unix_fd(m_connection, &socket))
    return;
  const int watched = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
  while (watched >= 0 && !m_stopping) {
    if (dbus_connection_get_dispatch_status(m_connection) == DBUS_DISPATCH_DATA_REMAINS) {
      dbus_connection_dispatch(m_connection);
      continue;
    }
    if (!dbus_connection_get_is_connected(m_connection))
      break;
    const short socket_events = POLLIN | (dbus_connection_has_messages_to_send(m_connection) ? POLLOUT : 0);
    pollfd waits[] = {{watched, socket_events, 0}, {m_wake, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0 && errno != EINTR)
      break;
    uint64_t wakes = 0;
    if (waits[1].revents & POLLIN) {
      [[maybe_unused]] const ssize_t taken = ::read(m_wake, &wakes, sizeof wakes);
    }
    dbus_connection_read_write(m_connection, 0);
  }
  if (watched >= 0)
    ::close(watched);
}

} // namespace dispatcher::bus
