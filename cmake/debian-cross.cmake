# SPDX-License-Identifier: MIT
# Shared part of the cross toolchain files: Debian's cross compiler for
# FUNKCE_CROSS_TRIPLET, the target's libraries from its multiarch packages
# (libgtest-dev:ARCH and the like, under /usr/lib/CMAKE_LIBRARY_ARCHITECTURE),
# and the programs built run under CMAKE_CROSSCOMPILING_EMULATOR, which CTest
# and test discovery use. The emulator finds the target's dynamic loader where
# the multiarch libc6:ARCH package puts it, so it needs no library prefix.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${FUNKCE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${FUNKCE_CROSS_TRIPLET}-g++)

# Host and target share the root; the target's libraries differ by their
# multiarch folder only. Programs are the host's, libraries, headers and
# package files never.
set(CMAKE_FIND_ROOT_PATH /usr/${FUNKCE_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the target's package files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig)
