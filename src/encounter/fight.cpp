// SPDX-License-Identifier: MIT
// The fight: the opening, then turns of the hero's action, the enemy's attack and the status.
#include "encounter/fight.h"

#include <string>

#include "console/console.h"
#include "console/random.h"
#include "encounter/weapons.h"
#include "picture/show_picture.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"

namespace {

enum class Action { none, pistol, shotgun, uzi, club, uberItems, uberGib };

constexpr std::int16_t kMissionExperience = 160;
constexpr std::int16_t kUberCount = 1000;

void carryOut(Action action, const Enemy& enemy, std::int16_t& enemyHealth) {
  GameState& g = gameState();
  switch (action) {
    case Action::none:
      return;
    case Action::pistol:
      return fireWeapon(WeaponKind::pistol, enemy, enemyHealth);
    case Action::shotgun:
      return fireWeapon(WeaponKind::shotgun, enemy, enemyHealth);
    case Action::uzi:
      return fireWeapon(WeaponKind::uzi, enemy, enemyHealth);
    case Action::club:
      return fireWeapon(WeaponKind::club, enemy, enemyHealth);
    case Action::uberItems:
      writeLine("You got lots of stuff!");
      g.hasShotgun = 1;
      g.shotgunShells = g.uziAmmo = g.pistolAmmo = kUberCount;
      g.health = kFullHealth;
      return;
    case Action::uberGib:
      enemyHealth = 0;
      writeLine(enemy.uberGibLine);
      writeLine("gibbing him into oblivion!");
      return;
  }
}

void enemyAttack(const char* attackLine, std::int16_t damage) {
  writeLine(attackLine);
  writeText("away");
  writeNumber(damage);
  writeLine("health.");
  addTo(gameState().health, -damage);
}

void writeStatusBlock(const Enemy& enemy, std::int16_t enemyHealth) {
  const GameState& g = gameState();
  writeLine("-=- Brax -=-");
  writeText("Health: ");
  writeNumberLine(g.health);
  writeText("Experience: ");
  writeNumberLine(g.experience);
  writeText("(P)istol: ");
  writeNumberLine(g.pistolAmmo);
  writeText("(U)zi: ");
  writeNumberLine(g.uziAmmo);
  writeLine("(C)lub");
  if (g.hasShotgun == 1) {
    writeText("(S)hotgun ammo: ");
    writeNumberLine(g.shotgunShells);
  }
  if (g.ubermanMode) {
    writeLine(
        "\x9A"
        "ber-(I)tems!");
    writeLine(
        "\x9A"
        "ber-(G)ib!");
  }
  writeLine("(R)un away");
  writeLine("");
  writeLine(enemy.heading);
  writeText("Health: ");
  writeNumberLine(enemyHealth);
  writeLine("");
}

// The kill; a soldier kill that brings experience to 160 or more ends the run after the
// closing picture.
void kill(const Enemy& enemy, std::int16_t experienceGain) {
  writeLine(enemy.killLine);
  writeText("You gained");
  writeNumber(experienceGain);
  writeLine("experience!");
  addTo(gameState().experience, experienceGain);
  const bool missionComplete = enemy.canEndMission && gameState().experience >= kMissionExperience;
  if (missionComplete) {
    writeLine("The soldier dropped the master controller for this");
    writeLine("sector! Congratulations, the mission is complete!");
  }
  writeLine("Yippee!");
  waitForKey();
  if (missionComplete) {
    showPicture("end.bmp");
    endRun(0);
  }
}

// The action that a typed command makes pending; the shotgun needs to be owned and the two
// Über actions need Überman mode, or the command is ignored without a word.
Action chosenAction(const std::string& command) {
  const GameState& g = gameState();
  if (command == "p") return Action::pistol;
  if (command == "u") return Action::uzi;
  if (command == "c") return Action::club;
  if (command == "s" && g.hasShotgun == 1) return Action::shotgun;
  if (command == "i" && g.ubermanMode) return Action::uberItems;
  if (command == "g" && g.ubermanMode) return Action::uberGib;
  return Action::none;
}

// Running away gets away only from an enemy weaker than the hero.
bool getsAway(std::int16_t enemyHealth) { return enemyHealth < gameState().health; }

// The commands the "(?)" prompt offers, as the status block lists them: those that act now.
Offers commandsOffered(std::int16_t enemyHealth) {
  const GameState& g = gameState();
  Offers commands{{"p", "Pistol"}, {"u", "Uzi"}, {"c", "Club"}};
  if (g.hasShotgun == 1) commands.push_back({"s", "Shotgun"});
  if (g.ubermanMode) {
    commands.push_back({"i",
                        "\x9A"
                        "ber-items"});
    commands.push_back({"g",
                        "\x9A"
                        "ber-gib"});
  }
  if (getsAway(enemyHealth)) commands.push_back({"r", "Run away"});
  return commands;
}

}  // namespace

void runFight(const Enemy& enemy) {
  GameState& g = gameState();
  bool& runAwayFailed = run().fight.runAwayFailed;
  std::int16_t enemyHealth = enemy.startHealth;
  writeLine(enemy.openingLine);
  writeLine("Press a key to fight.");
  nameScreen("A fight");
  if (enemy.typedLineAtOpening) {
    offerAnswers({{"\r", "Fight"}});
    readLine("", true);
  } else {
    waitForKey();
  }

  // The enemy acts first: nothing is pending in the first turn.
  Action pending = Action::none;
  for (;;) {
    clearScreen();
    if (enemy.canKillHero && g.health <= 0) {
      g.dead = 1;
      return;
    }
    if (runAwayFailed) {
      writeLine("You tried to run away, but couldn't outrun");
      writeLine(enemy.nameLine);
    }
    carryOut(pending, enemy, enemyHealth);
    pending = Action::none;
    runAwayFailed = false;

    // All four are drawn every turn, whether or not the enemy attacks.
    const std::int16_t attackChance = roll(3, 0);
    const std::int16_t attackKind = roll(3, 0);
    const std::int16_t weakDamage = rollIn(enemy.weakDamage);
    const std::int16_t laserDamage = rollIn(enemy.laserDamage);
    if (attackChance < 3 && enemyHealth > 0) {
      if (attackKind < 3)
        enemyAttack(enemy.weakAttackLine, weakDamage);
      else
        enemyAttack(enemy.laserAttackLine, laserDamage);
    }
    writeStatusBlock(enemy, enemyHealth);
    nameScreen("A fight");
    const std::int16_t experienceGain = rollIn(enemy.experienceGain);
    if (enemyHealth <= 0) return kill(enemy, experienceGain);

    offerAnswers(commandsOffered(enemyHealth));
    const std::string command = readLine("(?)", false);
    if (command != "r") {
      pending = chosenAction(command);
      continue;
    }
    // Equal strength changes nothing.
    if (getsAway(enemyHealth)) {
      clearScreen();
      writeLine("You ran away from the enemy.");
      waitForKey();
      return;
    }
    if (enemyHealth > g.health) runAwayFailed = true;
  }
}
