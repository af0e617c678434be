# SPDX-License-Identifier: MIT
# Writes a file's bytes as a C++ array, so that a program carries them in itself:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=kName -P embed_file.cmake
# gives `extern const unsigned char kName[]` and `extern const std::size_t kNameSize`. Without
# INPUT the array is one zero byte and its size 0.
set(bytes "")
set(size 0)
set(source "nothing")
if(INPUT)
  get_filename_component(source ${INPUT} NAME)
  file(READ ${INPUT} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Twenty bytes a line.
  string(REGEX REPLACE "((0x..,){20})" "\\1\n  " bytes "${bytes}")
endif()
if(size EQUAL 0)
  set(bytes "0x00,")
endif()
file(WRITE ${OUTPUT} "// Made by cmake/embed_file.cmake from ${source}; do not edit.
#include <cstddef>

extern const unsigned char ${NAME}[] = {
  ${bytes}
};
extern const std::size_t ${NAME}Size = ${size};
")
