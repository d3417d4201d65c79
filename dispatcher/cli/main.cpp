// zov_dispatcher_call: calls the dispatcher's automation methods on the session bus, one
// command an argument (or one a line from standard input), all on one bus connection, so
// that the clients and monitors it registers stay its own between commands. Prints one line
// per call: the method and TRUE or FALSE, and for a received frame its routing identifier
// and data. Exit codes: 0 every command ran, 2 a command could not be read, 3 a call failed,
// 4 the dispatcher raised an exception, 5 an awaited event did not come.

#include "dispatcher/bus/c_bus_automation_client.h"
#include "dispatcher/bus/dispatcher_texts.h"
#include "dispatcher/cli/cli_command.h"
#include "dispatcher/core/dispatcher_text_ids.h"
#include "platform/core/resource_scope_port.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

using dispatcher::bus::CallOutcome;
namespace text = dispatcher::text;
namespace texts = dispatcher::texts;

constexpr int ExitUnreadable = 2, ExitCallFailed = 3, ExitException = 4, ExitNoEvent = 5;

std::string hex(const uint8_t* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// The routing identifier and the data after it up to its last byte that is not zero.
void print_frame(const dispatcher::AutomationVariant& frame) {
  const std::vector<uint8_t>& b = frame.bytes;
  if (b.size() < 4)
    return;
  size_t end = b.size();
  while (end > 4 && b[end - 1] == 0)
    --end;
  char routing[16];
  std::snprintf(routing, sizeof routing, "0x%08X", unsigned(dispatcher::read_u32le(b.data())));
  std::cout << texts::format(text::CliFrame, {routing, hex(b.data() + 4, end - 4)}) << '\n';
}

class Session {
public:
  explicit Session(QDBusConnection bus) : m_client(std::move(bus)) {}

  // The exit code of the command; 0 when it ran.
  int run(const std::string& line) {
    const dispatcher::cli::ParseResult parsed = dispatcher::cli::parse_command(line);
    if (!parsed.command) {
      std::cerr << texts::format(parsed.error_text, {parsed.error_detail, line}) << '\n';
      return ExitUnreadable;
    }
    const dispatcher::cli::Command& command = *parsed.command;
    switch (command.kind) {
    case dispatcher::cli::Command::Kind::running:
      std::cout << zov::load_string(m_client.dispatcher_running() ? text::CliRunning : text::CliNotRunning) << '\n';
      return 0;
    case dispatcher::cli::Command::Kind::wait:
      if (m_client.wait_for_event(command.event, m_waitLimit)) {
        std::cout << texts::format(text::CliEventArrived, {command.event}) << '\n';
        return 0;
      }
      std::cerr << texts::format(text::CliNoEvent, {command.event}) << '\n';
      return ExitNoEvent;
    case dispatcher::cli::Command::Kind::method: break;
    }
    return call(*command.method, command.arguments);
  }

  void set_wait_limit(std::chrono::milliseconds limit) { m_waitLimit = limit; }

private:
  int call(const dispatcher::MethodInfo& method, const std::vector<dispatcher::AutomationArgument>& arguments) {
    const CallOutcome outcome = m_client.call(method, arguments);
    switch (outcome.kind) {
    case CallOutcome::Kind::call_failed:
      std::cerr << texts::format(text::CliCallFailed, {method.name, outcome.description}) << '\n';
      return ExitCallFailed;
    case CallOutcome::Kind::server_exception:
      std::cerr << texts::format(text::CliServerException, {method.name, outcome.source, outcome.description}) << '\n';
      return ExitException;
    case CallOutcome::Kind::answered: break;
    }
    std::cout << method.name << ": " << (outcome.result ? "TRUE" : "FALSE") << '\n';
    if (outcome.result)
      print_frame(outcome.frame);
    return 0;
  }

  dispatcher::bus::CBusAutomationClient m_client;
  std::chrono::milliseconds m_waitLimit{5000};
};

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  texts::install();
  std::vector<std::string> commands(argv + 1, argv + argc);
  std::chrono::milliseconds limit{5000};
  if (commands.size() >= 2 && commands[0] == "--wait-timeout") {
    const auto value = dispatcher::cli::parse_long(commands[1]);
    if (!value || *value < 0) {
      std::cerr << texts::format(text::CliUsage, {argv[0]}) << '\n';
      return ExitUnreadable;
    }
    limit = std::chrono::milliseconds(*value);
    commands.erase(commands.begin(), commands.begin() + 2);
  }
  if (!commands.empty() && (commands[0] == "--help" || commands[0] == "-h")) {
    std::cout << texts::format(text::CliUsage, {argv[0]}) << '\n';
    return 0;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::cerr << texts::format(text::CliNoBus, {bus.lastError().message().toStdString()}) << '\n';
    return ExitCallFailed;
  }
  Session session(bus);
  session.set_wait_limit(limit);
  const bool from_input = commands.empty();
  std::string line;
  for (size_t next = 0; from_input ? bool(std::getline(std::cin, line)) : next < commands.size(); ++next) {
    if (!from_input)
      line = commands[next];
    if (from_input && line.empty())
      continue;
    if (const int code = session.run(line)) {
      std::cout.flush();
      return code;
    }
    std::cout.flush();
  }
  return 0;
}
