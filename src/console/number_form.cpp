// SPDX-License-Identifier: MIT
// The integer and single text forms.
#include "console/number_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// g++ 12 warns in optimised builds that the concatenations below (a literal joined to a new
// string) copy overlapping memory, which they do not: a false -Wrestrict from its own inlined
// std::string (GCC bug 105329). Silenced for this file, where the game's number forms need
// those concatenations; other compilers, and clang-tidy, never see the pragma.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ <= 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

std::string integerForm(std::int16_t value) {
  const int v = value;
  return (v < 0 ? "-" : " ") + std::to_string(std::abs(v)) + " ";
}

namespace {

// The magnitude rounded to 7 significant digits, a dropped half rounding up, as digits D
// (trailing zeros removed) and the exponent e of magnitude = D x 10^e.
struct Decimal {
  std::string digits;
  int exponent;
};

Decimal roundToSevenDigits(double magnitude) {
  // A float is exact in binary, so its decimal expansion ends; 120 digits hold all of it.
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.120e", magnitude);
  std::string all;
  for (const char* p = buf; *p != 'e'; ++p)
    if (*p != '.') all += *p;
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);  // magnitude = all[0].all[1..] x 10^exp10
  std::string d = all.substr(0, 7);
  if (all[7] >= '5') {
    int i = 6;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i >= 0) {
      ++d[i];
    } else {
      d.insert(d.begin(), '1');
      d.pop_back();
      ++exp10;
    }
  }
  d.erase(d.find_last_not_of('0') + 1);
  return Decimal{d, exp10 - static_cast<int>(d.size()) + 1};
}

}  // namespace

std::string singleForm(float value) {
  // A value that is not a number has no sign; an infinity is written as what it is, in the
  // sign position and with the trailing blank of every other number.
  if (std::isnan(value)) return " nan ";
  std::string out = value < 0 ? "-" : " ";
  if (std::isinf(value)) return out + "inf ";
  if (value == 0) return out + "0 ";
  const auto [d, e] = roundToSevenDigits(std::fabs(static_cast<double>(value)));
  const int n = static_cast<int>(d.size());
  if (std::abs(e) <= 7 && e + n <= 7) {
    if (e >= 0) {
      out += d + std::string(static_cast<std::size_t>(e), '0');
    } else if (e + n > 0) {
      out += d.substr(0, e + n) + "." + d.substr(e + n);
    } else {
      out += "." + std::string(static_cast<std::size_t>(-(e + n)), '0') + d;
    }
  } else {
    const int x = e + n - 1;
    out += d.substr(0, 1);
    if (n > 1) out += "." + d.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", x < 0 ? '-' : '+', std::abs(x));
    out += exp;
  }
  return out + " ";
}
