// SPDX-License-Identifier: MIT
// A save in a link: written in base64url after "#save=", read back byte for byte, and refused
// with its reason when the link's text is no base64url or too long.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/save_link.h"

namespace {

// Checks that saveLink and saveInLink undo each other and that bad links are refused. kWritten is
// run in both directions, from bytes to link and back; kRefused goes to saveInLink alone, which
// returns nullopt and puts the reason in its last argument. Its middle argument is the largest
// save allowed, in bytes.
const std::string kSave =
    " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 20 \r\n 10 \r\n 20 \r\n 10 \r\n";

struct Written {
  const char* name;
  const char* address;
  std::string bytes;
  const char* link;
};
// Each digit holds 6 bits and no padding is written. "Man" is 010011 010110 000101 101110, that is
// 19, 22, 5, 46, or "TWFu"; "M" fills its second digit with zeros: 010011 010000, or "TQ".
const Written kWritten[] = {
    {.name = "three bytes make four digits",
     .address = "https://a.example/",
     .bytes = "Man",
     .link = "https://a.example/#save=TWFu"},
    {.name = "two bytes make three", .address = "p", .bytes = "Ma", .link = "p#save=TWE"},
    {.name = "one byte makes two", .address = "p", .bytes = "M", .link = "p#save=TQ"},
    {.name = "the url digits for 62 and 63",
     .address = "p",
     .bytes = "\xfb\xff",
     .link = "p#save=-_8"},
    {.name = "the address's own fragment is dropped",
     .address = "https://a.example/x?y=1#top",
     .bytes = "",
     .link = "https://a.example/x?y=1#save="},
};

struct Refused {
  const char* name;
  const char* link;
  const char* why;
};
// In "TWFuT" the fifth digit brings 6 bits, too few for a byte. "TR" is 010011 010001: after the 8
// bits of "M" 0001 remains, where only zeros are accepted.
const Refused kRefused[] = {
    {.name = "another character", .link = "p#save=TW+u", .why = "other than"},
    {.name = "padding", .link = "p#save=TQ==", .why = "other than"},
    {.name = "a length no bytes give", .link = "p#save=TWFuT", .why = "no whole byte"},
    {.name = "bits left over", .link = "p#save=TR", .why = "left over"},
};

}  // namespace

TEST(SaveLink, WritesTheBytesInBase64url) {
  for (const Written& w : kWritten) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(saveLink(w.address, w.bytes), w.link);
    std::string why;
    // For the link with nothing after "#save=" this expects an empty string, which is not the same
    // as nullopt.
    EXPECT_EQ(saveInLink(w.link, 16, why), w.bytes);
  }
}

TEST(SaveLink, ASaveComesBackByteForByte) {
  const std::string link = saveLink("https://bztrd.example.org/", kSave);
  EXPECT_TRUE(isSaveLink(link));
  EXPECT_FALSE(isSaveLink("saves/save.bzs"));
  std::string why;
  EXPECT_EQ(saveInLink(link, 1024, why), kSave);
}

TEST(SaveLink, RefusesWhatIsNoBase64urlOrLongerThanASave) {
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.name);
    std::string why;
    EXPECT_EQ(saveInLink(r.link, 16, why), std::nullopt);
    EXPECT_NE(why.find(r.why), std::string::npos) << why;
  }
  std::string why;
  EXPECT_EQ(saveInLink(saveLink("p", std::string(17, 'x')), 16, why), std::nullopt);
  EXPECT_EQ(why, "longer than any save");
  // Far longer links are refused before they are read.
  EXPECT_EQ(saveInLink("p#save=" + std::string(100000, 'A'), 16, why), std::nullopt);
  EXPECT_EQ(why, "longer than any save");
  // Exactly at the limit: 16 bytes take 22 digits, so the limit counts bytes and not digits.
  EXPECT_EQ(saveInLink(saveLink("p", std::string(16, 'x')), 16, why), std::string(16, 'x'));
}
