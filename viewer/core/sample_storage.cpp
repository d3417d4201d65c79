#include "viewer/core/sample_array.h"

#include "platform/core/fresh_memory.h"
#include "platform/core/usable_cores.h"


#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <list>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace viewer {
namespace {

// Blocks from this size on are mapped on their own (a channel of 40,000 doubles is), so that
// a reserved record of doubles can have their pages given all at once (measured: a 16 + 32 x
// 40,000 text record's first import took about a twentieth less CPU time than from the heap).
constexpr size_t mapped_from = size_t{256} << 10;

// The stretch the populating threads share a block by: each takes whole ones.
constexpr size_t populated_stretch = size_t{2} << 20;
constexpr size_t max_populating_threads = 4;

// Has the system give the pages of [begin, begin + bytes) now; the first write to them would
// otherwise. The system is asked for whole pages: it gives them and changes no byte, so a
// block that shares its first or last page with another is safe.
void populate_range(char* begin, size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  const size_t page_mask = zov::page_bytes() - 1;
  const auto first = reinterpret_cast<uintptr_t>(begin) & ~uintptr_t{page_mask};
  const auto end = (reinterpret_cast<uintptr_t>(begin) + bytes + page_mask) & ~uintptr_t{page_mask};
  if (bytes == 0 || ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0)
    return;
#endif
  const size_t page = zov::page_bytes();
  for (size_t offset = 0; offset < bytes; offset += page)
    reinterpret_cast<volatile char*>(begin)[offset] = 0; // fresh pages hold zeros already
}

// Whether bytes fit well within the memory that is free now: a block larger than that (a
// damaged record's declared count, say) keeps getting its pages one by one as it is written.
bool fits_free_memory(size_t bytes) {
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long page = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && page > 0 && bytes <= static_cast<size_t>(pages) / 4 * static_cast<size_t>(page);
}

// The system clears every fresh page before it is first written; for hundreds of megabytes of
// samples that clearing costs more than the load itself. Several cores share it here, before
// the loader writes the block from a single thread.
void populate_in_parallel(void* storage, size_t bytes) {
  if (!fits_free_memory(bytes))
    return;
  char* begin = static_cast<char*>(storage);
  const size_t stretches = (bytes + populated_stretch - 1) / populated_stretch;
  const size_t parts = std::min({zov::usable_cores(), max_populating_threads, stretches});
  const size_t part = (bytes / parts + populated_stretch - 1) / populated_stretch * populated_stretch;
  std::vector<std::thread> helpers;
  helpers.reserve(parts);
  size_t offset = part;
  try {
    for (; offset < bytes; offset += part)
      helpers.emplace_back(populate_range, begin + offset, std::min(part, bytes - offset));
  } catch (const std::system_error&) { // no thread to be had: this one does the rest
    populate_range(begin + offset, bytes - offset);
  }
  populate_range(begin, std::min(part, bytes));
  for (std::thread& helper : helpers)
    helper.join();
}

// Fresh blocks whose pages are to be had later, all together (defer_sample_population).
class deferred_blocks {
public:
  // Takes the block when population is deferred now; its first bytes are to get their pages.
  bool defer(void* storage, size_t bytes) {
    const std::lock_guard lock(m_mutex);
    if (!m_deferring)
      return false;
    try {
      m_blocks.push_back({storage, bytes});
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  void forget(void* storage) {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_blocks, [&](const block& b) { return b.storage == storage; });
  }
  void start() {
    const std::lock_guard lock(m_mutex);
    m_deferring = true;
  }
  // Ends the deferring; the blocks deferred until now.
  std::vector<std::pair<void*, size_t>> finish() {
    const std::lock_guard lock(m_mutex);
    m_deferring = false;
    std::vector<std::pair<void*, size_t>> taken;
    for (const block& b : m_blocks)
      taken.emplace_back(b.storage, b.bytes);
    m_blocks.clear();
    return taken;
  }

private:
  struct block {
    void* storage;
    size_t bytes;
  };
  std::mutex m_mutex;
  bool m_deferring = false;
  std::vector<block> m_blocks;
};

deferred_blocks& deferred() {
  static auto* const blocks = new deferred_blocks;
  return *blocks;
}

// The fresh blocks of a record, one after the other in one mapping sized for the whole record
// in huge pages: a 16 + 32 x 40,000 record's 48 blocks then take two huge pages instead of
// some 800 small ones, each a fault that a virtual machine's system serves slowly (measured:
// the first import of such a record of 16-bit counts took 10.5 ms of CPU time instead of 19).
// Open while a record's channels are made; the mapping is given back with the last block
// carved from it.
class record_regions {
public:
  // Fresh blocks from now until close() come from one mapping of about bytes in blocks pieces,
  // mapped at the first of them (by then kept blocks have been taken or freed).
  void open(uint64_t bytes, size_t blocks) {
    const std::lock_guard lock(m_mutex);
    close_locked();
    const uint64_t allowance = uint64_t{blocks} * zov::page_bytes(); // aligning each block
    m_planned = bytes <= SIZE_MAX - allowance ? static_cast<size_t>(bytes + allowance) : 0;
  }
  void close() {
    const std::lock_guard lock(m_mutex);
    close_locked();
  }
  // A block of the record taken from the kept ones: the mapping need not hold it.
  void taken_elsewhere(size_t bytes) {
    const std::lock_guard lock(m_mutex);
    m_planned -= std::min(m_planned, bytes);
  }
  // bytes from the open mapping; null when there is none or it is full, and for a block of a
  // huge page or more, which is mapped on its own: its huge pages hold no other block's bytes,
  // so the summary levels at its end, not all of them written when a record is shown, take
  // memory only once they are.
  void* carve(size_t bytes) {
    const std::lock_guard lock(m_mutex);
    if (bytes >= zov::huge_page_bytes)
      return nullptr;
    if (!m_open && m_planned >= region_from)
      map_locked();
    if (!m_open)
      return nullptr;
    const size_t align = bytes >= sample_colour_from ? zov::page_bytes() : size_t{64};
    const size_t at = (m_open->used + align - 1) / align * align;
    if (at > m_open->bytes || bytes > m_open->bytes - at)
      return nullptr;
    m_open->used = at + bytes;
    ++m_open->live;
    return m_open->base + at;
  }
  // Gives back a block carved here; false for a block that was not.
  bool give_back(void* block) {
    const std::lock_guard lock(m_mutex);
    const auto* at = static_cast<const char*>(block);
    const auto found = std::find_if(m_regions.begin(), m_regions.end(),
                                    [&](const region& r) { return at >= r.base && at < r.base + r.bytes; });
    if (found == m_regions.end())
      return false;
    if (--found->live == 0 && &*found != m_open) {
      zov::unmap_fresh_memory(found->base, found->bytes);
      m_regions.erase(found);
    }
    return true;
  }

private:
  // A record smaller than this keeps blocks of its own: its mapping would take a whole huge page.
  static constexpr size_t region_from = size_t{1} << 20;

  struct region {
    char* base;
    size_t bytes;
    size_t used = 0;
    size_t live = 0; // blocks carved and not given back
  };

  void map_locked() {
    const size_t bytes = zov::whole_huge_pages(m_planned);
    m_planned = 0; // one try
    if (bytes == 0 || !fits_free_memory(bytes))
      return;
    if (void* base = zov::map_fresh_memory(bytes)) {
      try {
        m_regions.push_back({static_cast<char*>(base), bytes});
        m_open = &m_regions.back();
      } catch (const std::bad_alloc&) {
        zov::unmap_fresh_memory(base, bytes);
      }
    }
  }
  void close_locked() {
    if (m_open && m_open->live == 0) {
      zov::unmap_fresh_memory(m_open->base, m_open->bytes);
      m_regions.pop_back();
    }
    m_open = nullptr;
    m_planned = 0;
  }

  std::mutex m_mutex;
  std::list<region> m_regions; // the open one last
  region* m_open = nullptr;
  size_t m_planned = 0;
};

record_regions& regions() {
  static auto* const regions = new record_regions; // never destroyed, as the kept blocks
  return *regions;
}

void* fresh_storage(size_t bytes, size_t populated) {
  void* storage = regions().carve(bytes);
  if (!storage && bytes < mapped_from)
    return std::malloc(bytes);
  if (!storage)
    storage = zov::map_fresh_memory(bytes);
  if (!storage)
    return nullptr;
  if (!deferred().defer(storage, std::min(populated, bytes)))
    populate_in_parallel(storage, bytes);
  return storage;
}

void free_storage(void* storage, size_t bytes) {
  deferred().forget(storage);
  if (regions().give_back(storage))
    return;
  if (bytes < mapped_from)
    std::free(storage);
  else
    zov::unmap_fresh_memory(storage, bytes);
}

// The blocks of the record closed last, until the next load has taken what fits it. Never
// destroyed: a chart model destroyed late in the program's end still gives its blocks back.
zov::kept_blocks& kept() {
  static auto* const blocks = new zov::kept_blocks(free_storage);
  return *blocks;
}

// The number after label in a small system file (its first number for an empty label); false
// when there is none.
bool number_in_file(const char* path, std::string_view after, uint64_t& value) {
  std::FILE* file = std::fopen(path, "re");
  if (!file)
    return false;
  char text[4096];
  const size_t got = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  const std::string_view content(text, got);
  const size_t label = after.empty() ? 0 : content.find(after);
  if (label == std::string_view::npos)
    return false;
  size_t at = label + after.size();
  while (at < content.size() && (content[at] == ' ' || content[at] == '\t'))
    ++at;
  return std::from_chars(content.data() + at, content.data() + content.size(), value).ec == std::errc();
}

// What the system can give without swapping: its available memory, within what the control
// group the process runs in may still take and the process's limit of address space.
uint64_t system_available_memory() {
  uint64_t kilobytes = 0;
  uint64_t available = number_in_file("/proc/meminfo", "MemAvailable:", kilobytes)
                           ? kilobytes * 1024
                           : static_cast<uint64_t>(std::max(0L, ::sysconf(_SC_AVPHYS_PAGES))) *
                                 static_cast<uint64_t>(std::max(0L, ::sysconf(_SC_PAGESIZE)));
  uint64_t limit = 0, current = 0;
  if (number_in_file("/sys/fs/cgroup/memory.max", "", limit) &&
      number_in_file("/sys/fs/cgroup/memory.current", "", current))
    available = std::min(available, limit > current ? limit - current : 0);
  // The process's own limit of address space, which every block counts against.
  rlimit space{};
  uint64_t mapped_kilobytes = 0;
  if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY &&
      number_in_file("/proc/self/status", "VmSize:", mapped_kilobytes)) {
    const uint64_t mapped = mapped_kilobytes * 1024;
    available = std::min<uint64_t>(available, space.rlim_cur > mapped ? space.rlim_cur - mapped : 0);
  }
  return available;
}

} // namespace

uint64_t available_sample_memory() {
  return system_available_memory() + kept_sample_storage_bytes();
}

void defer_sample_population(uint64_t bytes, size_t blocks) {
  deferred().start();
  regions().open(bytes, blocks);
}

bool populate_deferred_sample_storage() {
  regions().close();
  const std::vector<std::pair<void*, size_t>> blocks = deferred().finish();
  size_t bytes = 0;
  for (const auto& block : blocks)
    bytes += block.second;
  if (blocks.empty() || !fits_free_memory(bytes))
    return !blocks.empty();
  // Whole blocks to each helper: block i to helper i % helpers.
  const size_t helpers = std::min({zov::usable_cores(), max_populating_threads, blocks.size()});
  const auto populate_share = [&](size_t first) {
    for (size_t i = first; i < blocks.size(); i += helpers)
      populate_range(static_cast<char*>(blocks[i].first), blocks[i].second);
  };
  std::vector<std::thread> threads;
  size_t share = 1;
  try {
    for (; share < helpers; ++share)
      threads.emplace_back(populate_share, share);
  } catch (const std::system_error&) { // no thread to be had: this one takes the shares left
    for (; share < helpers; ++share)
      populate_share(share);
  }
  populate_share(0);
  for (std::thread& thread : threads)
    thread.join();
  return true;
}

bool end_deferred_sample_population() {
  regions().close();
  return !deferred().finish().empty();
}

void* take_sample_storage(size_t bytes, size_t populated) {
  if (void* storage = kept().take(bytes)) {
    regions().taken_elsewhere(bytes);
    return storage;
  }
  return fresh_storage(bytes, populated);
}

void give_back_sample_storage(void* storage, size_t bytes) {
  if (!storage)
    return;
  kept().keep(storage, bytes);
}

void release_kept_sample_storage() { kept().release_all(); }

size_t kept_sample_storage_bytes() { return kept().bytes(); }

size_t next_sample_colour() {
  static std::atomic<size_t> colour{0};
  return colour.fetch_add(1, std::memory_order_relaxed) % 64 * 64;
}

} // namespace viewer
