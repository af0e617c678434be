// SPDX-License-Identifier: MIT
// The program itself in a window on the X server, played with real key presses: the start-up
// pictures, the main menu and the farewell, closing the window, and a desktop with no display.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/host/window/drawing_path.h"
#include "platform/machine.h"
#include "support/game_dir.h"
#include "support/run_game.h"
#include "test_pictures.h"
#include "window_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// bztrd with these arguments in the current folder, its standard error going to stderr.txt.
class Program {
 public:
  explicit Program(const std::vector<std::string>& args) {
    pid_ = fork();
    if (pid_ == 0) {
      freopen("stderr.txt", "w", stderr);
      std::vector<char*> argv{const_cast<char*>(BZTRD_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(BZTRD_BINARY, argv.data());
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  // The exit status, once the program has ended within a few seconds.
  std::optional<int> exitStatus() {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!status_ && Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The emulated display after the whole program has run on the scripted host with these keys.
Display displayAfter(const std::string& typed) {
  ScriptedHost script;
  script.type(typed);
  EXPECT_TRUE(runGame(script).scriptRanOut);
  return pc().display;
}

// The folder holds the map, so the program takes its game files from there.
void writeStartUpPictures(const GameDir& dir) {
  dir.copyGameFile("test.bzm");
  dir.write("qvr.bmp", eightBitPicture());
  dir.write("bztrd.bmp", grayRampPicture());
}

// The OpenGL libraries (and a software OpenGL's) that the process has mapped, one per line.
std::string openGlMapped(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string found;
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string file = line.substr(slash + 1);
    for (const char* gl :
         {"libGL", "libEGL", "libOpenGL", "swrast", "llvmpipe", "libLLVM", "_dri.so", "libgallium"})
      if (file.find(gl) != std::string::npos && found.find(file) == std::string::npos)
        found += file + "\n";
  }
  return found;
}

// Whether the machine has an OpenGL library to load at all.
bool haveOpenGl() {
  void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (gl) dlclose(gl);
  return gl != nullptr;
}

}  // namespace

// Without a graphics card (a virtual X server) the window draws with no OpenGL library mapped;
// with --renderer=gpu it draws through one, and the screen is the same either way.
TEST(WindowProgram, DrawsWithoutOpenGlUnlessAskedTo) {
  if (const std::string problem = startXServer(); !problem.empty()) GTEST_SKIP() << problem;
  GameDir dir;
  writeStartUpPictures(dir);
  const Display firstPicture = displayAfter("");
  struct Case {
    std::vector<std::string> args;
    bool openGl;
  };
  std::vector<Case> cases = {{{"--window", "--renderer=software"}, false}};
  if (!haveGpu()) cases.push_back({{"--window"}, false});
  if (haveOpenGl()) cases.push_back({{"--window", "--renderer=gpu"}, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Program game(c.args);
    const unsigned long window = waitForWindow();
    ASSERT_NE(window, 0u) << "no window";
    EXPECT_EQ(waitUntilShown(window, firstPicture, [] {}), "");
    const std::string mapped = openGlMapped(game.pid());
    if (c.openGl)
      EXPECT_NE(mapped, "");
    else
      EXPECT_EQ(mapped, "");
    xserver::closeWindow(window);
    EXPECT_EQ(game.exitStatus(), 0);
  }
}

TEST(WindowProgram, PlayedWithKeyPressesFromThePicturesToTheFarewell) {
  if (const std::string problem = startXServer(); !problem.empty()) GTEST_SKIP() << problem;
  if (!xserver::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  GameDir dir;
  writeStartUpPictures(dir);
  const Display firstPicture = displayAfter("");
  const Display secondPicture = displayAfter(" ");
  const Display mainMenu = displayAfter("  ");
  const auto nothing = [] {};

  Program game({"--window"});
  const unsigned long window = waitForWindow();
  ASSERT_NE(window, 0u) << "no window";
  ASSERT_TRUE(xserver::xdotool({"windowfocus", "--sync", std::to_string(window)}));
  EXPECT_EQ(waitUntilShown(window, firstPicture, nothing), "") << "first picture";
  ASSERT_TRUE(xserver::xdotool({"key", "space"}));
  EXPECT_EQ(waitUntilShown(window, secondPicture, nothing), "") << "second picture";
  ASSERT_TRUE(xserver::xdotool({"key", "space"}));
  EXPECT_EQ(waitUntilShown(window, mainMenu, nothing), "") << "main menu";
  ASSERT_TRUE(xserver::xdotool({"type", "5"}));
  ASSERT_TRUE(xserver::xdotool({"key", "Return"}));
  EXPECT_EQ(game.exitStatus(), 0);
  EXPECT_EQ(dir.read("stderr.txt"), "");
}

TEST(WindowProgram, ClosingTheWindowEndsItWithStatusZero) {
  if (const std::string problem = startXServer(); !problem.empty()) GTEST_SKIP() << problem;
  GameDir dir;
  writeStartUpPictures(dir);
  Program game({"--window"});
  const unsigned long window = waitForWindow();
  ASSERT_NE(window, 0u) << "no window";
  xserver::closeWindow(window);
  EXPECT_EQ(game.exitStatus(), 0);
  EXPECT_EQ(dir.read("stderr.txt"), "");
}

TEST(WindowProgram, NoDisplayToOpenAWindowOnSaysSoInOneLine) {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDisplay = display ? display : "";
  const std::string savedDriver = driver ? driver : "";
  // A display that cannot be reached, with SDL free to fall back to drivers that draw nowhere;
  // and no display at all.
  for (const char* unreachable : {":9999", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(unreachable ? unreachable : "no DISPLAY");
    GameDir dir;
    if (unreachable)
      setenv("DISPLAY", unreachable, 1);
    else
      unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    Program game({"--window"});
    const auto status = game.exitStatus();
    EXPECT_EQ(status, 1);
    const std::string err = dir.read("stderr.txt");
    EXPECT_NE(err.find("bztrd: cannot open a window"), std::string::npos) << err;
    if (!unreachable) {
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
  }
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  if (driver) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
}
