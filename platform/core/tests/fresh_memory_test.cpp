#include "platform/core/fresh_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr size_t huge_page = size_t{2} << 20;
constexpr size_t megabyte = size_t{1} << 20;

bool on_huge_page_boundary(const void* at) { return reinterpret_cast<uintptr_t>(at) % huge_page == 0; }

} // namespace

// A large block begins on a huge page's boundary and every byte of it, the last one of an end
// that fills no huge page included, can be written and read back.
TEST(FreshMemory, ALargeBlockBeginsOnAHugePageAndHoldsEveryByte) {
  for (const size_t bytes : {huge_page, 3 * megabyte + 100, 9 * megabyte}) {
    SCOPED_TRACE(bytes);
    auto* block = static_cast<unsigned char*>(zov::map_fresh_memory(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(on_huge_page_boundary(block));
    for (size_t at = 0; at < bytes; at += 4096)
      block[at] = static_cast<unsigned char>(at / 4096);
    block[bytes - 1] = 0xA5;
    for (size_t at = 0; at < bytes; at += 4096)
      ASSERT_EQ(block[at], static_cast<unsigned char>(at / 4096)) << at;
    EXPECT_EQ(block[bytes - 1], 0xA5);
    zov::unmap_fresh_memory(block, bytes);
  }
  EXPECT_EQ(zov::map_fresh_memory(0), nullptr);
  EXPECT_EQ(zov::map_fresh_memory(SIZE_MAX - 1), nullptr);
}

// Small blocks come from the heap at their size; large ones in whole huge pages, and one given
// back is taken again by the next block of about its size, its bytes as they were.
TEST(FreshMemory, ScratchBlocksAreKeptForTheNextOfTheirSize) {
  const zov::fresh_bytes small(1000);
  EXPECT_EQ(small.size(), 1000u);

  void* first = nullptr;
  {
    zov::fresh_bytes large(5 * megabyte);
    EXPECT_EQ(large.size(), 3 * huge_page);
    EXPECT_TRUE(on_huge_page_boundary(large.data()));
    std::memset(large.data(), 0x5A, large.size());
    first = large.data();
  }
  zov::fresh_bytes again(6 * megabyte - 1);
  EXPECT_EQ(again.data(), first);
  EXPECT_EQ(again.data()[again.size() - 1], 0x5A);

  zov::fresh_bytes moved = std::move(again);
  EXPECT_EQ(moved.data(), first);
  EXPECT_EQ(again.data(), nullptr);
  EXPECT_EQ(again.size(), 0u);

  EXPECT_THROW(zov::fresh_bytes(SIZE_MAX), std::bad_alloc);
}

// A block of a size no kept one fits gives the kept ones back: they served other work.
TEST(FreshMemory, ABlockOfAnotherSizeGivesTheKeptOnesBack) {
  { const zov::fresh_bytes block(8 * megabyte); }
  EXPECT_EQ(zov::kept_fresh_bytes(), 8 * megabyte);
  const zov::fresh_bytes other(10 * megabyte);
  EXPECT_EQ(zov::kept_fresh_bytes(), 0u);
  { const zov::fresh_bytes block(8 * megabyte); }
  zov::release_kept_fresh_bytes();
  EXPECT_EQ(zov::kept_fresh_bytes(), 0u);
}

// No more than 32 MB of blocks given back are kept, the ones given back last.
TEST(FreshMemory, AtMostThirtyTwoMegabytesAreKept) {
  std::vector<char*> given_back;
  {
    std::vector<zov::fresh_bytes> blocks;
    for (int i = 0; i < 10; ++i)
      blocks.emplace_back(4 * megabyte);
    for (zov::fresh_bytes& block : blocks) {
      given_back.push_back(block.data());
      block = zov::fresh_bytes(); // given back first to last
    }
  }
  EXPECT_EQ(zov::kept_fresh_bytes(), 32 * megabyte);
  const zov::fresh_bytes taken(4 * megabyte);
  EXPECT_NE(std::find(given_back.begin() + 2, given_back.end(), taken.data()), given_back.end());
  EXPECT_EQ(zov::kept_fresh_bytes(), 28 * megabyte);
}
