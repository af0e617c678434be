// SPDX-License-Identifier: MIT
// The whole public corpus of good, questionable and bad bitmaps run through the game as its two
// splash pictures: each is drawn exactly as the reference says, or stops the run cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/fatal_stop.h"
#include "picture_host.h"
#include "reference_picture.h"
#include "support/game_dir.h"

namespace {

namespace fs = std::filesystem;

// Passing an error code to the directory iterator turns a missing corpus folder into an empty list
// instead of an exception, and CorpusIsThere then fails on the count.
std::vector<std::string> corpusFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(BZTRD_BMPSUITE_DIR, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().extension() == ".bmp")
      files.push_back(fs::relative(it->path(), BZTRD_BMPSUITE_DIR).string());
  // Directory iteration order is unspecified, so sorting keeps the order of the generated tests
  // stable.
  std::sort(files.begin(), files.end());
  return files;
}

std::string readCorpusFile(const std::string& name) {
  std::ifstream in(fs::path(BZTRD_BMPSUITE_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Bmpsuite, CorpusIsThere) { EXPECT_GE(corpusFiles().size(), 80u) << BZTRD_BMPSUITE_DIR; }

class Bmpsuite : public ::testing::TestWithParam<std::string> {};

TEST_P(Bmpsuite, DrawsOrStopsAsItsHeaderSays) {
  const std::string file = readCorpusFile(GetParam());
  // An unreadable file comes back as an empty string, whose header size reads as 0. Both the game
  // and the reference would then agree on a stop, and the test would pass without having looked at
  // the bitmap.
  ASSERT_FALSE(file.empty());
  GameDir dir;
  dir.write("qvr.bmp", file);
  dir.write("bztrd.bmp", file);
  PictureHost host;
  // One space for each of the two pictures. The script then has no key left for the main menu,
  // which is why a complete run ends with scriptRanOut.
  host.type("  ");
  const GameRun run = runGame(host);

  const ExpectedPicture first =
      expectedPicture(file, DisplayMode::Text, defaultPalette(DisplayMode::Text));
  if (first.stops) {
    const std::string stop = fatalStopLine("Illegal function call");
    EXPECT_EQ(run.end.status, 1);
    EXPECT_EQ(run.end.report, stop);
    ASSERT_FALSE(host.screens().empty());
    // The start-up text was cleared and nothing but the stop was written.
    EXPECT_EQ(host.screens()[0].text(), "\n" + stop + "\n\nHit any key to return to system\n");
    EXPECT_EQ(host.screens()[0].mode, DisplayMode::Text);
    return;
  }
  EXPECT_TRUE(run.scriptRanOut) << "the run reaches the main menu; it ended with "
                                << run.end.report;
  ASSERT_GE(host.atKeys.size(), 2u);
  EXPECT_EQ(differences(first, host.atKeys[0]), "") << "first picture";
  // The second picture starts in mode 12h with whatever palette the first one left, so its
  // expectation is built from paletteAfter(first).
  EXPECT_EQ(
      differences(expectedPicture(file, DisplayMode::Vga12, paletteAfter(first)), host.atKeys[1]),
      "")
      << "second picture";
}

// Test names may hold only letters, digits and underscores, so a path such as "g/a-b.bmp" becomes
// "g_a_b_bmp". Two paths that differ only in punctuation would collide.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, Bmpsuite, ::testing::ValuesIn(corpusFiles()), testName);

}  // namespace
