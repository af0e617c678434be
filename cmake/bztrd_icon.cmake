# SPDX-License-Identifier: MIT
# The game's icon: one design, dist/bztrd.svg, drawn at build time as the PNGs that desktops and
# the window want (by rsvg-convert, from librsvg2-bin). Without rsvg-convert only the SVG is
# installed and the window shows no icon of its own.
set(BZTRD_ICON_SVG ${PROJECT_SOURCE_DIR}/dist/bztrd.svg)
# The sizes of the PNGs that desktops look for.
set(BZTRD_ICON_SIZES 16 32 48 64 128 256)
find_program(BZTRD_RSVG_CONVERT rsvg-convert)
if(NOT BZTRD_RSVG_CONVERT)
  message(STATUS "Icons not drawn as PNGs: rsvg-convert (librsvg2-bin) not found")
endif()

# A rule that draws the icon as a PNG of size x size pixels into png.
function(bztrd_draw_icon size png)
  get_filename_component(folder ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${BZTRD_RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${png} ${BZTRD_ICON_SVG}
    DEPENDS ${BZTRD_ICON_SVG}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
endfunction()
