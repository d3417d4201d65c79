#include "viewer/core/sample_array.h"

#include <sys/mman.h>

namespace viewer {
namespace {

// Arrays from this size on are mapped on their own.
constexpr size_t mapped_from = size_t{4} << 20;

} // namespace

void* zeroed_storage(size_t bytes) {
  if (bytes < mapped_from)
    return std::calloc(bytes, 1);
  void* storage = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (storage == MAP_FAILED)
    return nullptr;
  ::madvise(storage, bytes, MADV_HUGEPAGE);
  return storage;
}

void release_zeroed_storage(void* storage, size_t bytes) {
  if (!storage)
    return;
  if (bytes < mapped_from)
    std::free(storage);
  else
    ::munmap(storage, bytes);
}

} // namespace viewer
