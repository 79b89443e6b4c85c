# SPDX-License-Identifier: MIT
# Compiled and linked as Debian builds its packages: with the hardening
# flags of dpkg-buildflags (format checks, _FORTIFY_SOURCE, the stack
# protector, read-only relocations, and immediate binding: see below). The
# build type still chooses the optimisation and the debug information, so
# those are taken out of the flags. Position-independent executables are
# asked of the compiler directly (Debian's compiler makes them anyway).
option(FUNKCE_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

# Where there is no dpkg-buildflags (not a Debian system) the flags are
# those of the build type alone.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(FUNKCE_HARDENING AND DPKG_BUILDFLAGS)
  # Immediate binding ("bindnow", -z now) resolves the window's calls into
  # shared libraries before it starts, so that the whole table of
  # relocations is made read-only; Debian's Qt libraries are bound so
  # already. What it costs at start was measured, and is less than one start
  # differs from the next (docs/development.md, "Hardening").
  set(features "hardening=+all")
  # _FORTIFY_SOURCE needs optimisation; and the sanitizers check the calls
  # it checks, from their own wrappers, which its wrappers would bypass.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  if(build_type STREQUAL "DEBUG" OR FUNKCE_SANITIZE OR FUNKCE_FUZZ)
    string(APPEND features ",-fortify")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${features}
        "DEB_${kind}_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(FUNKCE_HARDENING_${kind} ${flags})
  endforeach()
  # -fcf-protection is the x86 compilers' alone; a cross compiler for
  # another processor would reject it (dpkg-buildflags answers for this one).
  if(CMAKE_CROSSCOMPILING)
    list(FILTER FUNKCE_HARDENING_CXXFLAGS EXCLUDE REGEX "^-fcf-protection|^-mbranch-protection")
  endif()
  add_compile_options(${FUNKCE_HARDENING_CPPFLAGS} ${FUNKCE_HARDENING_CXXFLAGS})
  add_link_options(${FUNKCE_HARDENING_LDFLAGS})
  list(JOIN FUNKCE_HARDENING_CPPFLAGS " " cppflags)
  list(JOIN FUNKCE_HARDENING_CXXFLAGS " " cxxflags)
  list(JOIN FUNKCE_HARDENING_LDFLAGS " " ldflags)
  message(STATUS "Hardening: compiling with ${cppflags} ${cxxflags}; linking with ${ldflags}")
endif()
