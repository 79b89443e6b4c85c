# The Debian package of what `cmake --install` lays out, under /usr:
# `cpack -G DEB` in a build folder. Its dependencies on libraries are
# worked out by dpkg-shlibdeps from the programs themselves.
set(CPACK_PACKAGE_NAME funkce)
set(CPACK_PACKAGE_CONTACT "Funkce developers <funkce@funkce.cz>"
  CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "exact calculator of square, square root and natural logarithm")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Funkce works on one number at a time: choose a function, type a number and
press Enter, and the result replaces the number. Its arithmetic is that of
80-bit extended precision; numbers are read and written with the decimal
separator of the locale.

The command funkce-eval runs the same evaluations for scripts.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt opens windows on a Wayland compositor with its Wayland plugin; without
# it, through the compositor's X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
