#include "platform/core/fresh_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace zov {
namespace {

constexpr size_t huge_page = huge_page_bytes;

// The mappings of scratch blocks given back, kept for the next block of the same size: a reader
// takes the same buffers load after load, and a kept mapping has its pages already (the C
// heap keeps what it is given back in the same way).
kept_blocks& kept() {
  static auto* const mappings = new kept_blocks(unmap_fresh_memory, size_t{32} << 20); // never destroyed
  return *mappings;
}

} // namespace

kept_blocks::kept_blocks(void (*give_back)(void*, size_t), size_t most) : m_give_back(give_back), m_most(most) {}

void* kept_blocks::take(size_t bytes) {
  const std::lock_guard lock(m_mutex);
  for (block_of& kept : m_blocks)
    if (kept.bytes == bytes) {
      void* block = kept.block;
      m_bytes -= bytes;
      kept = m_blocks.back(); // a record's thousands of channels each take one
      m_blocks.pop_back();
      return block;
    }
  release_locked();
  return nullptr;
}

void kept_blocks::keep(void* block, size_t bytes) {
  const std::lock_guard lock(m_mutex);
  try {
    m_blocks.push_back({block, bytes});
    m_bytes += bytes;
  } catch (const std::bad_alloc&) {
    m_give_back(block, bytes);
  }
  while (m_bytes > m_most) {
    m_give_back(m_blocks.front().block, m_blocks.front().bytes);
    m_bytes -= m_blocks.front().bytes;
    m_blocks.erase(m_blocks.begin());
  }
}

void kept_blocks::release_all() {
  const std::lock_guard lock(m_mutex);
  release_locked();
}

size_t kept_blocks::bytes() {
  const std::lock_guard lock(m_mutex);
  return m_bytes;
}

void kept_blocks::release_locked() {
  for (const block_of& b : m_blocks)
    m_give_back(b.block, b.bytes);
  m_blocks.clear();
  m_bytes = 0;
}

size_t page_bytes() {
  static const auto size = static_cast<size_t>(std::max(4096L, ::sysconf(_SC_PAGESIZE)));
  return size;
}

size_t whole_huge_pages(size_t bytes) {
  return bytes <= SIZE_MAX - huge_page ? (bytes + huge_page - 1) / huge_page * huge_page : 0;
}

void* map_fresh_memory(size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX - huge_page)
    return nullptr;
  const size_t mapped = bytes >= huge_page ? bytes + huge_page : bytes;
  void* area = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (area == MAP_FAILED)
    return nullptr;
  if (mapped == bytes)
    return area;
  // Mapped a huge page larger: the slack before the boundary and after the block handed back.
  char* const begin = static_cast<char*>(area);
  const auto address = reinterpret_cast<uintptr_t>(begin);
  char* const aligned = begin + (huge_page - address % huge_page) % huge_page;
  if (aligned > begin)
    ::munmap(begin, static_cast<size_t>(aligned - begin));
  char* const end = aligned + (bytes + page_bytes() - 1) / page_bytes() * page_bytes();
  if (begin + mapped > end)
    ::munmap(end, static_cast<size_t>(begin + mapped - end));
#if defined(MADV_HUGEPAGE)
  ::madvise(aligned, bytes / huge_page * huge_page, MADV_HUGEPAGE); // a hint: refused, small pages serve
#endif
  return aligned;
}

void unmap_fresh_memory(void* block, size_t bytes) {
  if (block)
    ::munmap(block, bytes);
}

size_t kept_fresh_bytes() { return kept().bytes(); }

void release_kept_fresh_bytes() { kept().release_all(); }

fresh_bytes::fresh_bytes(size_t bytes) {
  if (bytes > SIZE_MAX / 2)
    throw std::bad_alloc();
  if (bytes >= huge_page) {
    // Whole huge pages, so that a kept mapping fits the next block of about its size.
    m_size = whole_huge_pages(bytes);
    m_bytes = static_cast<char*>(kept().take(m_size));
    if (!m_bytes)
      m_bytes = static_cast<char*>(map_fresh_memory(m_size));
  } else {
    m_size = bytes;
    m_bytes = static_cast<char*>(std::malloc(std::max<size_t>(bytes, 1)));
  }
  if (!m_bytes)
    throw std::bad_alloc();
}

fresh_bytes::fresh_bytes(fresh_bytes&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

fresh_bytes& fresh_bytes::operator=(fresh_bytes&& other) noexcept {
  if (this != &other) {
    release();
    m_bytes = std::exchange(other.m_bytes, nullptr);
    m_size = std::exchange(other.m_size, 0);
  }
  return *this;
}

fresh_bytes::~fresh_bytes() { release(); }

void fresh_bytes::release() noexcept {
  if (m_size >= huge_page) // mapped
    kept().keep(m_bytes, m_size);
  else
    std::free(m_bytes);
  m_bytes = nullptr;
  m_size = 0;
}

} // namespace zov
