# SPDX-License-Identifier: MIT
# The documents a Debian system keeps for an installed program: its manual
# pages, and in /usr/share/doc/funkce the licence as a machine-readable
# copyright file and the history of releases as a Debian changelog, made
# from LICENSE and NEWS.md. Compressed as Debian's policy asks, with gzip
# at its best compression and without a time stamp, so that the package
# is the same from one build to the next. The Debian package installs
# debian/copyright and debian/changelog in their place: a test
# (tests/install) checks that those are the files made here, so that the
# source package and a plain installation say the same.
include(GNUInstallDirs)
set(documents ${PROJECT_BINARY_DIR}/documents)
set(FUNKCE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/funkce)
find_program(GZIP gzip REQUIRED)

function(funkce_gzip file)  # keeps the file, beside its .gz
  execute_process(COMMAND ${GZIP} -9nkf ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The manual pages carry the release's version and date in their title line,
# written there by the build: the pages in resources/ hold no template marks,
# so that man -l shows them as they are.
set(manual_pages funkce-eval)
if(FUNKCE_BUILD_UI)
  list(APPEND manual_pages funkce)
endif()
foreach(page IN LISTS manual_pages)
  set(source ${PROJECT_SOURCE_DIR}/resources/${page}.1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REGEX REPLACE "\n\\.TH ([^ ]+) 1 \"\" \"Funkce\" "
    "\n.TH \\1 1 \"${FUNKCE_RELEASE_DATE}\" \"Funkce ${PROJECT_VERSION}\" " dated "${text}")
  if(dated STREQUAL text)
    message(FATAL_ERROR "${source}: no title line '.TH NAME 1 \"\" \"Funkce\" ...' to date")
  endif()
  file(WRITE ${documents}/man1/${page}.1 "${dated}")
  funkce_gzip(${documents}/man1/${page}.1)
  install(FILES ${documents}/man1/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# copyright, in the format of
# https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/, where
# the MIT licence is called Expat; the text is that of LICENSE, indented.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^MIT License\n\n" "" license "${license}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_line "${license}")
set(copyright_holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "Copyright \\(c\\) [^\n]+\n\n" "" license "${license}")
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " license " ${license}")
# The character tables are written when the program is built, from Unicode's
# data, whose licence what the programs hold of them keeps; the source file
# that takes them in is the project's own.
file(WRITE ${documents}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Funkce
Upstream-Contact: ${FUNKCE_MAINTAINER}
Source: ${FUNKCE_HOMEPAGE}

Files: *
Copyright: ${copyright_holder}
License: Expat
Comment: The MIT licence (SPDX: MIT), as in the file LICENSE of the sources.

Files: calculation/unicode_classes.cpp
Copyright: ${copyright_holder}
           1991-2025 Unicode, Inc.
License: Expat and Unicode-3.0
Comment: The file is the project's own. The character tables it takes in are
 written when the program is built, from the Unicode Character Database and
 Unicode's CLDR (as Debian's unicode-data and unicode-cldr-core have them):
 what the programs hold of those carries Unicode's licence.

License: Expat
${license}

License: Unicode-3.0
 UNICODE LICENSE V3
 .
 COPYRIGHT AND PERMISSION NOTICE
 .
 Copyright © 1991-2025 Unicode, Inc.
 .
 NOTICE TO USER: Carefully read the following legal agreement. BY
 DOWNLOADING, INSTALLING, COPYING OR OTHERWISE USING DATA FILES, AND/OR
 SOFTWARE, YOU UNEQUIVOCALLY ACCEPT, AND AGREE TO BE BOUND BY, ALL OF THE
 TERMS AND CONDITIONS OF THIS AGREEMENT. IF YOU DO NOT AGREE, DO NOT
 DOWNLOAD, INSTALL, COPY, DISTRIBUTE OR USE THE DATA FILES OR SOFTWARE.
 .
 Permission is hereby granted, free of charge, to any person obtaining a
 copy of data files and any associated documentation (the \"Data Files\") or
 software and any associated documentation (the \"Software\") to deal in the
 Data Files or Software without restriction, including without limitation
 the rights to use, copy, modify, merge, publish, distribute, and/or sell
 copies of the Data Files or Software, and to permit persons to whom the
 Data Files or Software are furnished to do so, provided that either (a)
 this copyright and permission notice appear with all copies of the Data
 Files or Software, or (b) this copyright and permission notice appear in
 associated Documentation.
 .
 THE DATA FILES AND SOFTWARE ARE PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY
 KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF
 MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF
 THIRD PARTY RIGHTS.
 .
 IN NO EVENT SHALL THE COPYRIGHT HOLDER OR HOLDERS INCLUDED IN THIS NOTICE
 BE LIABLE FOR ANY CLAIM, OR ANY SPECIAL INDIRECT OR CONSEQUENTIAL DAMAGES,
 OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR PROFITS,
 WHETHER IN AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER TORTIOUS ACTION,
 ARISING OUT OF OR IN CONNECTION WITH THE USE OR PERFORMANCE OF THE DATA
 FILES OR SOFTWARE.
 .
 Except as contained in this notice, the name of a copyright holder shall
 not be used in advertising or otherwise to promote the sale, use or other
 dealings in these Data Files or Software without prior written
 authorization of the copyright holder.
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

# changelog: each "## VERSION (YYYY-MM-DD)" of NEWS.md with its items, as
# a Debian changelog entry signed by the maintainer on that day.
function(funkce_rfc2822_date iso result)  # YYYY-MM-DD -> "Tue, 15 Dec 2026 00:00:00 +0000"
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${iso}")
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(day ${CMAKE_MATCH_3})
  set(two_digit_day ${day})
  # Without the leading zero: 08 would not be read as eight.
  string(REGEX REPLACE "^0" "" month "${month}")
  string(REGEX REPLACE "^0" "" day "${day}")
  set(y ${year})
  set(m ${month})
  # Zeller's congruence; January and February count as months of the year before.
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  set(${result} "${weekday_name}, ${two_digit_day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

file(STRINGS ${FUNKCE_NEWS} news_lines)
set(changelog "")
set(in_release FALSE)
foreach(line IN LISTS news_lines)
  if(line MATCHES "^## ([^ ]+) \\(([0-9-]+)\\)$")
    set(version ${CMAKE_MATCH_1})
    funkce_rfc2822_date(${CMAKE_MATCH_2} date)
    if(in_release)
      string(APPEND changelog "\n -- ${FUNKCE_MAINTAINER}  ${signed}\n\n")
    endif()
    string(APPEND changelog "funkce (${version}) unstable; urgency=medium\n\n")
    set(signed ${date})
    set(in_release TRUE)
  elseif(in_release AND line MATCHES "^- (.*)$")
    string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(in_release AND line MATCHES "^  +(.*)$")
    string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
string(APPEND changelog "\n -- ${FUNKCE_MAINTAINER}  ${signed}\n")
file(WRITE ${documents}/changelog "${changelog}")
funkce_gzip(${documents}/changelog)

install(FILES ${documents}/copyright ${documents}/changelog.gz DESTINATION ${FUNKCE_DOC_DIR})
