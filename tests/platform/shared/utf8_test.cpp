// SPDX-License-Identifier: MIT
// The hosts' UTF-8 decoder: characters of every length, and what no encoder writes refused.
#include <gtest/gtest.h>

#include "platform/shared/utf8.h"

namespace {

using Kind = Utf8Char::Kind;

// One row of the table: the bytes handed to decodeUtf8 and the three fields its answer must hold.
struct Case {
  const char* name;
  std::string bytes;
  // True when no further bytes will follow. The same two bytes E2 82 then turn from needMore into
  // malformed.
  bool complete;
  Kind kind;
  char32_t code;
  // How many bytes the answer covers. It is 0 for needMore, and for malformed input it stops
  // before a byte that cannot continue the sequence: E2 82 followed by 'x' gives 2, leaving the
  // 'x' to be read next.
  std::size_t length;
};

// Pairs on both sides of a limit pin the ranges, such as F4 8F BF BF accepted and F4 90 80 80
// refused.
const Case kCases[] = {
    {"ASCII", "a!", false, Kind::character, U'a', 1},
    {"two bytes", "\xC3\xA9x", false, Kind::character, U'\u00E9', 2},
    {"three bytes", "\xE2\x82\xAC", false, Kind::character, U'\u20AC', 3},
    {"four bytes", "\xF0\x9F\x98\x80", false, Kind::character, U'\U0001F600', 4},
    {"the last character", "\xF4\x8F\xBF\xBF", false, Kind::character, U'\U0010FFFF', 4},
    {"the smallest of three bytes", "\xE0\xA0\x80", false, Kind::character, U'\u0800', 3},
    {"overlong slash in two", "\xC0\xAF", false, Kind::malformed, 0, 1},
    {"overlong NUL in two", "\xC1\x80", false, Kind::malformed, 0, 1},
    {"overlong slash in three", "\xE0\x80\xAF", false, Kind::malformed, 0, 3},
    {"overlong in four", "\xF0\x80\x80\xAF", false, Kind::malformed, 0, 4},
    {"the first surrogate", "\xED\xA0\x80", false, Kind::malformed, 0, 3},
    {"the last surrogate", "\xED\xBF\xBF", false, Kind::malformed, 0, 3},
    {"past the last character", "\xF4\x90\x80\x80", false, Kind::malformed, 0, 4},
    {"a lead past them all", "\xF5\x80\x80\x80", false, Kind::malformed, 0, 1},
    {"a continuation byte alone", "\x80", false, Kind::malformed, 0, 1},
    {"broken off by ASCII", "\xE2\x82x", false, Kind::malformed, 0, 2},
    {"cut short, more may come", "\xE2\x82", false, Kind::needMore, 0, 0},
    {"cut short, no more will", "\xE2\x82", true, Kind::malformed, 0, 2},
};

TEST(Utf8, CharactersAreDecodedAndWhatNoEncoderWritesIsRefused) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Utf8Char got = decodeUtf8(c.bytes, c.complete);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.length, c.length);
  }
}

}  // namespace
