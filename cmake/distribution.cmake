# SPDX-License-Identifier: MIT
# What a distributor sets to publish the program under their own name: the
# desktop's ID for the application, the package's maintainer, the homepage
# and where the screenshot is published. The defaults claim no real domain
# (example.org is reserved for examples) and leave out what AppStream lets
# go without (the screenshot; since AppStream 1.0, not the homepage); with
# them the package and its metadata still validate.
set(FUNKCE_APP_ID "org.example.Funkce" CACHE STRING
  "Reverse-DNS ID of the application: names its menu entry, icon and metainfo")
set(FUNKCE_MAINTAINER "Funkce maintainers <funkce@example.org>" CACHE STRING
  "The package's maintainer: a role, with its mail address")
set(FUNKCE_HOMEPAGE "https://funkce.example.org/" CACHE STRING "The project's homepage (https://...)")
set(FUNKCE_SCREENSHOT_URL "" CACHE STRING
  "Where resources/screenshot.png is published (https://...), or empty for no screenshot")

if(NOT FUNKCE_HOMEPAGE MATCHES "^https://[^ <>&\"]+$")
  message(FATAL_ERROR "FUNKCE_HOMEPAGE must be an https:// address, not '${FUNKCE_HOMEPAGE}'")
endif()
foreach(url IN ITEMS FUNKCE_SCREENSHOT_URL)
  if(NOT "${${url}}" STREQUAL "" AND NOT "${${url}}" MATCHES "^https://[^ <>&\"]+$")
    message(FATAL_ERROR "${url} must be empty or an https:// address, not '${${url}}'")
  endif()
endforeach()
if(NOT FUNKCE_APP_ID MATCHES "^[a-z][a-z0-9]*(\\.[a-z0-9]+)+\\.[A-Za-z][A-Za-z0-9_]*$")
  message(FATAL_ERROR "FUNKCE_APP_ID must be a reverse-DNS name such as org.example.Funkce")
endif()
if(NOT FUNKCE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "FUNKCE_MAINTAINER must read 'Name <address>'")
endif()

# The release: its version from project(), its date from NEWS.md, where
# every release has its entry.
set(FUNKCE_NEWS ${PROJECT_SOURCE_DIR}/NEWS.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FUNKCE_NEWS})
file(STRINGS ${FUNKCE_NEWS} release_heading REGEX "^## ${PROJECT_VERSION} \\(")
if(NOT release_heading MATCHES "^## [^ ]+ \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
  message(FATAL_ERROR "NEWS.md has no entry '## ${PROJECT_VERSION} (YYYY-MM-DD)'")
endif()
set(FUNKCE_RELEASE_DATE ${CMAKE_MATCH_1})
