/* Loaded into the compiler and the linker while the suite builds (cmake/build_speed.cmake):
 * asks for transparent huge pages on every anonymous mapping of 2 MiB or more they make. The
 * compiler's collector maps its memory in such blocks itself, where the C library's own switch
 * (GLIBC_TUNABLES=glibc.malloc.hugetlb=1) does not reach. With the system's setting "madvise",
 * a mapping gets huge pages only when asked; one fault then fills 2 MiB instead of 4 kB. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/types.h>

typedef void *(*map_function)(void *, size_t, int, int, int, off_t);

static void ask_for_huge_pages(void *start, size_t length, int flags) {
  if (start != MAP_FAILED && (flags & MAP_ANONYMOUS) && length >= ((size_t)2 << 20))
    madvise(start, length, MADV_HUGEPAGE);
}

void *mmap(void *address, size_t length, int protection, int flags, int file, off_t offset) {
  static map_function next;
  if (!next)
    next = (map_function)dlsym(RTLD_NEXT, "mmap");
  void *start = next(address, length, protection, flags, file, offset);
  ask_for_huge_pages(start, length, flags);
  return start;
}

void *mmap64(void *address, size_t length, int protection, int flags, int file, off_t offset) {
  return mmap(address, length, protection, flags, file, offset);
}
