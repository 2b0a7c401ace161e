# Sanitizer builds, each in a build folder of its own (they cannot share objects with a plain
# build): every target of the project, its tests and its tools are instrumented; Qt and the
# other libraries are not.
option(GD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GD_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

if(GD_SANITIZE AND GD_SANITIZE_THREAD)
  message(FATAL_ERROR "GD_SANITIZE and GD_SANITIZE_THREAD exclude each other: use two build folders")
endif()
if((GD_SANITIZE OR GD_SANITIZE_THREAD) AND MSVC)
  message(FATAL_ERROR "The sanitizer options are for GCC and clang")
endif()

if(GD_SANITIZE)
  # Undefined behaviour stops the program, as a memory fault does, so a test cannot pass over it.
  set(GD_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # Qt and the system libraries keep what they allocate for the life of the process; only the
  # memory faults and the undefined behaviour are failures here.
  set(GD_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
elseif(GD_SANITIZE_THREAD)
  set(GD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  # The tests start processes from a program with threads; the children exec at once.
  set(GD_SANITIZER_ENVIRONMENT
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan-suppressions.txt")
endif()

if(GD_SANITIZER_FLAGS)
  add_compile_options(${GD_SANITIZER_FLAGS})
  add_link_options(${GD_SANITIZER_FLAGS})
endif()

# A libFuzzer build: every object is instrumented for the fuzzer's coverage; the fuzz targets
# link libFuzzer's own main (tools/fuzz). With GD_SANITIZE it also finds memory faults.
if(GD_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
    message(FATAL_ERROR "GD_BUILD_FUZZ needs clang 15 or newer (CXX=clang++-15): clang 14 cannot compile "
                        "std::source_location with libstdc++ 12")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
