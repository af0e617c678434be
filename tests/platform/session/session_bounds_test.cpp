// SPDX-License-Identifier: MIT
// The session's files as an attacker or a slip of the hand may give them: memory that stays
// flat under a low address-space limit however long the file, files told apart by what they
// are, and text from a file shown escaped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <climits>
#include <fstream>

#include "platform/files/printable.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/session/session.h"
#include "support/game_dir.h"
#include "support/memory_limit.h"

namespace {

const std::string kHeader = "bztrd-session 1\nprogram bztrd 0.1.0\nclock 08:30:05.25\n";

// Opens the session where the address space may grow by only `headroom` bytes: 0 for opened, 1
// for refused, 3 for out of memory.
int openUnderMemoryLimit(const SessionOptions& options, std::size_t headroom) {
  return underMemoryLimit(headroom, [&] {
    Session session;
    std::string error;
    return session.open(options, error) ? 0 : 1;
  });
}

constexpr std::size_t kHeadroom = 48u << 20;  // far below what the files would take whole

TEST(SessionBounds, ALongRecordingIsReadInMemoryThatDoesNotGrow) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more than the limit";
  GameDir dir;
  {
    // A million keys, some 18 MB: whole, with its keys kept, several times the headroom.
    std::ofstream out("long.bzr", std::ios::binary);
    out << kHeader;
    for (int poll = 0; poll < 1000000; ++poll) out << poll * 3 << " 54 0 150\n";
  }
  SessionOptions options;
  options.replay = "long.bzr";
  EXPECT_EQ(openUnderMemoryLimit(options, kHeadroom), 0);
}

TEST(SessionBounds, AScreenListOfLongRowsIsReadInMemoryThatDoesNotGrow) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more than the limit";
  GameDir dir;
  dir.write("r.bzr", kHeader);
  {
    // A first screen of 30 rows near the longest line, then 2000 screens that change nothing:
    // a list of half a megabyte, whose screens would take 250 MB as copies of the first.
    std::ofstream out("long.screens", std::ios::binary);
    out << "bztrd-screens 1\n";
    for (int n = 1; n <= 2001; ++n) {
      out << "screen key " << n << " at poll " << n
          << "\nmode 12h\ncursor 1 1 hidden\npalette 0\npixels none\n";
      for (int row = 1; n == 1 && row <= 30; ++row)
        out << "text " << row << " |" << std::string(kMaxLineBytes - 10, 'x') << "\n";
    }
  }
  SessionOptions options;
  options.replay = "r.bzr";
  options.check = "long.screens";
  EXPECT_EQ(openUnderMemoryLimit(options, kHeadroom), 0);
}

// The files to write are told from the files read, and from each other, by what they are:
// another name for the same file is refused, and every file keeps the bytes it held, with
// nothing written over or left behind.
TEST(SessionBounds, AFileToWriteThatIsAFileReadIsRefusedWhateverItsName) {
  GameDir dir;
  dir.write("g.bzr", kHeader + "0 32 0 1\n");
  dir.write("g.screens", "bztrd-screens 1\n");
  dir.write("old.bzr", "an older recording of the player's\n");
  ASSERT_EQ(::link("g.bzr", "hard.bzr"), 0);
  ASSERT_EQ(::symlink("g.screens", "soft.screens"), 0);
  ASSERT_EQ(::link("old.bzr", "old-hard.bzr"), 0);
  ASSERT_EQ(::symlink("old.bzr", "old-soft.bzr"), 0);
  const int held = ::open("old.bzr", O_RDONLY | O_CLOEXEC);
  const int replayed = ::open("g.bzr", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_GE(replayed, 0);
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(held);
  const std::string replayByDescriptor = "/proc/self/fd/" + std::to_string(replayed);
  const std::string byParent = "../" + dir.path().filename().string() + "/old.bzr";
  const std::vector<std::string> before = filesIn(dir.path());
  struct Case {
    std::string name;
    SessionOptions options;
  };
  const auto options = [](std::string replay, std::string check, std::string record,
                          std::string screens) {
    SessionOptions o;
    o.replay = std::move(replay);
    o.check = std::move(check);
    o.record = std::move(record);
    o.writeScreens = std::move(screens);
    return o;
  };
  const Case cases[] = {
      {"record over the replay", options("g.bzr", "", "./g.bzr", "")},
      {"record over the replay by a hard link", options("g.bzr", "", "hard.bzr", "")},
      {"screens over the replay", options("g.bzr", "", "", "./g.bzr")},
      {"record over the checked list by a link", options("g.bzr", "g.screens", "soft.screens", "")},
      {"record over the replay by its descriptor", options("g.bzr", "", replayByDescriptor, "")},
      {"record and screens in one new file", options("", "", "new.bzr", "./new.bzr")},
      {"record and screens in one new file, replaying", options("g.bzr", "", "n.bzr", "./n.bzr")},
      // Two names of one file of the player's, both to be written.
      {"record and screens by ./", options("", "", "old.bzr", "./old.bzr")},
      {"record and screens by ..", options("", "", "old.bzr", byParent)},
      {"record and screens by a hard link", options("", "", "old.bzr", "old-hard.bzr")},
      {"record and screens by a link", options("", "", "old-soft.bzr", "old.bzr")},
      {"record and screens by a descriptor", options("", "", "old.bzr", byDescriptor)},
      {"screens and record by a descriptor", options("g.bzr", "", byDescriptor, "old-hard.bzr")},
  };
  for (const Case& c : cases) {
    Session session;
    std::string error;
    EXPECT_FALSE(session.open(c.options, error)) << c.name;
    EXPECT_NE(error.find("is a file this run also reads or writes"), std::string::npos)
        << c.name << ": " << error;
    EXPECT_EQ(dir.read("g.bzr"), kHeader + "0 32 0 1\n") << c.name;
    EXPECT_EQ(dir.read("g.screens"), "bztrd-screens 1\n") << c.name;
    EXPECT_EQ(dir.read("old.bzr"), "an older recording of the player's\n") << c.name;
    EXPECT_EQ(filesIn(dir.path()), before) << c.name << ": a file of a refused session is left";
  }
  ::close(held);
  ::close(replayed);
}

// A file to write may be reached by a link to a file not there yet: it is made where the link
// leads, as before; an existing file is replaced when the run begins.
TEST(SessionBounds, AFileToWriteIsMadeThroughALinkOrEmptied) {
  GameDir dir;
  ASSERT_EQ(::symlink("target.bzr", "link.bzr"), 0);
  dir.write("old.screens", "an older list, longer than the new one's first line");
  SessionOptions o;
  o.record = "link.bzr";
  o.writeScreens = "old.screens";
  o.program = "bztrd 0.1.0";
  {
    Session session;
    std::string error;
    ASSERT_TRUE(session.open(o, error)) << error;
    ScriptedHost host(TimeOfDay{8, 30, 5, 25});
    session.clock(host);
  }
  EXPECT_EQ(dir.read("target.bzr"), kHeader);
  EXPECT_EQ(dir.read("old.screens"), "bztrd-screens 1\n");
}

TEST(SessionBounds, TextFromAFileIsShownEscaped) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text, 12:00", "plain text, 12:00"},
      {"\x1b]0;owned\a\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {"back\\slash", "back\\\\slash"},
      {"tab\tline\nreturn\r del\x7f", "tab\\x09line\\x0areturn\\x0d del\\x7f"},
      {"\xc3\x9c ber \xe2\x96\x91\xe2\x94\x82", "\xc3\x9c ber \xe2\x96\x91\xe2\x94\x82"},  // Ü, ░│
      {"\xc2\x9b[2J", "\\xc2\\x9b[2J"},                         // C1 CSI, in UTF-8
      {"\x9b[2J", "\\x9b[2J"},                                  // C1 CSI, a lone byte
      {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong forms of "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                      // a surrogate
      {"cut \xe2\x96", "cut \\xe2\\x96"},                       // a character cut short
      {"\xe2\x80\xae!evil", "\\xe2\\x80\\xae!evil"},            // right-to-left override
      {std::string("nul\0", 4), "nul\\x00"},
  };
  for (const Case& c : cases) EXPECT_EQ(printable(c.bytes), c.shown) << c.shown;
}

TEST(SessionBounds, AScreenListsOwnTextReachesTheReportEscaped) {
  GameDir dir;
  dir.write("r.bzr", kHeader);
  dir.write("bad.screens",
            "bztrd-screens 1\nscreen end\nmode \x1b]0;owned\a\x1b[2J\ncursor 1 1 hidden\n");
  SessionOptions options;
  options.replay = "r.bzr";
  options.check = "bad.screens";
  Session session;
  std::string error;
  EXPECT_FALSE(session.open(options, error));
  EXPECT_EQ(error, "bad.screens: line 3: unknown mode \"\\x1b]0;owned\\x07\\x1b[2J\"");
}

// The longest wait a recording can ask for, at the slowest speed, is a number of milliseconds
// that fits (the sanitizers catch a cast out of range).
TEST(SessionBounds, TheLongestPauseAtTheSlowestSpeedFits) {
  GameDir dir;
  dir.write("r.bzr", kHeader + "5 32 0 " + std::to_string(kMaxKeyMs) + "\n");
  SessionOptions options;
  options.replay = "r.bzr";
  options.speed = 1e-300;  // refused on the command line; the session holds even so
  Session session;
  std::string error;
  ASSERT_TRUE(session.open(options, error)) << error;
  EXPECT_GT(session.msUntil(5), 0);
  EXPECT_LE(session.msUntil(5), INT_MAX);
}

}  // namespace
