// libFuzzer target: the fuzzer's bytes are a stored window placement (registry text) and a
// command line. A placement read back makes a window and formats to ten integers; a command
// line that names a folder opens a path without quotes (or nothing), one that names none is
// refused. A crash, a sanitizer report or a broken
// promise (trap) is a finding.

#include "platform/core/fuzz/fuzz_support.h"
#include "viewer/app/command_line.h"
#include "viewer/app/frame_placement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using zov::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto placement = viewer::parse_placement(text)) {
    require(!placement->normal.is_empty());
    const std::string formatted = viewer::format_placement(*placement);
    require(std::count(formatted.begin(), formatted.end(), ',') == 9);
  }
  const viewer::command_line line = viewer::parse_command_line({text.substr(0, size / 2), text.substr(size / 2)});
  const bool names_a_folder = text.find('/') != std::string::npos;
  if (line.result == viewer::command_line::outcome::open)
    require(names_a_folder && !line.path.empty() && line.path.find('"') == std::string::npos);
  if (line.result == viewer::command_line::outcome::refused)
    require(!names_a_folder);
  return 0;
}
