# SPDX-License-Identifier: MIT
# Run by CPack on the laid-out package, before it is packed: takes out of
# the programs the sections that CPack's strip leaves and that no one reads
# (the compilers' names in .comment, and .note), as Debian's dh_strip does.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_STRIP_PROGRAM}" --remove-section=.comment --remove-section=.note
    "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
