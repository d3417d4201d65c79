/*
 * Checks the 8, 16 and 32-bit CRC classes against fixed values. Start and final values belong to
 * an instance, while the polynomial is set for the whole class and goes into a lookup table. Tests
 * that change the polynomial therefore have to put it back.
 */
#include "binfile/dt_crc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const unsigned char* bytes_of(const char* text) { return reinterpret_cast<const unsigned char*>(text); }
int length_of(const char* text) { return static_cast<int>(std::strlen(text)); }

// Uses a fresh instance with the default start and final values, so results do not depend on
// earlier calls.
template <typename Crc>
typename Crc::value_type compute(const char* text) {
  Crc crc;
  return crc.compute(bytes_of(text), length_of(text));
}

TEST(Crc, CheckValuesWithDefaults) {
  struct Case { const char* data; std::uint8_t crc8; std::uint16_t crc16; std::uint32_t crc32; };
  const Case cases[] = {
      {"abc", 0x1E, 0x9F11, 0xCADBBE3Du},
      {"123456789", 0x0A, 0x3D7B, 0x340BC6D9u},
      {"", 0xFF, 0xFFFF, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compute<dt_crc8>(c.data), c.crc8) << c.data;
    EXPECT_EQ(compute<dt_crc16>(c.data), c.crc16) << c.data;
    EXPECT_EQ(compute<dt_crc32>(c.data), c.crc32) << c.data;
  }
}

// From start value 0, one byte b gives table[b]: the telling entries of each table.
TEST(Crc, TablesAreBuiltFromThePolynomialShiftingRight) {
  // For 0x80, seven shifts bring the bit to the bottom and the eighth XORs in the polynomial, so
  // the entry is the polynomial itself. For 0x01 the polynomial enters at the first shift: 0x1D
  // then runs through 13, 14, 0A, 05, 1F and 12 to 09.
  const unsigned char one = 0x01, high = 0x80;
  dt_crc8 crc8(0, 0);
  dt_crc16 crc16(0, 0);
  dt_crc32 crc32(0, 0);
  EXPECT_EQ(crc8.compute(&one, 1), 0x09);
  EXPECT_EQ(crc8.compute(&high, 1), 0x1D);
  EXPECT_EQ(crc16.compute(&one, 1), 0x9705);
  EXPECT_EQ(crc16.compute(&high, 1), 0x8005);
  EXPECT_EQ(crc32.compute(&one, 1), 0x77073096u);
  EXPECT_EQ(crc32.compute(&high, 1), 0xEDB88320u);
}

TEST(Crc, UpdatesInPartsEqualOneUpdate) {
  dt_crc16 crc;
  crc.update(bytes_of("ab"), 2);
  crc.update(bytes_of("c"), 1);
  EXPECT_EQ(crc.get_value(), 0x9F11);
  crc.reset();
  EXPECT_EQ(crc.get_value(), 0xFFFF);
}

TEST(Crc, StartAndFinalValuesBelongToTheInstance) {
  dt_crc16 zero_start(0, 0);
  const std::uint16_t from_zero = zero_start.compute(bytes_of("abc"), 3);
  EXPECT_NE(from_zero, 0x9F11);
  EXPECT_EQ(compute<dt_crc16>("abc"), 0x9F11);

  // The final value is XOR-ed in after every update: the complement of the JAMCRC value
  // is the common CRC-32.
  dt_crc32 inverted(0xFFFFFFFFu, 0xFFFFFFFFu);
  // 0x340BC6D9 from the table of check values, XOR-ed with 0xFFFFFFFF, gives 0xCBF43926.
  EXPECT_EQ(inverted.compute(bytes_of("123456789"), 9), 0xCBF43926u);
}

TEST(Crc, PolynomialChangeAfterTheTableIsBuiltHasNoEffect) {
  // This first call makes sure that the table exists even when the test runs alone; otherwise the
  // new polynomial would go into it.
  EXPECT_EQ(compute<dt_crc16>("abc"), 0x9F11);
  dt_crc16::set_polynomial(0x1021);
  EXPECT_EQ(compute<dt_crc16>("abc"), 0x9F11);
  dt_crc16::set_polynomial(0x8005);
}

} // namespace
