# Checked builds. QUENNET_SANITIZE=address instruments with AddressSanitizer (leak checking included)
# and UndefinedBehaviorSanitizer, =thread with ThreadSanitizer; QUENNET_FUZZ adds the coverage that
# libFuzzer steers by and builds the targets under fuzz/. All three want clang.
set(QUENNET_SANITIZE "" CACHE STRING "Checked build: address (ASan, UBSan, LSan) or thread (TSan)")
set_property(CACHE QUENNET_SANITIZE PROPERTY STRINGS "" address thread)
option(QUENNET_FUZZ "Build the libFuzzer targets under fuzz/ (clang)" OFF)

if(QUENNET_SANITIZE STREQUAL "address")
  set(QUENNET_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(QUENNET_SANITIZE STREQUAL "thread")
  set(QUENNET_SANITIZER_FLAGS -fsanitize=thread)
elseif(NOT QUENNET_SANITIZE STREQUAL "")
  message(FATAL_ERROR "QUENNET_SANITIZE must be address, thread or empty, not '${QUENNET_SANITIZE}'")
endif()

if(QUENNET_SANITIZER_FLAGS)
  # Line tables keep reports readable at a fraction of full debug information's build time.
  add_compile_options(${QUENNET_SANITIZER_FLAGS} -fno-omit-frame-pointer -gline-tables-only)
  add_link_options(${QUENNET_SANITIZER_FLAGS})
endif()
if(QUENNET_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUENNET_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
