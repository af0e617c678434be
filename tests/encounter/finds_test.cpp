// SPDX-License-Identifier: MIT
// The finds: each kind's text and what it adds, and the three draws of every encounter.
#include <gtest/gtest.h>

#include "encounter_fixture.h"

namespace {

// Runs single encounters whose entry draws pick a find, and compares the text shown, the record
// and the number of draws with a table. Each case puts its own record in place of the new game's,
// fixes the three entry draws and calls runEncounter, which waits for one typed line. The clips
// and shells are drawn for every kind, even one that has no use for them, so the draw count is the
// same throughout. The last test shows this for a fight as well.
struct FindCase {
  const char* name;
  int kind;
  int clips;
  int shells;
  GameState before;
  const char* text;  // the screen while the line is typed
  GameState after;
};

// Builds a record from the five values a find can change; the other members keep what GameState
// gives them by default.
GameState counts(std::int16_t health, std::int16_t pistol, std::int16_t uzi, std::int16_t shotgun,
                 std::int16_t shells) {
  GameState g;
  g.health = health;
  g.pistolAmmo = pistol;
  g.uziAmmo = uzi;
  g.hasShotgun = shotgun;
  g.shotgunShells = shells;
  return g;
}

// A pistol clip holds 12 and an uzi clip 24, so two uzi clips take -6 to 42. The shotgun brings 6
// shells whatever the shells draw says, and a health pack adds 20 but stops at 100. At the 16-bit
// limit 32760 + 24 would be 32784, and the count stays at 32767 instead of wrapping to a negative
// number.
TEST_F(EncounterTest, EachFindShowsItsTextAndAddsToTheRecord) {
  const std::vector<FindCase> cases = {
      {"two pistol clips", 7, 2, 3, counts(100, 32, 36, 0, 0), "You found 2 pistol clips.",
       counts(100, 56, 36, 0, 0)},
      {"kind 0 gives pistol clips as 7 does", 0, 1, 3, counts(100, 32, 36, 0, 0),
       "You found 1 pistol clips.", counts(100, 44, 36, 0, 0)},
      {"no clips: shown with 0, nothing added", 7, 0, 3, counts(100, 32, 36, 0, 0),
       "You found 0 pistol clips.", counts(100, 32, 36, 0, 0)},
      {"uzi clips", 8, 2, 3, counts(100, 32, -6, 0, 0), "You found 2 uzi clips.",
       counts(100, 32, 42, 0, 0)},
      {"shotgun shells without the shotgun; two blanks before shotgun", 9, 1, 7,
       counts(100, 32, 36, 0, 0), "You found 7  shotgun shells.", counts(100, 32, 36, 0, 7)},
      {"the standard shotgun with its 6 shells", 10, 1, 3, counts(100, 32, 36, 0, 2),
       "You found a standard shotgun.", counts(100, 32, 36, 1, 8)},
      {"a second shotgun still brings its shells", 10, 1, 3, counts(100, 32, 36, 1, 8),
       "You found a standard shotgun.", counts(100, 32, 36, 1, 14)},
      {"a health pack at 50", 11, 1, 3, counts(50, 32, 36, 0, 0), "You found a health pack.",
       counts(70, 32, 36, 0, 0)},
      {"a health pack at 95 gives 100", 12, 1, 3, counts(95, 32, 36, 0, 0),
       "You found a health pack.", counts(100, 32, 36, 0, 0)},
      {"a health pack at 100 stays 100", 11, 1, 3, counts(100, 32, 36, 0, 0),
       "You found a health pack.", counts(100, 32, 36, 0, 0)},
      {"a health pack at -15 gives 5", 12, 1, 3, counts(-15, 32, 36, 0, 0),
       "You found a health pack.", counts(5, 32, 36, 0, 0)},
      {"counts have no limit of their own", 8, 2, 3, counts(100, 32, 1000, 0, 0),
       "You found 2 uzi clips.", counts(100, 32, 1048, 0, 0)},
      {"a count at the 16-bit limit stays there", 7, 2, 3, counts(100, 32760, 36, 0, 0),
       "You found 2 pistol clips.", counts(100, 32767, 36, 0, 0)},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost find;
    restart(find);
    // Leaves text on the screen away from the corner. The screen compared later holds the find's
    // line alone, so the find must clear what was there.
    moveCursor(5, 5);
    writeText("the map");
    // Replaces the whole record, so it has to come after restart, which sets up a new game's.
    gameState() = c.before;
    const std::uint32_t start = stateGiving(entryOf(c.kind, c.clips, c.shells));
    // Whatever is typed at the wait is thrown away.
    find.line("Yes!").line("next");
    runEncounter();
    // The five keys left are the four letters of the second line and its Enter.
    ASSERT_EQ(find.keysLeft(), 5u) << "the wait takes one typed line";
    // Screen 0 is taken with the first typed key, before any of the line can appear on it.
    EXPECT_EQ(find.screens().at(0).text(), std::string(c.text) + "\n");
    EXPECT_EQ(gameState().health, c.after.health);
    EXPECT_EQ(gameState().pistolAmmo, c.after.pistolAmmo);
    EXPECT_EQ(gameState().uziAmmo, c.after.uziAmmo);
    EXPECT_EQ(gameState().hasShotgun, c.after.hasShotgun);
    EXPECT_EQ(gameState().shotgunShells, c.after.shotgunShells);
    EXPECT_EQ(randomState(), stateAfter(start, 3)) << "three draws, no more";
  }
}

TEST_F(EncounterTest, AFightTakesTheThreeDrawsOfTheEntryToo) {
  // A soldier met with no health left: the hero dies right after the opening, with no turn drawn.
  gameState().health = 0;
  // Kind 5 is the soldier. The clips and shells are fixed to 2 and 7 so that a find given by
  // mistake would show, as 56 pistol rounds or 7 shells.
  const std::uint32_t start = stateGiving(entryOf(5, 2, 7));
  host.line("");
  // The one line answers the soldier's opening, and the encounter then returns without asking for
  // more.
  ASSERT_TRUE(play());
  EXPECT_EQ(gameState().dead, 1);
  EXPECT_EQ(gameState().pistolAmmo, 32) << "no find was given";
  EXPECT_EQ(gameState().shotgunShells, 0);
  EXPECT_EQ(randomState(), stateAfter(start, 3));
}

}  // namespace
