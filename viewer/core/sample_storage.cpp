#include "viewer/core/sample_array.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <sys/mman.h>

namespace viewer {
namespace {

// Blocks from this size on are mapped on their own.
constexpr size_t mapped_from = size_t{4} << 20;

void* fresh_storage(size_t bytes) {
  if (bytes < mapped_from)
    return std::malloc(bytes);
  void* storage = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (storage == MAP_FAILED)
    return nullptr;
  ::madvise(storage, bytes, MADV_HUGEPAGE);
  return storage;
}

void free_storage(void* storage, size_t bytes) {
  if (bytes < mapped_from)
    std::free(storage);
  else
    ::munmap(storage, bytes);
}

// The blocks of the record closed last, until the next load has taken what fits it.
class kept_blocks {
public:
  void* take(size_t bytes) {
    const std::lock_guard lock(m_mutex);
    for (auto block = m_blocks.begin(); block != m_blocks.end(); ++block) {
      if (block->bytes != bytes)
        continue;
      void* storage = block->storage;
      m_bytes -= bytes;
      *block = m_blocks.back();
      m_blocks.pop_back();
      return storage;
    }
    release_locked();
    return nullptr;
  }

  void keep(void* storage, size_t bytes) {
    const std::lock_guard lock(m_mutex);
    try {
      m_blocks.push_back({storage, bytes});
      m_bytes += bytes;
    } catch (const std::bad_alloc&) {
      free_storage(storage, bytes);
    }
  }

  void release_all() {
    const std::lock_guard lock(m_mutex);
    release_locked();
  }

  size_t bytes() {
    const std::lock_guard lock(m_mutex);
    return m_bytes;
  }

private:
  struct block {
    void* storage;
    size_t bytes;
  };

  void release_locked() {
    for (const block& b : m_blocks)
      free_storage(b.storage, b.bytes);
    m_blocks.clear();
    m_bytes = 0;
  }

  std::mutex m_mutex;
  std::vector<block> m_blocks;
  size_t m_bytes = 0;
};

// Never destroyed: a chart model destroyed late in the program's end still gives its blocks back.
kept_blocks& kept() {
  static kept_blocks* const blocks = new kept_blocks;
  return *blocks;
}

} // namespace

void* take_sample_storage(size_t bytes) {
  if (void* storage = kept().take(bytes))
    return storage;
  return fresh_storage(bytes);
}

void give_back_sample_storage(void* storage, size_t bytes) {
  if (storage)
    kept().keep(storage, bytes);
}

void release_kept_sample_storage() { kept().release_all(); }

size_t kept_sample_storage_bytes() { return kept().bytes(); }

size_t next_sample_colour() {
  static std::atomic<size_t> colour{0};
  return colour.fetch_add(1, std::memory_order_relaxed) % 64 * 64;
}

} // namespace viewer
