#include "support/app/MemoryTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void MemoryTuning::returnLargeBlocksToSystem() {
#if defined(__GLIBC__)
  // A fixed threshold also turns off glibc's dynamic raising of it.
  mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

void MemoryTuning::releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
