// SPDX-License-Identifier: MIT
// The fights, played from chosen generator states: the turns, the attacks, the weapons, running
// away, the Über actions, the kill, the death and the mission's end.
#include <gtest/gtest.h>

#include "encounter_fixture.h"
#include "platform/pc/pc_error.h"

namespace {

// Plays whole encounters whose chance is fixed beforehand. Each test passes stateGiving the draws
// in the order the encounter makes them: three at the entry, five in each turn, and a weapon's
// hits and damage between two turns. It then scripts the keys and lines, runs the encounter and
// checks the recorded screens, the game state and sometimes how many draws were made. A draw list
// in the wrong order would pick a state for a different fight. A script that ends at a prompt is a
// normal way to stop, and play() then returns false.
constexpr int kSlaveDriver = 1;
constexpr int kSoldier = 5;

// The block of a new game, without the shotgun and Über lines. Two blanks stand before a count
// because the number form brings its own sign column, which is why a negative health reads
// "Health: -5" with one.
const std::string kStatusAtStart =
    "-=- Brax -=-\n"
    "Health:  100\n"
    "Experience:  0\n"
    "(P)istol:  32\n"
    "(U)zi:  36\n"
    "(C)lub\n"
    "(R)un away\n"
    "\n";

TEST_F(EncounterTest, ASlaveDriverFightFromTheOpeningToTheKill) {
  // The shot's two draws stand between the five of the first turn and the five of the second.
  // Twelve hits of 15 take 180 from the slave driver's 130 and leave -50.
  stateGiving(entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack) +
              std::vector<Draw>{is(7, 5, 12), is(2, 13, 15)} + slaveDriverTurn(0, 0, -1, -1, 3));
  // Four keys in all: key 0 starts the fight, keys 1 and 2 are "u" and Enter, and key 3 answers
  // the kill. That is why the checks below read screens 0, 1 and 3.
  host.type(" ").line("u").type(" ");
  ASSERT_TRUE(play());
  EXPECT_EQ(screenAt(0), "You encountered a Phorpolian slave driver!\nPress a key to fight.\n");
  // The enemy acts first; nothing is pending in the first turn.
  EXPECT_EQ(screenAt(1), kStatusAtStart + "-=- Slave driver -=-\nHealth:  130\n\n(?)\n");
  // The turn of the kill brings no attack, though the attack chance came up.
  EXPECT_EQ(screenAt(3),
            "You hit the slave driver 12 times with the uzi, taking away 180 health\n"
            "from the slave driver.\n"
            "-=- Brax -=-\n"
            "Health:  100\n"
            "Experience:  0\n"
            "(P)istol:  32\n"
            "(U)zi:  24\n"
            "(C)lub\n"
            "(R)un away\n"
            "\n"
            "-=- Slave driver -=-\n"
            "Health: -50\n"
            "\n"
            "You killed the slave driver!\n"
            "You gained 3 experience!\n"
            "Yippee!\n");
  // The status block on the kill screen still shows 0 because it is printed before the gain is
  // added.
  EXPECT_EQ(gameState().experience, 3);
  EXPECT_EQ(host.keysLeft(), 0u);
}

TEST_F(EncounterTest, TheSoldierOpensWithATypedLine) {
  stateGiving(entryOf(kSoldier) + soldierTurn(kNoAttack));
  // The soldier's opening reads a whole line where the slave driver's takes a single key. Its text
  // does not matter, and the script then runs out at the first turn's prompt.
  host.line("anything");
  ASSERT_FALSE(play());
  EXPECT_EQ(screenAt(0), "You encountered a Phorpolian soldier!\nPress a key to fight.\n?\n");
  EXPECT_EQ(turns().at(0), kStatusAtStart + "-=- Soldier -=-\nHealth:  160\n\n(?)\n");
}

// The health is what remains of the 100 a new game starts with, and the text is empty when no
// attack comes.
struct AttackCase {
  const char* name;
  int kind;
  std::vector<Draw> turn;
  const char* text;
  std::int16_t health;
};

TEST_F(EncounterTest, TheEnemyAttacksWithItsWeakAttackOrItsLaser) {
  // Both damages are drawn whichever attack is made, so each row gives the two different values.
  // In the first row the whip's 8 must count and not the laser's 14, which leaves 92.
  const std::vector<AttackCase> cases = {
      {"the whip", kSlaveDriver, slaveDriverTurn(0, 2, 8, 14),
       "The slave driver attacked you with his whip, taking\naway 8 health.\n", 92},
      {"the slave driver's laser", kSlaveDriver, slaveDriverTurn(2, kLaser, 8, 10),
       "The slave driver attacked you with his laser, taking\naway 10 health.\n", 90},
      {"the spike", kSoldier, soldierTurn(1, 0, 10, 18),
       "The soldier attacked you with his spike, taking\naway 10 health.\n", 90},
      {"the soldier's laser", kSoldier, soldierTurn(0, kLaser, 10, 18),
       "The soldier attacked you with his laser, taking\naway 18 health.\n", 82},
      {"no attack on a chance of 3", kSoldier, soldierTurn(kNoAttack, 0, 14, 18), "", 100},
  };
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost fight;
    restart(fight);
    stateGiving(entryOf(c.kind) + c.turn);
    // One Enter serves both openings, as the slave driver's key and as the soldier's line. The run
    // then stops at the first prompt, with the attack already made.
    fight.line("");
    play();
    const std::string turn = screenNow();
    // What stands before the status block is the attack text. Without an attack the block opens
    // the screen and the cut gives an empty string, as the last row expects.
    EXPECT_EQ(turn.substr(0, turn.find("-=- Brax")), c.text);
    EXPECT_EQ(gameState().health, c.health);
  }
}

TEST_F(EncounterTest, TheSoldierKillsAHeroWithNoHealthLeft) {
  gameState().health = 5;
  // The starting state is kept so that the draws can be counted afterwards. A spike of 10 takes
  // the health from 5 to -5.
  const std::uint32_t start = stateGiving(entryOf(kSoldier) + soldierTurn(0, 0, 10));
  // The last key is spare. It must still be there at the end, which shows that the death waits for
  // no key.
  host.line("").line("p").type(" ");
  ASSERT_TRUE(play());
  // The turn in which the health falls still shows the status and the prompt.
  EXPECT_NE(turns().at(0).find("away 10 health.\n-=- Brax -=-\nHealth: -5\n"), std::string::npos)
      << turns().at(0);
  EXPECT_EQ(gameState().dead, 1);
  EXPECT_EQ(gameState().pistolAmmo, 32) << "the shot chosen is never fired";
  EXPECT_EQ(screenText(pc().display), "") << "the screen is left cleared";
  EXPECT_EQ(randomState(), stateAfter(start, 3 + 5)) << "the last turn draws nothing";
  EXPECT_EQ(host.keysLeft(), 1u);
}

TEST_F(EncounterTest, TheSlaveDriverCannotKillAndCannotBeOutrunByTheDying) {
  gameState().health = 3;
  // Two whips of 8 take the health from 3 to -5 and then to -13. The third turn has no attack, so
  // the health at the end can be checked exactly.
  stateGiving(entryOf(kSlaveDriver) + slaveDriverTurn(0, 0, 8) + slaveDriverTurn(0, 0, 8) +
              slaveDriverTurn(kNoAttack));
  host.type(" ").line("x").line("r");
  ASSERT_FALSE(play()) << "the fight goes on";
  // Stops the test here when a turn is missing, as the indexing below has no bounds check of its
  // own.
  ASSERT_EQ(turns().size(), 3u);
  EXPECT_NE(turns()[0].find("Health: -5\n"), std::string::npos) << turns()[0];
  EXPECT_NE(turns()[1].find("Health: -13\n"), std::string::npos) << turns()[1];
  EXPECT_EQ(turns()[2].find("You tried to run away, but couldn't outrun\nthe slave driver.\n"), 0u)
      << turns()[2];
  EXPECT_EQ(gameState().health, -13);
  EXPECT_EQ(gameState().dead, 0);
}

struct RunAwayCase {
  const char* name;
  std::int16_t health;
  std::vector<Draw> draws;
  std::vector<std::string> lines;  // typed at the prompts
  bool ranAway;
  bool failedMessage;  // the turn after the last line opens with the failed-escape message
};

TEST_F(EncounterTest, RunningAwayNeedsTheEnemyWeakerThanTheHero) {
  // The pistol's 4 hits of 23 leave the slave driver 38.
  const std::vector<Draw> wornDown = entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack) +
                                     std::vector<Draw>{is(3, 1, 4), is(3, 20, 23)} +
                                     slaveDriverTurn(kNoAttack);
  // Escape needs an enemy with less health than the hero, and the failure message one with more.
  // At 130 against 130 neither holds, so the line passes without effect.
  const std::vector<RunAwayCase> cases = {
      {"against a fresh enemy it fails",
       100,
       entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack),
       {"r"},
       false,
       true},
      {"a worn-down enemy is outrun", 100, wornDown, {"p", "r"}, true, false},
      {"an enemy just as strong: nothing happens",
       130,
       entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack),
       {"r"},
       false,
       false},
      {"only the next turn shows the failure",
       100,
       entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack),
       {"r", "x"},
       false,
       false},
      {"\"R\" is not running away",
       100,
       entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack),
       {"R"},
       false,
       false},
  };
  for (const RunAwayCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost fight;
    restart(fight);
    gameState().health = c.health;
    // The list covers the draws only up to the turn in which the escape is decided. Later draws
    // follow from the state found, so the checks below look only at how the screen opens.
    stateGiving(c.draws);
    fight.type(" ");
    for (const std::string& line : c.lines) fight.line(line);
    // Only a successful escape shows a screen that waits for one more key.
    if (c.ranAway) fight.type(" ");
    const bool ended = play();
    EXPECT_EQ(ended, c.ranAway);
    if (c.ranAway) {
      EXPECT_EQ(fight.screens().back().text(), "You ran away from the enemy.\n")
          << "the screen of the last key";
      continue;
    }
    const std::string next = screenNow();
    EXPECT_EQ(next.starts_with("You tried to run away, but couldn't outrun\nthe slave driver.\n"),
              c.failedMessage)
        << next;
  }
}

// The pointer to member names the count that a row sets up and checks, so one loop serves all the
// weapons. An empty shot means that the weapon must not fire and draws nothing.
struct WeaponCase {
  const char* name;
  std::string command;
  std::int16_t GameState::*count;
  std::int16_t before;
  std::vector<Draw> shot;  // hits and damage when it fires
  const char* text;        // what the next turn opens with, up to the status block
  std::int16_t after;
};

TEST_F(EncounterTest, WeaponsFireWhileTheyHaveWhatTheyNeed) {
  const auto pistol = &GameState::pistolAmmo;
  const auto uzi = &GameState::uziAmmo;
  const auto shells = &GameState::shotgunShells;
  // The pistol needs 4 rounds and takes 4, and the shotgun takes one shell. The uzi fires from 6
  // rounds but takes 12, so 6 becomes -6. A shortage is reported after a shot too, when what is
  // left is too little for another: 7 pistol rounds become 3 and bring the message. The club's row
  // sets the pistol to 0 and expects no message, as only the chosen weapon reports its shortage.
  const std::vector<WeaponCase> cases = {
      {"the pistol",
       "p",
       pistol,
       32,
       {is(3, 1, 1), is(3, 20, 20)},
       "You hit the slave driver 1 times with the pistol, taking away 20 health\nfrom the slave "
       "driver.\n",
       28},
      {"the pistol's last shot is followed by its shortage",
       "p",
       pistol,
       7,
       {is(3, 1, 2), is(3, 20, 21)},
       "You hit the slave driver 2 times with the pistol, taking away 42 health\nfrom the slave "
       "driver.\n"
       "You don't have enough pistol ammo!\n",
       3},
      {"the pistol at 4 fires",
       "p",
       pistol,
       4,
       {is(3, 1, 3), is(3, 20, 22)},
       "You hit the slave driver 3 times with the pistol, taking away 66 health\nfrom the slave "
       "driver.\n"
       "You don't have enough pistol ammo!\n",
       0},
      {"the pistol at 3 does not fire",
       "p",
       pistol,
       3,
       {},
       "You don't have enough pistol ammo!\n",
       3},
      {"the shotgun",
       "s",
       shells,
       9,
       {is(9, 11, 20), is(2, 7, 9)},
       "You hit the slave driver 20 times with the shotgun, taking away 180 health\nfrom the slave "
       "driver.\n",
       8},
      {"the last shell is followed by its shortage",
       "s",
       shells,
       1,
       {is(9, 11, 11), is(2, 7, 7)},
       "You hit the slave driver 11 times with the shotgun, taking away 77 health\nfrom the slave "
       "driver.\n"
       "You don't have any shotgun shells!\n",
       0},
      {"no shells", "s", shells, 0, {}, "You don't have any shotgun shells!\n", 0},
      {"the uzi",
       "u",
       uzi,
       36,
       {is(7, 5, 5), is(2, 13, 13)},
       "You hit the slave driver 5 times with the uzi, taking away 65 health\nfrom the slave "
       "driver.\n",
       24},
      {"the uzi at 12 fires and runs short",
       "u",
       uzi,
       12,
       {is(7, 5, 6), is(2, 13, 14)},
       "You hit the slave driver 6 times with the uzi, taking away 84 health\nfrom the slave "
       "driver.\n"
       "You don't have enough ammo to shoot the uzi!\n",
       0},
      {"the uzi fires with 6 and takes 12",
       "u",
       uzi,
       6,
       {is(7, 5, 7), is(2, 13, 15)},
       "You hit the slave driver 7 times with the uzi, taking away 105 health\nfrom the slave "
       "driver.\n"
       "You don't have enough ammo to shoot the uzi!\n",
       -6},
      {"the uzi at 5 does not fire",
       "u",
       uzi,
       5,
       {},
       "You don't have enough ammo to shoot the uzi!\n",
       5},
      {"the club always works",
       "c",
       pistol,
       0,
       {is(2, 1, 3), is(2, 3, 5)},
       "You hit the slave driver 3 times with the club, taking away 15 health\nfrom the slave "
       "driver.\n",
       0},
  };
  for (const WeaponCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost fight;
    restart(fight);
    gameState().hasShotgun = 1;
    gameState().*c.count = c.before;
    // The second turn must bring no attack either, or its text would stand before the status block
    // along with the weapon's message.
    stateGiving(entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack) + c.shot +
                slaveDriverTurn(kNoAttack));
    fight.type(" ").line(c.command);
    // The result is not checked because the run may stop in two places: at the next prompt, or at
    // the key after a kill, as when the shotgun's 20 hits of 9 take 180 from 130.
    play();
    const std::string next = screenNow();
    EXPECT_EQ(next.substr(0, next.find("-=- Brax")), c.text);
    EXPECT_EQ(gameState().*c.count, c.after);
  }
}

struct CommandCase {
  const char* name;
  std::string command;
  bool shotgun;
  bool uberman;
};

TEST_F(EncounterTest, CommandsThatSetNoActionBringOnlyTheEnemysTurn) {
  // The first three rows have both the shotgun and Uberman mode, so only the typed text can be the
  // cause. Each of the others lacks just the one thing its command needs.
  const std::vector<CommandCase> cases = {
      {"a capital letter", "P", true, true},
      {"a word", "pistol", true, true},
      {"an empty line", "", true, true},
      {"s without the shotgun", "s", false, true},
      {"i without Uberman mode", "i", true, false},
      {"g without Uberman mode", "g", true, false},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost fight;
    restart(fight);
    gameState().hasShotgun = c.shotgun ? 1 : 0;
    // Shells are there even without the shotgun, so "s" is refused for the missing gun and not for
    // missing shells.
    gameState().shotgunShells = 5;
    gameState().ubermanMode = c.uberman;
    const std::uint32_t start = stateGiving(entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack) +
                                            slaveDriverTurn(kNoAttack));
    fight.type(" ").line(c.command);
    play();
    EXPECT_TRUE(screenNow().starts_with("-=- Brax -=-\n")) << screenNow();
    EXPECT_EQ(gameState().pistolAmmo, 32);
    EXPECT_EQ(gameState().shotgunShells, 5);
    EXPECT_EQ(gameState().health, 100);
    // Three draws at the entry and five in each of two turns. A shot would have added two more.
    EXPECT_EQ(randomState(), stateAfter(start, 3 + 5 + 5)) << "no shot was drawn";
  }
}

TEST_F(EncounterTest, TheStatusBlockShowsTheShotgunAndTheUberActionsWhenThereAreAny) {
  gameState().hasShotgun = 1;
  gameState().shotgunShells = 6;
  gameState().ubermanMode = true;
  stateGiving(entryOf(kSoldier) + soldierTurn(kNoAttack));
  host.line("");
  ASSERT_FALSE(play());
  EXPECT_EQ(turns().at(0),
            "-=- Brax -=-\n"
            "Health:  100\n"
            "Experience:  0\n"
            "(P)istol:  32\n"
            "(U)zi:  36\n"
            "(C)lub\n"
            "(S)hotgun ammo:  6\n"
            "\u00dcber-(I)tems!\n"
            "\u00dcber-(G)ib!\n"
            "(R)un away\n"
            "\n"
            "-=- Soldier -=-\n"
            "Health:  160\n"
            "\n"
            "(?)\n");
  // Row 8 is the first Über line, after the seven rows from the name to the shotgun. The text form
  // gives the letter as Unicode, while the cell holds the PC's own byte.
  EXPECT_EQ(pc().display.cell(8, 1).ch, 0x9A) << "the letter of the PC's character set";
}

TEST_F(EncounterTest, UberItemsSetTheCountsToExactly1000) {
  gameState().ubermanMode = true;
  gameState().health = 40;
  gameState().pistolAmmo = 1500;
  gameState().uziAmmo = -6;
  // No attack in either turn, as one would lower the health that the item is to set to 100.
  stateGiving(entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack) + slaveDriverTurn(kNoAttack));
  host.type(" ").line("i");
  ASSERT_FALSE(play());
  EXPECT_TRUE(turns().at(1).starts_with("You got lots of stuff!\n-=- Brax -=-\nHealth:  100\n"))
      << turns().at(1);
  // The values are set and not added to: 1500 pistol rounds go down to 1000 and -6 uzi rounds go
  // up to it, while health gets 100.
  EXPECT_EQ(gameState().health, 100);
  EXPECT_EQ(gameState().pistolAmmo, 1000);
  EXPECT_EQ(gameState().uziAmmo, 1000);
  EXPECT_EQ(gameState().shotgunShells, 1000);
  EXPECT_EQ(gameState().hasShotgun, 1);
}

struct KillCase {
  const char* name;
  int kind;
  std::int16_t experience;
  std::vector<Draw> lastTurn;  // with the experience gain
  bool missionEnd;
};

TEST_F(EncounterTest, ASoldierKillThatBringsExperienceTo160EndsTheMission) {
  // The gain is added before the limit is tested: 154 and 5 make 159 and the run goes on, 155 and
  // 5 make 160 and end it. The slave driver's 158 and 4 pass the limit without effect.
  const std::vector<KillCase> cases = {
      {"159 is not enough", kSoldier, 154, soldierTurn(0, 0, -1, -1, 5), false},
      {"160 completes the mission", kSoldier, 155, soldierTurn(0, 0, -1, -1, 5), true},
      {"and so does more", kSoldier, 200, soldierTurn(0, 0, -1, -1, 3), true},
      {"a slave driver kill never does", kSlaveDriver, 158, slaveDriverTurn(0, 0, -1, -1, 4),
       false},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost fight;
    restart(fight);
    gameState().ubermanMode = true;
    gameState().experience = c.experience;
    const auto firstTurn = c.kind == kSoldier ? soldierTurn(kNoAttack) : slaveDriverTurn(kNoAttack);
    // No shot stands between the two turns because the Über-gib makes no draws. The last turn's
    // attack chance of 0 would bring an attack, but the kill prevents it.
    stateGiving(entryOf(c.kind) + firstTurn + c.lastTurn);
    fight.line("").line("g").type(" ");
    if (c.missionEnd) fight.type(" ");  // the closing picture's key
    // Stays -1 when no RunEnd is thrown, which keeps a normal return apart from an end with status
    // 0.
    int status = -1;
    try {
      // Called directly because the test needs the status that RunEnd carries. ScriptExhausted is
      // not caught here, so a run that asks for more keys than were scripted fails the test.
      runEncounter();
    } catch (const RunEnd& end) {
      status = end.status;
    }
    EXPECT_EQ(fight.keysLeft(), 0u);
    // The kill is on the last recorded screen, or on the one before it when the closing picture
    // has taken a key of its own.
    const std::string& kill =
        fight.screens().at(fight.screens().size() - (c.missionEnd ? 2 : 1)).text();
    const std::string enemy = c.kind == kSoldier ? "soldier" : "slave driver";
    // Über-gib kills at once: the enemy's health shows 0 and the kill follows in the same turn.
    EXPECT_TRUE(kill.starts_with("You put on your \u00dcber-cape and run at the " + enemy +
                                 ",\ngibbing him into oblivion!\n-=- Brax -=-\n"))
        << kill;
    EXPECT_NE(kill.find("Health:  0\n\nYou killed the " + enemy + "!\n"), std::string::npos)
        << kill;
    const std::string missionText =
        "The soldier dropped the master controller for this\n"
        "sector! Congratulations, the mission is complete!\n";
    EXPECT_EQ(kill.find(missionText) != std::string::npos, c.missionEnd);
    EXPECT_TRUE(kill.ends_with("experience!\n" + std::string(c.missionEnd ? missionText : "") +
                               "Yippee!\n"))
        << kill;
    EXPECT_EQ(status, c.missionEnd ? 0 : -1)
        << "the run ends with status 0 after the closing picture";
    if (c.missionEnd) {
      EXPECT_EQ(fight.screens().back().mode, DisplayMode::Vga11)
          << "the 2-colour closing picture was on screen";
    }
  }
}

}  // namespace
