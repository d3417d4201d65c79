// Writes seeds of the server answer fuzz target: answers of every argument kind as the
// servers encode them, and FrameWaiting names, the connection's own among them, from its
// server and from another sender.
// Usage: dispatcher_server_answer_fuzz_seed_writer <folder>

#include "dispatcher/servers/argument_wire.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>

int main(int argc, char** argv) {
  using dispatcher::AutomationArgument;
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    dispatcher::AutomationVariant frame{dispatcher::VtArray, 1, std::vector<uint8_t>(1032, 0x5A)};
    const dispatcher::servers::ServerArguments answer{
        {AutomationArgument::Kind::number, 17, {}, {}},
        {AutomationArgument::Kind::text, 0, "KUV", {}},
        {AutomationArgument::Kind::variant, 0, {}, frame}};
    const std::vector<uint8_t> bytes = dispatcher::servers::encode_arguments(answer);
    return zov::fuzz::write_file(folder + "answer", std::string(1, '\0') + std::string(bytes.begin(), bytes.end())) &&
           zov::fuzz::write_file(folder + "empty_answer", std::string(1, '\0')) &&
           zov::fuzz::write_file(folder + "known_event", "\x01" "DISP_EVENT_0") &&
           zov::fuzz::write_file(folder + "known_event_foreign_sender", "\x03" "DISP_EVENT_0") &&
           zov::fuzz::write_file(folder + "other_event", "\x01" "someone else's");
  });
}
