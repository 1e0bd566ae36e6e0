# Unity builds: every target of ours compiles its files in batches of
# KERBSIDE_UNITY_BATCH, one translation unit per batch, made by CMake from the
# target's source list. Most of a file's compile time goes on what it shares
# with its neighbours (the engine's templates and inline functions, the
# standard library's instantiations, their optimisation), which a batch does
# once: 16 files of level/ took 11.2 s one by one and 4.7 s in two batches.
#
# Files of one batch share a translation unit, so names at file scope
# (anonymous namespaces, `static`) must differ across a target: a clash is a
# compile error naming both files, mended by renaming (`kFuelPanel`,
# `showMenuPanel`). Batches follow the source lists, so a new file can bring
# two old ones together: -DKERBSIDE_UNITY_BATCH=0 compiles each target as one
# batch and shows every clash at once; -DKERBSIDE_UNITY_BUILD=OFF compiles
# file by file. A file whose macros must not reach the others (a third-party
# library's implementation) sets SKIP_UNITY_BUILD_INCLUSION; CMake itself keeps
# out a file with definitions or options of its own.
#
# The test executables have their own switch (KERBSIDE_UNITY_TESTS,
# tests/CMakeLists.txt) and the same batch size.

option(KERBSIDE_UNITY_BUILD "Compile the libraries and programs in batches of files" ON)
set(KERBSIDE_UNITY_BATCH 8 CACHE STRING "Files per unity batch (0: a whole target in one)")

if(KERBSIDE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KERBSIDE_UNITY_BATCH})
endif()
