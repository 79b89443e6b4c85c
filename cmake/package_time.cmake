# SPDX-License-Identifier: MIT
# Read by cpack before it makes the package: the release's time as the
# package's, where SOURCE_DATE_EPOCH names none (cmake/debian_package.cmake).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_FUNKCE_RELEASE_EPOCH})
endif()
