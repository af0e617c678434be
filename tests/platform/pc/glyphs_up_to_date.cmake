# SPDX-License-Identifier: MIT
# Makes the character set again from the fonts and fails when it differs from the one kept in
# src/platform/vga_glyphs.cpp (run `cmake --build build --target glyphs` to bring it up to date).
execute_process(COMMAND ${FONT_TABLE} ${MADE} ${ARGUMENTS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "font_table failed")
endif()
file(READ ${KEPT} kept)
file(READ ${MADE} made)
if(NOT kept STREQUAL made)
  message(FATAL_ERROR "${KEPT} is not what the fonts give: run `cmake --build build --target glyphs`")
endif()
