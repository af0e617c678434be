// SPDX-License-Identifier: MIT
// The number text forms: how numbers look on the screen and in files.
#pragma once

#include <cstdint>
#include <string>

// The integer text form: a blank or "-", the digits, one blank (5 is " 5 ", -12 is "-12 ").
std::string integerForm(std::int16_t value);
// The single text form: sign position, at most 7 significant digits without exponent where
// they fit (12.5 is " 12.5 ", 0.5 is " .5 "), otherwise with one (12345678 is " 1.234568E+07 ").
// Infinities are " inf " and "-inf ", a value that is not a number " nan ".
std::string singleForm(float value);
