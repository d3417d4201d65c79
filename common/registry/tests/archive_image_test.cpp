/*
 * Pins the byte layout of archive images and the refusal of damaged ones. An image is a count
 * followed by the elements, low byte first, and strings carry a length prefix of their own. Sizes
 * on both sides of each prefix limit are stored, compared byte by byte and loaded back. Damaged
 * images must fail and leave the target collection as it was.
 */
#include "common/registry/archive_image.h"

#include "common/registry/registry_types.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

using Bytes = std::vector<uint8_t>;

// count must not exceed the size of bytes.
Bytes head(const Bytes& bytes, size_t count) { return Bytes(bytes.begin(), bytes.begin() + ptrdiff_t(count)); }

TEST(ArchiveImage, ElementsAreStoredAsTheyAre) {
  EXPECT_EQ(store_archive_image(CByteArray{1, 2}), (Bytes{2, 0, 1, 2}));
  EXPECT_EQ(store_archive_image(CWordArray{0x1234}), (Bytes{1, 0, 0x34, 0x12}));
  EXPECT_EQ(store_archive_image(CDWordArray{0x01020304, 5}), (Bytes{2, 0, 4, 3, 2, 1, 5, 0, 0, 0}));
  EXPECT_EQ(store_archive_image(CStringList{"ab", ""}), (Bytes{2, 0, 2, 'a', 'b', 0}));
  EXPECT_EQ(store_archive_image(CStringArray{}), (Bytes{0, 0}));
}

TEST(ArchiveImage, CountsAndLengthsWidenAtTheirLimits) {
  struct CountCase {
    size_t count;
    Bytes prefix;
  };
  // 0xFFFE is the largest count in two bytes. 0xFFFF marks a 32-bit count that follows, so a count
  // of exactly 0xFFFF needs the long form too.
  for (const CountCase& c : {CountCase{0xFFFE, {0xFE, 0xFF}}, CountCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
                             CountCase{0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0}}}) {
    const CByteArray array(c.count, 7);
    const Bytes image = store_archive_image(array);
    EXPECT_EQ(head(image, c.prefix.size()), c.prefix) << c.count;
    EXPECT_EQ(image.size(), c.prefix.size() + c.count);
    CByteArray loaded;
    ASSERT_TRUE(load_archive_image(image, loaded));
    EXPECT_EQ(loaded, array);
  }

  struct LengthCase {
    size_t length;
    Bytes prefix; // after the count 01 00
  };
  // 0xFF announces a 16-bit length, and 0xFFFF there a 32-bit one. 0xFFFE does not fit the 16-bit
  // form, because that pattern is the wide-character marker refused below.
  for (const LengthCase& c :
       {LengthCase{254, {0xFE}}, LengthCase{255, {0xFF, 0xFF, 0x00}}, LengthCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
        LengthCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}}}) {
    const CStringArray array = {std::string(c.length, 'x')};
    const Bytes image = store_archive_image(array);
    EXPECT_EQ(Bytes(image.begin() + 2, image.begin() + 2 + ptrdiff_t(c.prefix.size())), c.prefix) << c.length;
    EXPECT_EQ(image.size(), 2 + c.prefix.size() + c.length);
    CStringArray loaded;
    ASSERT_TRUE(load_archive_image(image, loaded));
    EXPECT_EQ(loaded, array);
  }
}

TEST(ArchiveImage, DamagedImagesLoadNothing) {
  const CStringList untouched = {"kept"};
  const Bytes damaged[] = {
      {},                                                    // no count
      {1},                                                   // half a count
      {3, 0, 2, 'a', 'b'},                                   // fewer strings than counted
      {1, 0, 5, 'a', 'b'},                                   // length beyond the bytes
      {1, 0, 0xFF, 0x10},                                    // half a 16-bit length
      {1, 0, 0xFF, 0xFE, 0xFF, 'a'},                         // wide-character marker
      {1, 0, 0xFF, 0xFF, 0xFF, 9, 0, 0},                     // half a 32-bit length
      {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, // huge length
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},                  // huge count, no strings
  };
  for (const Bytes& image : damaged) {
    CStringList list = untouched;
    EXPECT_FALSE(load_archive_image(image, list)) << image.size();
    EXPECT_EQ(list, untouched);
  }
  CDWordArray numbers = {9};
  EXPECT_FALSE(load_archive_image(Bytes{2, 0, 1, 0, 0, 0, 2, 0, 0}, numbers)) << "second word cut";
  // 0x40000000 elements of 4 bytes are 2^32 bytes, which would wrap to 0 in 32 bits and seem to
  // match the empty rest.
  EXPECT_FALSE(load_archive_image(Bytes{0xFF, 0xFF, 0, 0, 0, 0x40}, numbers)) << "count beyond bytes";
  EXPECT_EQ(numbers, CDWordArray{9});
}

} // namespace
} // namespace zov
