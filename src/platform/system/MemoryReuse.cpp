#include "platform/system/MemoryReuse.h"

#include <cstdlib>  // defines __GLIBC__ where the GNU C library is the one in use

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // The largest block the C library lets its heap serve; a 1024 × 1024 picture is 4 MiB.
  constexpr int kLargestHeapBlock = 32 << 20;
  // Freed memory kept before any goes back: more than start-up frees at once.
  constexpr int kKeptFreeMemory = 256 << 20;
  return mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 1 &&
         mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory) == 1;
#else
  return false;
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
