/*
 * Turns one line of text into a Command, or into an error text id with the detail it names.
 * parse_command has split_line cut the line into words, matches the first against the client's own
 * commands or looks it up as a method, then walks the method's argument letters, reading one word
 * per number or text, while a frame takes the rest of the line. Every number passes through
 * parse_unsigned, which refuses what is out of range instead of clamping it. No state is kept
 * between lines.
 */
#include "dispatcher/cli/cli_command.h"

#include "dispatcher/core/dispatcher_text_ids.h"

#include <charconv>

namespace dispatcher::cli {
namespace {

// The command stays empty, which is how a caller tells a refused line from a read one.
ParseResult failure(unsigned text, std::string detail) {
  ParseResult result;
  result.error_text = text;
  result.error_detail = std::move(detail);
  return result;
}

std::optional<uint64_t> parse_unsigned(std::string_view text, uint64_t limit) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops at the first character it cannot use, so the end check refuses "12a". A bare
  // "0x" is too short to count as a prefix: it is read as decimal, stops at the x and is refused
  // too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > limit)
    return std::nullopt;
  return value;
}

std::optional<std::vector<uint8_t>> parse_hex(std::string_view text) {
  if (text.size() % 2)
    return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    // The prefix makes parse_unsigned read the pair in base 16, so "10" gives 16. Data that itself
    // begins with "0x" is refused, as the x is no digit.
    const auto byte = parse_unsigned(std::string("0x") + std::string(text.substr(i, 2)), 0xFF);
    if (!byte)
      return std::nullopt;
    bytes.push_back(uint8_t(*byte));
  }
  return bytes;
}

// "routing [hex] [vt=..] [size=..] [dims=..]" into a frame variant.
std::optional<AutomationVariant> parse_frame(const std::vector<std::string>& words, size_t first) {
  if (first >= words.size())
    return std::nullopt;
  const auto routing = parse_long(words[first]);
  if (!routing)
    return std::nullopt;
  AutomationVariant variant{VtArray, 1, {}};
  uint64_t size = FrameSize;
  std::vector<uint8_t> data;
  // Options may come in any order and the last of a kind wins, but a second data word is refused.
  // An option with a bad value falls through to parse_hex, which fails on its letters.
  for (size_t i = first + 1; i < words.size(); ++i) {
    const std::string_view word = words[i];
    std::optional<uint64_t> value;
    if (word.starts_with("vt=") && (value = parse_unsigned(word.substr(3), 0xFFFF)))
      variant.type = uint16_t(*value);
    else if (word.starts_with("size=") && (value = parse_unsigned(word.substr(5), LargestVariant)))
      size = *value;
    else if (word.starts_with("dims=") && (value = parse_unsigned(word.substr(5), 0xFFFFFFFF)))
      variant.dimensions = uint32_t(*value);
    else if (auto hex = parse_hex(word); hex && data.empty())
      data = std::move(*hex);
    else
      return std::nullopt;
  }
  // Sized only after all words are read, so size= may stand before or after the data. Bytes that
  // no data covers stay zero.
  variant.bytes.assign(size_t(size), 0);
  uint8_t word[4];
  write_u32le(word, uint32_t(*routing));
  for (size_t i = 0; i < 4 && i < variant.bytes.size(); ++i)
    variant.bytes[i] = word[i];
  // Data beyond the size is dropped: with size=6, "aabbcc" leaves aa and bb at bytes 4 and 5.
  for (size_t i = 0; i < data.size() && 4 + i < variant.bytes.size(); ++i)
    variant.bytes[4 + i] = data[i];
  return variant;
}

const MethodInfo* method_named(const std::string& word) {
  if (const MethodInfo* method = find_method(word))
    return method;
  const auto dispid = parse_unsigned(word, 0xFFFF);
  return dispid ? find_method(int32_t(*dispid)) : nullptr;
}

} // namespace

std::optional<std::vector<std::string>> split_line(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens a quoted word only at the word's start, and "" gives an empty word. Text right
    // after the closing quote begins a new word.
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos)
        return std::nullopt;
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const size_t end = line.find_first_of(" \t", i);
      word = line.substr(i, end == std::string_view::npos ? line.size() - i : end - i);
      i = end == std::string_view::npos ? line.size() : end;
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<int32_t> parse_long(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  const auto value = parse_unsigned(text, negative ? 0x80000000u : 0xFFFFFFFFu);
  if (!value)
    return std::nullopt;
  // Unsigned subtraction wraps, so "-1" becomes 0xFFFFFFFF, and "-2147483648" works although its
  // magnitude does not fit an int32_t.
  const uint32_t bits = negative ? uint32_t(0) - uint32_t(*value) : uint32_t(*value);
  return int32_t(bits);
}

ParseResult parse_command(std::string_view line) {
  const auto words = split_line(line);
  if (!words)
    return failure(text::CliUnknownCommand, std::string(line));
  // Must come before front(), which is undefined on an empty vector.
  if (words->empty())
    return failure(text::CliUnknownCommand, "");
  const std::string& name = words->front();
  Command command;
  if (name == "running" && words->size() == 1) {
    command.kind = Command::Kind::running;
    return {command, 0, {}};
  }
  // With any other number of words, "wait" falls through to the method lookup and ends as an
  // unknown command.
  if (name == "wait" && words->size() == 2) {
    command.kind = Command::Kind::wait;
    command.event = (*words)[1];
    return {command, 0, {}};
  }
  command.method = method_named(name);
  if (!command.method)
    return failure(text::CliUnknownCommand, name);
  const std::string kinds = command.method->arguments;
  size_t word = 1;
  for (const char kind : kinds) {
    AutomationArgument argument;
    if (kind == 'o')
      continue;
    if (kind == 'v') {
      auto variant = parse_frame(*words, word);
      if (!variant)
        return failure(text::CliWrongArguments, command.method->name);
      argument.kind = AutomationArgument::Kind::variant;
      argument.variant = std::move(*variant);
      // The frame has used up all remaining words, so the check for leftovers below passes.
      word = words->size();
    } else if (word >= words->size()) {
      return failure(text::CliWrongArguments, command.method->name);
    } else if (kind == 's') {
      argument.kind = AutomationArgument::Kind::text;
      argument.text = (*words)[word++];
    } else if (auto number = parse_long((*words)[word++])) {
      argument.number = *number;
    } else {
      return failure(text::CliWrongArguments, command.method->name);
    }
    command.arguments.push_back(std::move(argument));
  }
  if (word != words->size())
    return failure(text::CliWrongArguments, command.method->name);
  return {command, 0, {}};
}

} // namespace dispatcher::cli
