// The command-line client's reading of commands: methods by name and number, numbers as bit
// patterns, frames shaped on purpose, and lines that are no command.

#include "dispatcher/cli/cli_command.h"

#include "dispatcher/core/dispatcher_text_ids.h"

#include <gtest/gtest.h>

namespace dispatcher::cli {
namespace {

// Covers number and text arguments together: the quoted destination must count as one word for the
// total to be five. Method 7 has the argument letters "io" yet yields one argument, because the
// out frame is not read from the line.
TEST(CliCommand, ReadsMethodsByNameOrNumberWithTheirArguments) {
  const ParseResult byName = parse_command("CDAddMapping 5 0x100 -1 \"dest with blanks\" can");
  ASSERT_TRUE(byName.command);
  EXPECT_EQ(byName.command->method->dispid, DispId::CDAddMapping);
  const auto& a = byName.command->arguments;
  // Stops the test here on a wrong count, since the indexing below would otherwise read past the
  // vector.
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].number, 5);
  EXPECT_EQ(a[1].number, 0x100);
  EXPECT_EQ(a[2].number, -1);
  EXPECT_EQ(a[3].text, "dest with blanks");
  EXPECT_EQ(a[4].text, "can");
  const ParseResult byNumber = parse_command("7 3");
  ASSERT_TRUE(byNumber.command);
  EXPECT_EQ(byNumber.command->method->dispid, DispId::CDReceiveFrame);
  EXPECT_EQ(byNumber.command->arguments.size(), 1u);
}

// An empty value means the text must be refused. The limits differ by sign: 4294967295 is the
// largest magnitude without a minus, 2147483648 the largest with one. "+5" fails because
// from_chars accepts no plus sign.
TEST(CliCommand, NumbersAreThirtyTwoBitPatterns) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},          {"2147483647", 2147483647}, {"0xFFFFFFFF", -1}, {"-2147483648", INT32_MIN},
      {"4294967296", {}}, {"-2147483649", {}},        {"0x", {}},         {"12a", {}},
      {"", {}},          {"-", {}},                  {"+5", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_long(c.text), c.value) << c.text;
}

TEST(CliCommand, BuildsTheFrameVariantAsAskedEvenWhenMalformed) {
  const ParseResult plain = parse_command("CDSendFrame 1 0x01020304 aabb");
  ASSERT_TRUE(plain.command);
  const AutomationVariant& v = plain.command->arguments[1].variant;
  EXPECT_EQ(v.type, VtArray);
  EXPECT_EQ(v.dimensions, 1u);
  ASSERT_EQ(v.bytes.size(), FrameSize);
  // The routing identifier is stored little endian in bytes 0 to 3, so the data aabb starts at
  // byte 4 and the rest stays zero.
  EXPECT_EQ(read_u32le(v.bytes.data()), 0x01020304u);
  EXPECT_EQ(v.bytes[4], 0xAA);
  EXPECT_EQ(v.bytes[5], 0xBB);
  EXPECT_EQ(v.bytes[6], 0);

  const ParseResult shaped = parse_command("CDSendFrame 1 7 vt=0x2011 size=3 dims=2");
  ASSERT_TRUE(shaped.command);
  const AutomationVariant& s = shaped.command->arguments[1].variant;
  EXPECT_EQ(s.type, VtByteArray);
  EXPECT_EQ(s.dimensions, 2u);
  // Three bytes cut the routing word 7, stored as 07 00 00 00, after its third byte.
  // frame_from_variant would refuse this variant for its type, dimensions and size alike, yet the
  // parser must let it through.
  EXPECT_EQ(s.bytes, (std::vector<uint8_t>{7, 0, 0}));
}

// The error tells how far reading got: an unclosed quote or an unmatched first word gives the
// unknown command text, a known method with missing, surplus or unreadable words the wrong
// arguments text. The number 14 lies just past the last dispatch identifier, "abc" has an odd
// count of hex digits, and 65537 is one above LargestVariant.
TEST(CliCommand, RefusesLinesThatAreNoCommand) {
  struct Case {
    const char* line;
    unsigned error;
  } cases[] = {
      {"", text::CliUnknownCommand},
      {"CDNoSuch 1", text::CliUnknownCommand},
      {"14 1", text::CliUnknownCommand},
      {"CDNewClient 1 \"open quote", text::CliUnknownCommand},
      {"CDNewClient 1", text::CliWrongArguments},
      {"CDNewClient x name", text::CliWrongArguments},
      {"CDRemClient 1 2", text::CliWrongArguments},
      {"CDSendFrame 1", text::CliWrongArguments},
      {"CDSendFrame 1 5 zz", text::CliWrongArguments},
      {"CDSendFrame 1 5 abc", text::CliWrongArguments},
      {"CDSendFrame 1 5 size=65537", text::CliWrongArguments},
      {"wait", text::CliUnknownCommand},
  };
  for (const Case& c : cases) {
    const ParseResult result = parse_command(c.line);
    EXPECT_FALSE(result.command) << c.line;
    EXPECT_EQ(result.error_text, c.error) << c.line;
  }
}

// These commands set no method, so their kind alone tells them apart.
TEST(CliCommand, ReadsTheClientsOwnCommands) {
  const ParseResult running = parse_command("running");
  ASSERT_TRUE(running.command);
  EXPECT_EQ(running.command->kind, Command::Kind::running);
  const ParseResult wait = parse_command("wait my-event");
  ASSERT_TRUE(wait.command);
  EXPECT_EQ(wait.command->kind, Command::Kind::wait);
  EXPECT_EQ(wait.command->event, "my-event");
}

} // namespace
} // namespace dispatcher::cli
