// Fuzz target of the dispatcher's read-back of the bus activation file found at its place: any
// text is read without a crash; a file is never both the dispatcher's own and another service's,
// only its own file counts folders made, and no more than registering can make; the text
// registering writes for a program path the bus can read is read back as its own, with its count.

#include "dispatcher/app/bus_activation.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>

using zov::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const dispatcher::app::StoredActivation found = dispatcher::app::read_stored_activation(text);
  require(!(found.own && found.other_service));
  require(found.made_folders >= 0 && found.made_folders <= 2);
  require(found.own || found.made_folders == 0);

  // The input as a program path: what registering would write for it reads back as written.
  const std::string program = "/" + text;
  if (program.find_first_of("\"\\$`\n\r") != std::string::npos)
    return 0;
  for (int made = 0; made <= 2; ++made) {
    const dispatcher::app::StoredActivation written =
        dispatcher::app::read_stored_activation(dispatcher::app::activation_text(program, made));
    require(written.own && !written.other_service && written.made_folders == made);
  }
  return 0;
}
