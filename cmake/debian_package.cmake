# SPDX-License-Identifier: MIT
# The Debian package of what `cmake --install` lays out, under /usr:
# `cpack -G DEB` in a build folder. Its dependencies on libraries are
# worked out by dpkg-shlibdeps from the programs themselves. Version,
# maintainer and homepage come from project() and cmake/distribution.cmake.
#
# lintian reports nothing on the package built so. Where it would:
# - the maintainer is a role with its address rather than a person, as
#   Debian allows for a team;
# - the Debian changelog and the copyright file are made from NEWS.md and
#   LICENSE (cmake/package_documents.cmake), and the package's version has
#   no Debian revision: the project itself makes the package, which is
#   therefore a native one, whose changelog is changelog.gz;
# - the programs are built with dpkg-buildflags' hardening flags
#   (cmake/hardening.cmake) and stripped by CPack, and of .comment and
#   .note as dh_strip does (binary-has-unneeded-section).
set(CPACK_PACKAGE_NAME funkce)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FUNKCE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "exact calculator of square, square root and natural logarithm")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Funkce works on one number at a time: choose a function, type a number and
press Enter, and the result replaces the number. Its arithmetic is that of
80-bit extended precision; numbers are read and written with the decimal
separator of the locale.

The command funkce-eval runs the same evaluations for scripts.")
# Calculators belong to "math"; an ordinary application is "optional".
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(FUNKCE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FUNKCE_HOMEPAGE})
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt opens windows on a Wayland compositor with its Wayland plugin; without
# it, through the compositor's X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_STRIP_PROGRAM "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_package_programs.cmake)
# Folders as Debian's policy has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A reproducible package: the times in it are those of the release (its date
# in NEWS.md, at midnight UTC) unless SOURCE_DATE_EPOCH, when cpack runs,
# names another; the same sources then give the same package, byte for byte
# (./dev test builds it twice to check).
execute_process(COMMAND date -u -d "${FUNKCE_RELEASE_DATE}" +%s
  OUTPUT_VARIABLE CPACK_FUNKCE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_time.cmake)
include(CPack)
