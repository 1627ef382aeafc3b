# zov_add_test(NAME SOURCES a.cpp ... LIBS x y ... [LABELS l ...])
# One GoogleTest executable per test file, registered with CTest.
# Tests labelled "tsan" are also run by the ThreadSanitizer pass of scripts/test.
function(zov_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE ZOV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             ZOV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             ZOV_GENERATED_ASSETS="${ZOV_GENERATED_ASSETS}")
  if(TARGET zov_layout_fixtures)
    add_dependencies(${name} zov_layout_fixtures)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(labels unit ${T_LABELS})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 300)
endfunction()

# zov_add_fuzzer(NAME SOURCES f.cpp ... LIBS x ...
#                (CORPUS dir | SEEDS list.txt [SEED_FORMAT hex|fields|proto]))
# The target defines LLVMFuzzerTestOneInput. It always builds a corpus runner that
# replays every seed file (a CTest test under the sanitizers of the build); with
# ZOV_BUILD_FUZZERS and clang it also builds the real libFuzzer binary NAME_fuzz,
# listed for scripts/fuzz in <build>/fuzzers/NAME (its path, then its corpus).
# SEEDS names a readable seed list that the build turns into the corpus
# directory NAME_seeds with tests/support/seeds_from_<format>.py (default hex),
# or, for protobuf messages in text format, with zov_proto_seeds
# (tests/support/ProtoSeeds.cpp).
function(zov_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;SEEDS;SEED_FORMAT" "SOURCES;LIBS" ${ARGN})
  if(F_SEEDS)
    if(NOT F_SEED_FORMAT)
      set(F_SEED_FORMAT hex)
    endif()
    set(F_CORPUS ${CMAKE_CURRENT_BINARY_DIR}/${name}_seeds)
    if(F_SEED_FORMAT STREQUAL "proto")
      set(writer $<TARGET_FILE:zov_proto_seeds>)
      set(writer_depends zov_proto_seeds)
    else()
      find_package(Python3 COMPONENTS Interpreter REQUIRED)
      set(script ${PROJECT_SOURCE_DIR}/tests/support/seeds_from_${F_SEED_FORMAT}.py)
      set(writer Python3::Interpreter ${script})
      set(writer_depends ${script})
    endif()
    add_custom_command(
      OUTPUT ${F_CORPUS}.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${F_CORPUS}
      COMMAND ${writer} ${F_SEEDS} ${F_CORPUS}
      COMMAND ${CMAKE_COMMAND} -E touch ${F_CORPUS}.stamp
      DEPENDS ${F_SEEDS} ${writer_depends}
      COMMENT "Writing the seed corpus of ${name}")
    add_custom_target(${name}_seeds DEPENDS ${F_CORPUS}.stamp)
  endif()
  add_executable(${name}_corpus ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/FuzzCorpusMain.cpp)
  target_link_libraries(${name}_corpus PRIVATE ${F_LIBS})
  target_include_directories(${name}_corpus PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name}_corpus COMMAND ${name}_corpus ${F_CORPUS})
  set_tests_properties(${name}_corpus PROPERTIES LABELS "unit;fuzz" TIMEOUT 300)
  if(F_SEEDS)
    add_dependencies(${name}_corpus ${name}_seeds)
  endif()
  if(ZOV_BUILD_FUZZERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name}_fuzz ${F_SOURCES})
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzz PRIVATE ${F_LIBS})
    target_include_directories(${name}_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(F_SEEDS)
      add_dependencies(${name}_fuzz ${name}_seeds)
    endif()
    # scripts/fuzz finds each fuzzer and its seeds here: the binary, then the corpus.
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers/${name}
         CONTENT "$<TARGET_FILE:${name}_fuzz>\n${F_CORPUS}\n")
  endif()
endfunction()
