// SPDX-License-Identifier: MIT
// The map file reader, field by field, the wall test and the game's own map.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "explore/map_file.h"
#include "platform/pc/pc_error.h"
#include "walk_fixture.h"

using namespace std::string_literals;

namespace {

// n lines "x" with CR LF, to make up the 23 fields after the lines a case is about.
std::string filler(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "x\r\n";
  return s;
}

// A fresh run for each test: the map is read into its MapRows.
struct MapFile : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so the host lives exactly as long as the
  // test whose machine was started on it.
  ScriptedHost host;
  void SetUp() override { startMachine(host); }
};
using ShippedMap = MapFile;

struct MapCase {
  const char* name;
  std::string bytes;
  // Only the rows listed are compared, so a case names just those its rule touches; a case that
  // must fail lists none.
  std::vector<std::string> firstRows;  // rows 1, 2, ... as read
  const char* error = nullptr;         // the message when the reading fails
};

TEST_F(MapFile, FieldsAreReadByTheTextFileRules) {
  // A read needs 23 fields, so the filler makes up what a case's own bytes leave: "|  ,  |" is one
  // line but two fields, hence 21 more. In the line-feed-only file every line feed is dropped, so
  // it holds the single field "abc" and the second field already meets the end. The NUL case needs
  // the s suffix, or the text would end at its first NUL.
  const std::vector<MapCase> cases = {
      {"one row per CR LF line", "+--+\r\n|  |\r\n" + filler(21), {"+--+", "|  |", "x"}},
      {"leading blanks and tabs go, trailing blanks go, a trailing tab stays",
       "  \t |ab c| \t  \r\n" + filler(22),
       {"|ab c| \t"}},
      {"a comma splits a line into two rows", "|  ,  |\r\n" + filler(21), {"|", "|", "x"}},
      {"an empty line is an empty row", "\r\n\r\n" + filler(21), {"", "", "x"}},
      {"a quoted field keeps blanks, commas and line ends",
       "\" a, b \"\r\n\"c\r\nd\"\r\n" + filler(21),
       {" a, b ", "c\r\nd", "x"}},
      {"blanks and a comma after the closing quote are consumed",
       "\"a\"   ,b\r\n" + filler(21),
       {"a", "b", "x"}},
      {"other text after the closing quote begins the next field",
       "\"a\"b\r\n" + filler(21),
       {"a", "b", "x"}},
      {"a quote inside a field is plain text", "a\"b\" c\r\n" + filler(22), {"a\"b\" c"}},
      {"blanks before a quote are skipped", "   \"q\"\r\n" + filler(22), {"q"}},
      {"a lone carriage return ends a field", "a\rb\r" + filler(21), {"a", "b", "x"}},
      {"line feeds inside a field are dropped", "a\nb\r\n" + filler(22), {"ab"}},
      {"a carriage return after a dropped line feed is dropped too",
       "a\n\rb\r\n" + filler(22),
       {"ab"}},
      {"a second line feed after CR LF is dropped in the next field",
       "a\r\n\nb\r\n" + filler(21),
       {"a", "b"}},
      {"NUL bytes are dropped everywhere", "a\0b\r\0\nc\r\n"s + filler(21), {"ab", "c", "x"}},
      {"the last field may end at the end of the file", filler(22) + "last", {"x"}},
      {"23 lines and nothing after them are enough", filler(23), {"x"}},
      {"1Ah ends a field like the end of the file", filler(22) + "row\x1ahidden\r\n", {"x"}},
      {"a line-feed-only file runs together and fails",
       "a\nb\nc\n" + std::string(40, '\n'),
       {},
       "Input past end of file"},
      {"22 lines are too few", filler(22), {}, "Input past end of file"},
      {"blanks at the end do not begin a field", filler(22) + "   ", {}, "Input past end of file"},
      {"1Ah ends the data before the 23rd field",
       filler(22) + "\x1a"
                    "row\r\n",
       {},
       "Input past end of file"},
      {"an empty file", "", {}, "Input past end of file"},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no map of the case before can be read by mistake.
    GameDir dir;
    dir.write("test.bzm", c.bytes);
    try {
      loadMap();
      EXPECT_EQ(c.error, nullptr) << "read without failure";
      for (std::size_t i = 0; i < c.firstRows.size(); ++i)
        EXPECT_EQ(mapRows().rows[i], c.firstRows[i]) << "row " << i + 1;
    } catch (const PcError& e) {
      // An unexpected error ends the whole test here, because the comparison below must not be
      // given a null message.
      ASSERT_NE(c.error, nullptr) << e.message;
      EXPECT_EQ(e.message, c.error);
    }
  }
}

// The second map fills only its first row, so a "twenty-three" left over from the first load would
// show in the last one.
TEST_F(MapFile, TheTwentyThirdRowIsReadAndTheFileIsReadAfreshEachTime) {
  GameDir dir;
  dir.write("test.bzm", filler(22) + "twenty-three\r\n");
  loadMap();
  // The rows array counts from 0, so index 22 is map row 23; isWall and row() count from 1.
  EXPECT_EQ(mapRows().rows[22], "twenty-three");
  dir.write("test.bzm", mapFile({"new"}));
  loadMap();
  EXPECT_EQ(mapRows().rows[0], "new");
  EXPECT_EQ(mapRows().rows[22], "");
}

TEST_F(MapFile, AMissingFileIsNotFoundAndNotCreated) {
  GameDir dir;
  try {
    loadMap();
    // Reached only when loadMap throws nothing, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "read a missing file";
  } catch (const PcError& e) {
    EXPECT_EQ(e.message, "File not found");
  }
  // An empty file made by the failed read would turn the next error into "Input past end of file".
  EXPECT_FALSE(dir.exists("test.bzm"));
}

TEST_F(MapFile, WallsAreTheThreeCharactersWithinARow) {
  GameDir dir;
  dir.write("test.bzm", mapFile({"|-+ x#0", "", "+"}));
  loadMap();
  struct Cell {
    int row;
    int col;
    bool wall;
  };
  // Column 8 lies just past the seven characters of row 1, and column 2 just past the single one
  // of row 3. Columns before or after the text, empty rows and row numbers outside 1 to 23 all
  // count as open, not as walls.
  for (const Cell& c : std::vector<Cell>{{1, 1, true},
                                         {1, 2, true},
                                         {1, 3, true},
                                         {1, 4, false},
                                         {1, 5, false},
                                         {1, 7, false},
                                         {1, 8, false},
                                         {1, 0, false},
                                         {2, 1, false},
                                         {3, 1, true},
                                         {0, 1, false},
                                         {24, 1, false},
                                         {-1, 3, false},
                                         {3, 2, false}}) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << ", column " << c.col);
    EXPECT_EQ(isWall(c.row, c.col), c.wall);
  }
  EXPECT_EQ(mapRows().row(0), "");
  EXPECT_EQ(mapRows().row(24), "");
}

// The shipped map: 23 CR LF lines of at most 80 characters, none with a comma or starting with a
// blank or a double quote (the reader would change them), the start cell open, and every cell
// the hero can reach closed in by walls.
TEST_F(ShippedMap, IsWellFormedAndClosedAroundTheStart) {
  GameDir dir;
  dir.copyGameFile("test.bzm");
  const std::string bytes = dir.read("test.bzm");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    // Has to stop the test: npos + 2 wraps round to 1, and the loop would start again near the
    // beginning of the file.
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 23u);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(line.find_first_of(",\n\r\t"), std::string::npos) << line;
    // Must come before front() and back(), which are undefined on an empty string.
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.front(), '"');
    // The reader drops trailing blanks, so such a line would differ from its row in the comparison
    // after loadMap.
    EXPECT_NE(line.back(), ' ');
  }
  loadMap();
  for (int i = 0; i < 23; ++i)
    EXPECT_EQ(mapRows().rows[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i)]);

  // Row 10, column 20 is where a new game puts the hero, saved as x 20 and y 10.
  ASSERT_FALSE(isWall(10, 20));
  // The start counts as seen from the outset, so the search cannot queue it a second time from a
  // neighbour.
  std::set<std::pair<int, int>> seen{{10, 20}};
  std::vector<std::pair<int, int>> todo{{10, 20}};
  // Searches outwards from the start over open cells until none is left to visit; the order of the
  // visits does not matter.
  while (!todo.empty()) {
    // Takes a copy, because pop_back destroys the element and push_back may move the others.
    const auto [row, col] = todo.back();
    todo.pop_back();
    // This also makes the search end. Cells off the map are not walls, so through a gap in the
    // border it would run on through row 0, -1 and so forth. Reached cells must stay within rows 2
    // to 22 and columns 2 to 79.
    ASSERT_TRUE(row > 1 && row < 23 && col > 1 && col < 80)
        << "open cell on the edge at " << row << "," << col;
    for (const auto& [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const std::pair next{row + dr, col + dc};
      // The wall test comes first, so that seen holds floor cells only and its size can be checked
      // at the end. The insert succeeds once for each cell, which keeps a cell from being queued
      // twice.
      if (!isWall(next.first, next.second) && seen.insert(next).second) todo.push_back(next);
    }
  }
  // Worth exploring: most of the map is floor the hero can reach.
  EXPECT_GT(seen.size(), 1000u);
}

}  // namespace
