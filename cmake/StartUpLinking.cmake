# Linking for a quick start: every run of the game and every test process
# pays the dynamic loader's work before main, most of it looking up symbols
# library by library.
#
# SQLite from its archive where there is one (Debian's libsqlite3-dev ships
# it, built position-independent): one shared library fewer to map, relocate
# and search for every symbol of the others (`kerbside --help` in 0.91 of the
# time, paired runs). The store keeps the same SQLite release either way.
find_library(KERBSIDE_SQLITE_ARCHIVE NAMES libsqlite3.a)
add_library(kerbside_sqlite INTERFACE)
if(KERBSIDE_SQLITE_ARCHIVE)
  target_include_directories(kerbside_sqlite SYSTEM INTERFACE ${SQLite3_INCLUDE_DIRS})
  target_link_libraries(kerbside_sqlite INTERFACE ${KERBSIDE_SQLITE_ARCHIVE} m ${CMAKE_DL_LIBS} Threads::Threads)
else()
  target_link_libraries(kerbside_sqlite INTERFACE SQLite::SQLite3)
endif()

# Relative relocations packed into a bitmap (DT_RELR, binutils 2.38 and
# glibc 2.36 on): a smaller table for the loader to read and apply.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" KERBSIDE_LINKER_PACKS_RELOCATIONS)
if(KERBSIDE_LINKER_PACKS_RELOCATIONS)
  add_link_options("LINKER:-z,pack-relative-relocs")
endif()
