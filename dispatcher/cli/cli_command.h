#pragma once
// One command of the command-line client, read from a line of text: a method of the
// automation interface (by name or dispatch identifier) with its arguments, or one of the
// client's own commands. Arguments are separated by blanks; a double-quoted argument may
// hold blanks. Numbers are decimal or hexadecimal ("0x..."), within 32 bits (a value above
// 0x7FFFFFFF stands for the negative long of the same bit pattern).
//
// A frame to send is written "id routing [hex data] [vt=type] [size=bytes] [dims=n]": the
// routing identifier becomes the frame's first word and the data follows it; type (default
// 0x2000), size (default 1032, at most 65536) and dims (default 1) shape the variant, so that
// malformed frames can be sent on purpose.

#include "dispatcher/core/automation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dispatcher::cli {

struct Command {
  enum class Kind { method, running, wait } kind = Kind::method;
  const MethodInfo* method = nullptr;
  std::vector<AutomationArgument> arguments; // a method's, in its order
  std::string event;               // the event a wait is for
};

struct ParseResult {
  std::optional<Command> command;
  unsigned error_text = 0;  // the text id when the line is no command
  std::string error_detail; // what the text names
};

inline constexpr size_t LargestVariant = 65536;

// Splits a line into arguments; nothing for an unclosed quote.
std::optional<std::vector<std::string>> split_line(std::string_view line);
std::optional<int32_t> parse_long(std::string_view text);
ParseResult parse_command(std::string_view line);

} // namespace dispatcher::cli
