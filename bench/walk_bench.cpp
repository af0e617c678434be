// SPDX-License-Identifier: MIT
// A long game played by a bot: 10,000 walk passes on the shipped map with the encounters, finds
// and fights they bring, games after deaths and after completed missions. It shows how long the
// game's own work takes and that memory stays flat however long the game runs.
//
// The bot is a scripted host whose script is a rule instead of a list: it answers each poll
// from what the screen shows (a step on the map, a command at the fight's prompt, Enter for a
// typed line, a key for a key wait), so it keeps no record that grows with the game.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "../tools/bitmap_writer.h"
#include "explore/map_file.h"
#include "explore/new_game.h"
#include "explore/walk_loop.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"

namespace {

namespace fs = std::filesystem;

constexpr long kPasses = 10000;

struct Tally {
  long passes = 0;
  long turns = 0;
  long typedLines = 0;
  long keyWaits = 0;
  long saves = 0;
  long deaths = 0;
  long missions = 0;
};

class BotHost : public Host {
 public:
  Tally tally;
  long passLimit = 0;

  void present(const Display&) override {}
  void pause(Keyboard&, int) override {}
  void beep() override {}
  TimeOfDay localTime() override { return {12, 0, 0, 0}; }

  void pollInput(Keyboard& keyboard, int) override {
    const Display& d = pc().display;
    if (d.cursorShown()) return typeLine(keyboard, rowText(d, d.cursorRow()).starts_with("(?)"));
    if (!mapOnScreen(d)) {
      ++tally.keyWaits;
      keyboard.push(Key{" "});
      return;
    }
    ++tally.passes;
    if (tally.passes >= passLimit) return push(keyboard, "\x1b");
    const auto pick = random_() % 100;
    if (pick < 70) return push(keyboard, std::string(1, "8246"[pick % 4]));
    if (pick == 70) {
      ++tally.saves;
      return push(keyboard, "s");
    }
    // Otherwise a pass with no key, or one that does nothing.
    if (pick < 85) push(keyboard, "x");
  }

 private:
  static void push(Keyboard& keyboard, const std::string& key) { keyboard.push(Key{key}); }

  static std::string rowText(const Display& d, int row) {
    std::string text;
    for (int col = 1; col <= d.cols(); ++col) text += static_cast<char>(d.cell(row, col).ch);
    return text;
  }

  // The walk's screen: the map's first row stands on the first screen row.
  static bool mapOnScreen(const Display& d) {
    const std::string& first = mapRows().row(1);
    return !first.empty() && rowText(d, 1).starts_with(first);
  }

  void typeLine(Keyboard& keyboard, bool fightPrompt) {
    std::string line;
    if (fightPrompt) {
      ++tally.turns;
      // Weak, the bot takes Über-items one time in two; so some games end in a death and
      // others go on to complete the mission.
      static constexpr const char* kCommands[] = {"p", "p", "p", "u", "u", "s", "s",
                                                  "c", "c", "r", "r", "x", "g"};
      line = gameState().health < 40 && random_() % 2 == 0
                 ? "i"
                 : kCommands[random_() % std::size(kCommands)];
    } else {
      ++tally.typedLines;
    }
    for (char c : line + "\r") push(keyboard, std::string(1, c));
  }

  std::mt19937 random_{20240601};
};

long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long currentRssKb() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Plays games until the bot has walked its passes: after a death or a completed mission the
// next game starts, as a player would start one from the main menu.
void playUntil(BotHost& bot, long passes) {
  bot.passLimit = passes;
  while (bot.tally.passes < passes) {
    try {
      if (runNewGame() == GameEnd::died) ++bot.tally.deaths;
    } catch (const RunEnd&) {
      ++bot.tally.missions;
      pc().display.setMode(DisplayMode::Vga12);
    }
  }
}

// A game folder with the shipped map and, while the game's pictures are not shipped yet, a
// one-pixel closing picture.
fs::path makeGameFolder() {
  fs::path folder = fs::temp_directory_path() / ("bztrd-walk-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path data = fs::path(BZTRD_SOURCE_DIR) / "data";
  fs::copy_file(data / "test.bzm", folder / "test.bzm", fs::copy_options::overwrite_existing);
  if (fs::exists(data / "end.bmp")) {
    fs::copy_file(data / "end.bmp", folder / "end.bmp", fs::copy_options::overwrite_existing);
  } else {
    std::ofstream(folder / "end.bmp", std::ios::binary)
        << bitmap::fileBytes({.width = 1,
                              .height = 1,
                              .bitCount = 1,
                              .palette = std::string(8, '\0'),
                              .pixels = std::string(4, '\0')});
  }
  return folder;
}

void longGame(benchmark::State& state) {
  const fs::path previous = fs::current_path();
  const fs::path folder = makeGameFolder();
  fs::current_path(folder);

  BotHost bot;
  Run::start(bot);
  pc().display.setMode(DisplayMode::Vga12);
  gameState().ubermanMode = true;  // the Über actions are among the bot's commands
  // A first long stretch of the game, with deaths and missions in it, so that what the game
  // needs is in place before memory is measured.
  playUntil(bot, kPasses);
  const long peakBefore = peakRssKb();
  long peakAfterFirst = 0;
  long currentAfterFirst = 0;

  Tally total;
  for (auto _ : state) {
    bot.tally = Tally{};
    playUntil(bot, kPasses);
    if (peakAfterFirst == 0) {
      peakAfterFirst = peakRssKb();
      currentAfterFirst = currentRssKb();
    }
    total.passes += bot.tally.passes;
    total.turns += bot.tally.turns;
    total.typedLines += bot.tally.typedLines;
    total.keyWaits += bot.tally.keyWaits;
    total.saves += bot.tally.saves;
    total.deaths += bot.tally.deaths;
    total.missions += bot.tally.missions;
  }
  const auto perRun = [&state](long n) {
    return static_cast<double>(n) / static_cast<double>(state.iterations());
  };
  state.counters["passes"] = perRun(total.passes);
  state.counters["fight_turns"] = perRun(total.turns);
  state.counters["typed_lines"] = perRun(total.typedLines);
  state.counters["key_waits"] = perRun(total.keyWaits);
  state.counters["saves"] = perRun(total.saves);
  state.counters["deaths"] = perRun(total.deaths);
  state.counters["missions"] = perRun(total.missions);
  // Peak memory after the first stretch, after the first measured game and after the last; the
  // resident memory's growth from the first measured game to the last.
  state.counters["peak_rss_kb_warm"] = static_cast<double>(peakBefore);
  state.counters["peak_rss_kb_first"] = static_cast<double>(peakAfterFirst);
  state.counters["peak_rss_kb_last"] = static_cast<double>(peakRssKb());
  state.counters["rss_kb_growth"] = static_cast<double>(currentRssKb() - currentAfterFirst);

  fs::current_path(previous);
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(longGame)
    ->Name("walk/10000 passes with encounters and fights")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
