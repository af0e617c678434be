// SPDX-License-Identifier: MIT
// What a fight's prompt and the waits of an encounter offer the host: the commands that act now,
// and the Enter a typed-line wait takes.
#include <gtest/gtest.h>

#include "encounter_fixture.h"

namespace {

constexpr int kSlaveDriver = 1;
constexpr int kSoldier = 5;
constexpr int kHealthPack = 11;

// The draws script the random results and the keys script the input; both have to bring the
// encounter exactly to the wait under test. A case that leaves out the last three fields plays a
// hero of health 100 without the shotgun and outside Uberman mode.
struct OfferCase {
  const char* name;
  int kind;
  std::vector<Draw> draws;
  std::vector<std::string> keys;  // typed before the wait looked at, each a key or a line
  Offers offered;
  std::int16_t health = 100;
  bool shotgun = false;
  bool uberman = false;
};

TEST_F(EncounterTest, EachWaitOffersWhatItTakes) {
  const Offers fresh{{"p", "Pistol"}, {"u", "Uzi"}, {"c", "Club"}};
  // The fresh fight's three and more after them.
  const auto freshAnd = [&fresh](const Offers& more) {
    // Works on a copy, so the shared list stays as it is for later cases; added offers go last,
    // because the comparison minds their order.
    Offers all = fresh;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // The pistol's 4 hits of 23 leave the slave driver 38.
  const std::vector<Draw> wornDown = entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack) +
                                     std::vector<Draw>{is(3, 1, 4), is(3, 20, 23)} +
                                     slaveDriverTurn(kNoAttack);
  // Running away needs an enemy strictly weaker than the hero. The driver starts at 130, so 130 -
  // 4 * 23 = 38 is below the hero's 100, while a hero raised to 130 only equals him. Two such
  // shots make 184 and kill him.
  const std::vector<OfferCase> cases = {
      {"a find's line takes Enter", kHealthPack, entryOf(kHealthPack), {}, {{"\r", "Go on"}}},
      {"the soldier's opening line takes Enter",
       kSoldier,
       entryOf(kSoldier),
       {},
       {{"\r", "Fight"}}},
      {"the slave driver's opening waits for any key", kSlaveDriver, entryOf(kSlaveDriver), {}, {}},
      {"a fresh fight: pistol, uzi and club",
       kSlaveDriver,
       entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack),
       {" "},
       fresh},
      {"the shotgun once the hero has one",
       kSlaveDriver,
       entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack),
       {" "},
       freshAnd({{"s", "Shotgun"}}),
       100,
       true},
      {"the Uber actions in Uberman mode",
       kSoldier,
       entryOf(kSoldier) + soldierTurn(kNoAttack),
       {"\r"},
       freshAnd({{"i",
                  "\x9A"
                  "ber-items"},
                 {"g",
                  "\x9A"
                  "ber-gib"}}),
       100,
       false,
       true},
      {"running away from an enemy weaker than the hero",
       kSlaveDriver,
       wornDown,
       {" ", "p\r"},
       freshAnd({{"r", "Run away"}})},
      {"not from one just as strong",
       kSlaveDriver,
       entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack),
       {" "},
       fresh,
       130},
      {"the kill's wait for a key offers nothing",
       kSlaveDriver,
       entryOf(kSlaveDriver) + slaveDriverTurn(kNoAttack) +
           std::vector<Draw>{is(3, 1, 4), is(3, 20, 23)} + slaveDriverTurn(kNoAttack) +
           std::vector<Draw>{is(3, 1, 4), is(3, 20, 23)} + slaveDriverTurn(kNoAttack),
       {" ", "p\r", "p\r"},
       {}},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost at;
    restart(at);
    gameState().health = c.health;
    gameState().hasShotgun = c.shotgun ? 1 : 0;
    gameState().ubermanMode = c.uberman;
    stateGiving(c.draws);
    // All input is queued before play, which stops where the keys run out. One key too many would
    // carry the encounter past the wait to be looked at.
    for (const std::string& k : c.keys) at.type(k);
    ASSERT_FALSE(play()) << "the encounter waits";
    // Stops the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(at.frameOffers().empty());
    // Earlier waits leave their offers in the list too; only the last belongs to this wait. An
    // empty expected list means a wait that offers nothing.
    EXPECT_EQ(at.frameOffers().back(), c.offered) << screenNow();
  }
}

}  // namespace
