# Build options shared by every target.
option(ZOV_BUILD_TESTS "Build the unit and integration tests" ON)
option(ZOV_BUILD_BENCH "Build the Google Benchmark binaries" OFF)
option(ZOV_BUILD_FUZZERS "Build libFuzzer targets (needs clang)" OFF)
set(ZOV_SANITIZE "" CACHE STRING "Sanitizers: empty, 'address;undefined' or 'thread'")
option(ZOV_SHARED_LIBS "Build the project's static libraries as shared ones (test builds)" OFF)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

add_compile_options(-Wall -Wextra)

if(ZOV_SANITIZE)
  set(_zov_san_flags "")
  foreach(s IN LISTS ZOV_SANITIZE)
    list(APPEND _zov_san_flags -fsanitize=${s})
  endforeach()
  # O1 keeps sanitized tests quick without hiding anything the sanitizers see;
  # g1 keeps the line tables their reports need and leaves the rest of the
  # debug information out, which would otherwise fill the disk.
  add_compile_options(${_zov_san_flags} -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(${_zov_san_flags})
endif()

# In a fuzzing build every library carries coverage instrumentation, so the
# fuzzers can find new paths inside the code they feed, not only in their own
# source; the fuzzer runtime itself is linked only into the *_fuzz binaries.
if(ZOV_BUILD_FUZZERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The generated schema libraries are shared and register their types when they
# load; a linker that drops unreferenced shared libraries (--as-needed) would
# lose them. This link feature keeps such a library on the executable's list.
set(CMAKE_LINK_LIBRARY_USING_ZOV_KEEP_LOADED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_ZOV_KEEP_LOADED_SUPPORTED TRUE)

# A sanitized test build links some 250 test programs, and each would carry its
# own copy of every library it links (up to 200 MB apiece). Built shared, the
# code exists once; the archives linked whole register the same way when their
# shared library loads. The shipped build keeps its static libraries.
if(ZOV_SHARED_LIBS)
  function(add_library name)
    if(ARGC GREATER 1 AND ARGV1 STREQUAL "STATIC")
      list(SUBLIST ARGV 2 -1 _zov_sources)
      _add_library(${name} SHARED ${_zov_sources})
    else()
      _add_library(${ARGV})
    endif()
  endfunction()
endif()
