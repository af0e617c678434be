// SPDX-License-Identifier: MIT
// What the window host writes: screenshots as PNG files, and the beep as sound.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/files/files.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/host/window/beep_tone.h"
#include "platform/host/window/screenshot.h"
#include "platform/shared/vga_frame.h"
#include "record/run.h"
#include "support/file_size_limit.h"
#include "support/game_dir.h"
#include "test_pictures.h"

namespace {

int signChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
  return changes;
}

// A run whose files lead to these folders (the current one by default): the window host takes
// its screenshots in one.
struct RunIn {
  ScriptedHost host;
  explicit RunIn(FileFolders folders = {}) { Run::start(host, {std::move(folders)}); }
};

}  // namespace

TEST(Screenshot, PngOfTheScreenUnderAFreshName) {
  GameDir dir;
  const RunIn run;
  dir.write("bztrd001.png", "an earlier shot");
  Display d;
  d.setMode(DisplayMode::Vga13);
  for (int x = 0; x < 320; ++x) d.plotPixel(x, x % 200, static_cast<std::uint8_t>(x));
  d.putChar(1, 1, 'S', 14);
  Frame frame;
  renderFrame(d, {}, frame);

  std::string error;
  EXPECT_EQ(saveScreenshot(frame, error), "bztrd002.png") << error;
  EXPECT_EQ(saveScreenshot(frame, error), "bztrd003.png") << error;
  EXPECT_EQ(dir.read("bztrd001.png"), "an earlier shot");
  const Frame saved = readPng("bztrd002.png");
  EXPECT_EQ(saved.width, 320);
  EXPECT_EQ(saved.height, 200);
  EXPECT_TRUE(saved == frame) << "the PNG differs from the screen";
}

TEST(Screenshot, AFolderThatTakesNoFileGivesAReason) {
  GameDir dir;
  const RunIn run;
  // The current folder removed from under the program: no file can be made in it.
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove(dir.path() / "gone");
  const Frame frame{2, 1, {0, 0xFFFFFF}};
  std::string error;
  const std::string name = saveScreenshot(frame, error);
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(name, "");
  EXPECT_NE(error.find("bztrd001.png"), std::string::npos) << error;
}

// Under a limit on the size of files (ulimit -f) the shot fails with a reason and leaves no
// file, instead of the limit's signal ending the game.
TEST(Screenshot, AFileSizeLimitGivesAReasonAndNoFile) {
  GameDir dir;
  const RunIn run;
  const Frame frame{640, 480, std::vector<std::uint32_t>(640 * 480, 0xAA5500)};
  std::string error;
  std::string name;
  {
    const FileSizeLimit limit(100);
    name = saveScreenshot(frame, error);
  }
  EXPECT_EQ(name, "");
  EXPECT_NE(error.find("bztrd001.png"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists("bztrd001.png"));
}

TEST(Screenshot, GoesToTheSaveFolderWhenTheGameFolderIsNotTheOneWrittenTo) {
  GameDir dir;
  std::filesystem::create_directory("game");
  const RunIn run({(dir.path() / "game").string(), (dir.path() / "saves/bztrd").string()});
  const Frame frame{2, 1, {0, 0xFFFFFF}};
  std::string error;
  const std::string name = saveScreenshot(frame, error);
  EXPECT_EQ(name, (dir.path() / "saves/bztrd/bztrd001.png").string()) << error;
  EXPECT_TRUE(readPng(name) == frame);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "game"));
}

TEST(Beep, AnEightHundredHertzToneOfAQuarterSecond) {
  for (const int rate : {44100, 48000, 22050}) {
    const auto samples = beepSamples(rate);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(rate / 4)) << rate;
    // 800 Hz for 0.25 s: 200 periods, 400 half-periods.
    EXPECT_NEAR(signChanges(samples), 399, 1) << rate;
  }
}

TEST(Beep, ReachesTheSoundDeviceOrIsSkippedWithoutOne) {
  GameDir dir;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    Beeper beeper;
    beeper.beep();  // no device: nothing happens, and nothing fails
    beeper.beep();
  }

  bool haveDisk = false;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    haveDisk |= std::string(SDL_GetAudioDriver(i)) == "disk";
  if (!haveDisk) GTEST_SKIP() << "SDL has no disk audio driver to listen with";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir.path() / "sound.raw").c_str(), 1);
  {
    Beeper beeper;
    beeper.beep();
    beeper.beep();  // while the first still sounds: not queued again
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    beeper.tidy();
  }
  unsetenv("SDL_AUDIODRIVER");
  const std::string raw = dir.read("sound.raw");
  std::vector<std::int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  std::vector<std::int16_t> sounding;
  for (const std::int16_t s : samples)
    if (s != 0) sounding.push_back(s);
  EXPECT_EQ(sounding.size(), 12000u) << "a quarter second at 48000 Hz, once";
  EXPECT_NEAR(signChanges(sounding), 399, 1);
}
