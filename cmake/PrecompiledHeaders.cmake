# Precompiled headers: the headers nearly every file of ours includes (the
# standard library, glm, the engine core; GoogleTest and nlohmann-json for the
# test executables) are parsed once per build instead of once per file.
# Two small object libraries own the two precompiled headers and every target
# of ours reuses one of them, so a new source file, or a new target that calls
# kerbside_warnings, gets them without being listed anywhere.
#
# A file must still include what it uses: the build with
# -DKERBSIDE_PRECOMPILED_HEADERS=OFF compiles every file without them.

option(KERBSIDE_PRECOMPILED_HEADERS "Precompile the headers nearly every file includes" ON)

set(KERBSIDE_PCH_CORE
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  "${PROJECT_SOURCE_DIR}/platform/core/Runtime.h"
  "${PROJECT_SOURCE_DIR}/platform/core/GameObject.h"
  "${PROJECT_SOURCE_DIR}/platform/core/Log.h")
set(KERBSIDE_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)

# Called by kerbside_warnings for every target of ours.
function(kerbside_register_target target)
  set_property(GLOBAL APPEND PROPERTY KERBSIDE_TARGETS ${target})
endfunction()

function(kerbside_pch_owner name)
  set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Owns the precompiled header ${name}: compiled once, reused by every target of its kind.\n")
  endif()
  add_library(${name} OBJECT ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# Run once, at the end of the top-level CMakeLists.txt, after every target exists.
function(kerbside_precompile_headers)
  if(NOT KERBSIDE_PRECOMPILED_HEADERS)
    return()
  endif()
  kerbside_pch_owner(kerbside_pch_core ${KERBSIDE_PCH_CORE})
  target_link_libraries(kerbside_pch_core PRIVATE glm::glm)
  # GoogleTest's targets are found here too: the tests' folder finds its own,
  # which this (top-level) folder does not see.
  if(KERBSIDE_BUILD_TESTS)
    find_package(GTest QUIET)
  endif()
  if(TARGET GTest::gtest)
    kerbside_pch_owner(kerbside_pch_tests ${KERBSIDE_PCH_CORE} ${KERBSIDE_PCH_TESTS})
    target_link_libraries(kerbside_pch_tests PRIVATE glm::glm nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
    # Compiled as the test files that use it are (tests/CMakeLists.txt).
    target_compile_options(kerbside_pch_tests PRIVATE $<$<CONFIG:Release>:${KERBSIDE_TEST_OPTIMIZATION}>)
  endif()
  get_property(targets GLOBAL PROPERTY KERBSIDE_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    get_target_property(type ${target} TYPE)
    if(pic OR type STREQUAL "MODULE_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
      # Code for a shared object (the window module) needs a header compiled as such.
      if(NOT TARGET kerbside_pch_core_pic)
        kerbside_pch_owner(kerbside_pch_core_pic ${KERBSIDE_PCH_CORE})
        target_link_libraries(kerbside_pch_core_pic PRIVATE glm::glm)
        set_target_properties(kerbside_pch_core_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
      endif()
      target_precompile_headers(${target} REUSE_FROM kerbside_pch_core_pic)
    elseif(TARGET kerbside_pch_tests AND "GTest::gtest" IN_LIST libraries)
      target_precompile_headers(${target} REUSE_FROM kerbside_pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM kerbside_pch_core)
    endif()
  endforeach()
endfunction()
