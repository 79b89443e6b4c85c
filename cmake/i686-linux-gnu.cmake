# SPDX-License-Identifier: MIT
# 32-bit x86, run under qemu-i386 (not every x86-64 kernel runs 32-bit programs).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(FUNKCE_CROSS_TRIPLET i686-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
