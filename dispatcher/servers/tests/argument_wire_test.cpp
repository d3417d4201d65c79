// The byte form of a back-end call's arguments, which crosses between processes: what is
// encoded decodes to the same, and bytes that are not a whole list are refused without
// touching the caller's arguments.

#include "dispatcher/servers/argument_wire.h"

#include <gtest/gtest.h>

namespace dispatcher::servers {
namespace {

bool same(const ServerArguments& a, const ServerArguments& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].number != b[i].number || a[i].text != b[i].text || !(a[i].variant == b[i].variant))
      return false;
  return true;
}

ServerArguments sample() {
  AutomationVariant frame{VtArray, 1, std::vector<uint8_t>(FrameSize, 0xA5)};
  return {long_argument(-4711), text_argument("dest ü"), variant_argument(frame), variant_argument(), text_argument("")};
}

TEST(ArgumentWire, WhatIsEncodedDecodesToTheSame) {
  ServerArguments decoded;
  const std::vector<uint8_t> bytes = encode_arguments(sample());
  ASSERT_TRUE(decode_arguments(bytes, decoded));
  EXPECT_TRUE(same(decoded, sample()));
  ASSERT_TRUE(decode_arguments({}, decoded));
  EXPECT_TRUE(decoded.empty());
}

TEST(ArgumentWire, BytesThatAreNoWholeListAreRefusedAndChangeNothing) {
  const ServerArguments all = sample();
  const std::vector<uint8_t> good = encode_arguments(all);
  // Where each argument ends in the good encoding: cutting there is a shorter whole list.
  std::vector<size_t> ends;
  for (size_t n = 1; n <= all.size(); ++n)
    ends.push_back(encode_arguments(ServerArguments(all.begin(), all.begin() + ptrdiff_t(n))).size());
  for (size_t cut = 1; cut < good.size(); ++cut) {
    if (std::find(ends.begin(), ends.end(), cut) != ends.end())
      continue;
    ServerArguments kept{long_argument(1)};
    EXPECT_FALSE(decode_arguments(std::span(good.data(), cut), kept)) << cut;
    ASSERT_EQ(kept.size(), 1u);
  }

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> too_many;
  for (size_t i = 0; i <= WireArgumentLimit; ++i) {
    const std::vector<uint8_t> one = encode_arguments({long_argument(int32_t(i))});
    too_many.insert(too_many.end(), one.begin(), one.end());
  }
  const Case cases[] = {
      {"unknown kind", {3, 0, 0, 0, 0}},
      {"text longer than the limit", {1, 0x01, 0x00, 0x10, 0x00}},
      {"text longer than what is left", {1, 5, 0, 0, 0, 'a'}},
      {"array length past the end", {2, 0, 0x20, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"more arguments than a call takes", too_many},
  };
  for (const Case& c : cases) {
    ServerArguments kept{long_argument(1)};
    EXPECT_FALSE(decode_arguments(c.bytes, kept)) << c.what;
    EXPECT_EQ(kept.size(), 1u) << c.what;
  }
}

} // namespace
} // namespace dispatcher::servers
