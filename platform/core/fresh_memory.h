#pragma once
// Large blocks of memory of their own, not cleared: from a huge page's size on they begin on a
// huge page's boundary and ask for huge pages where the system gives them on request. A fresh
// huge page costs the system far less to give than the 512 small pages it stands for, most of
// all on a virtual machine whose host gives the memory behind a page only on its first use. The
// end of a block that does not fill a huge page stays in small pages, so a block takes no more
// memory than its bytes.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace zov {

// The size of a huge page: a block of fresh memory from this size on begins on its boundary.
inline constexpr size_t huge_page_bytes = size_t{2} << 20;

// The system's page size (at least 4 KB).
size_t page_bytes();
// bytes rounded up to whole huge pages; 0 when that does not fit a size_t.
size_t whole_huge_pages(size_t bytes);

// Blocks given back, kept for the next request of the same size; a request none fits gives
// them all back (give_back(block, bytes)): they belonged to other work. Beyond most bytes,
// the blocks held longest go first (a take moves the last one held into its place).
class kept_blocks {
public:
  explicit kept_blocks(void (*give_back)(void*, size_t), size_t most = SIZE_MAX);
  kept_blocks(const kept_blocks&) = delete;
  kept_blocks& operator=(const kept_blocks&) = delete;

  // A kept block of exactly bytes, or null.
  void* take(size_t bytes);
  void keep(void* block, size_t bytes);
  void release_all();
  size_t bytes();

private:
  struct block_of {
    void* block;
    size_t bytes;
  };
  void release_locked();

  void (*m_give_back)(void*, size_t);
  size_t m_most;
  std::mutex m_mutex;
  std::vector<block_of> m_blocks;
  size_t m_bytes = 0;
};

// A mapping of bytes (> 0) of its own; null when it cannot be had.
void* map_fresh_memory(size_t bytes);
// Gives back what map_fresh_memory(bytes) gave.
void unmap_fresh_memory(void* block, size_t bytes);

// Bytes of the scratch blocks given back and kept.
size_t kept_fresh_bytes();
// Gives the kept scratch blocks back to the system.
void release_kept_fresh_bytes();

// A scratch block of at least the bytes asked for, which every use writes before it reads: from
// the C heap when small; from a huge page's size on mapped with map_fresh_memory in whole huge
// pages, and kept when given back (up to 32 MB of them) for the next block of that size, as
// the C heap keeps what it is given back; a block of a size none of them fits gives the kept
// ones back to the system. Throws std::bad_alloc when it cannot be had.
class fresh_bytes {
public:
  fresh_bytes() = default;
  explicit fresh_bytes(size_t bytes);
  fresh_bytes(fresh_bytes&& other) noexcept;
  fresh_bytes& operator=(fresh_bytes&& other) noexcept;
  fresh_bytes(const fresh_bytes&) = delete;
  fresh_bytes& operator=(const fresh_bytes&) = delete;
  ~fresh_bytes();

  char* data() const { return m_bytes; }
  size_t size() const { return m_size; } // at least the bytes asked for

private:
  void release() noexcept;

  char* m_bytes = nullptr;
  size_t m_size = 0; // from a huge page on: mapped
};

} // namespace zov
