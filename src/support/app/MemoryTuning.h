#pragma once

// Process-wide allocator settings of a long-running display.
class MemoryTuning {
 public:
  // Large blocks (decoded pictures, a few MB each) are mapped on their own and handed back
  // to the system when freed. glibc otherwise raises its mapping threshold after the first
  // such block is freed and serves the next ones from heaps that stay resident, so a
  // slideshow grew by a picture's size at every new slide. No-op on other C libraries.
  static void returnLargeBlocksToSystem();

  // Hands the pages of freed memory back to the system: what start-up and a new screen
  // parse, build and throw away stays resident otherwise, in the main heap and in every
  // thread's own. Takes a few milliseconds; call it when nothing else is going on. No-op
  // on other C libraries.
  static void releaseFreedMemory();

  // Blocks from this size up get a mapping of their own.
  static constexpr int largeBlockBytes = 1024 * 1024;
};
