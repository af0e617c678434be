// SPDX-License-Identifier: MIT
// The program itself in a window on the X server, played with real key presses: the start-up
// pictures, the main menu and the farewell, closing the window, a desktop with no display, and
// the icon and class by which a desktop knows the window.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/host/window/drawing_path.h"
#include "platform/pc/machine.h"
#include "support/game_dir.h"
#include "support/run_game.h"
#include "test_pictures.h"
#include "window_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// bztrd with these arguments in the current folder, its standard error going to stderr.txt.
class Program {
 public:
  // With `environment` ("NAME=value") added to the program's environment when not empty.
  explicit Program(const std::vector<std::string>& args, const std::string& environment = {}) {
    pid_ = fork();
    if (pid_ == 0) {
      freopen("stderr.txt", "w", stderr);
      if (!environment.empty()) putenv(const_cast<char*>(environment.c_str()));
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
  // What the program wrote to its standard error so far, to show beside a failure.
  static std::string said() {
    std::ifstream in("stderr.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return "the program said: " + text.str();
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

// What a command prints on its standard output.
std::string outputOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

// The window class that the desktop entry the build installs names, or an empty text.
std::string desktopEntryWindowClass() {
  std::ifstream entry(BZTRD_DESKTOP_ENTRY);
  const std::string key = "StartupWMClass=";
  for (std::string line; std::getline(entry, line);)
    if (line.starts_with(key)) return line.substr(key.size());
  return {};
}

// A PNG as a window's _NET_WM_ICON carries it: the width, the height, then each pixel as
// 0xAARRGGBB, row by row. Empty when the file cannot be read.
std::vector<unsigned long> asNetWmIcon(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_ARGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  std::vector<unsigned long> icon{image.width, image.height};
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
    icon.push_back(static_cast<unsigned long>(bytes[i]) << 24 | bytes[i + 1] << 16 |
                   bytes[i + 2] << 8 | bytes[i + 3]);
  return icon;
}

// The numbers of a 32-bit property as xprop prints them ("NAME(CARDINAL) = 64, 64, ...").
std::vector<unsigned long> cardinals(const std::string& xpropLine) {
  std::vector<unsigned long> numbers;
  const auto equals = xpropLine.find(" = ");
  if (equals == std::string::npos) return numbers;
  std::istringstream in(xpropLine.substr(equals + 3));
  for (std::string number; std::getline(in, number, ',');) numbers.push_back(std::stoul(number));
  return numbers;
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

TEST(WindowProgram, CarriesTheIconAndTheClassThatTheDesktopEntryNames) {
  if (const std::string problem = startXServer(); !problem.empty()) GTEST_SKIP() << problem;
  if (outputOf("command -v xprop").empty()) GTEST_SKIP() << "xprop is not installed";
  const std::vector<unsigned long> icon = asNetWmIcon(BZTRD_WINDOW_ICON_PNG);
  if (icon.empty()) GTEST_SKIP() << "the build drew no icon (rsvg-convert is not installed)";
  const std::string windowClass = desktopEntryWindowClass();
  ASSERT_EQ(windowClass, "bztrd-window") << "the desktop entry " BZTRD_DESKTOP_ENTRY;
  GameDir dir;
  writeStartUpPictures(dir);
  Program game({"--window"});
  const unsigned long window = waitForWindow();
  ASSERT_NE(window, 0u) << "no window";
  const std::string xprop = "xprop -id " + std::to_string(window) + " ";
  EXPECT_EQ(outputOf(xprop + "WM_CLASS"),
            "WM_CLASS(STRING) = \"" + windowClass + "\", \"" + windowClass + "\"\n");
  const std::vector<unsigned long> carried = cardinals(outputOf(xprop + "32c _NET_WM_ICON"));
  ASSERT_EQ(carried.size(), icon.size()) << "_NET_WM_ICON is not the 64-pixel icon";
  EXPECT_EQ(carried, icon);
  xserver::closeWindow(window);
  EXPECT_EQ(game.exitStatus(), 0) << Program::said();
}

// Without a graphics card (a virtual X server) the window draws with no OpenGL library mapped;
// with --renderer=gpu it draws through one. The screen is the same either way, whole and filled.
TEST(WindowProgram, DrawsWithoutOpenGlUnlessAskedTo) {
  if (const std::string problem = startXServer(); !problem.empty()) GTEST_SKIP() << problem;
  GameDir dir;
  writeStartUpPictures(dir);
  const Display firstPicture = displayAfter("");
  struct Case {
    const char* renderer;
    bool openGl;
  };
  std::vector<Case> cases = {{"--renderer=software", false}};
  if (!haveGpu()) cases.push_back({"--renderer=auto", false});
  if (haveOpenGl()) cases.push_back({"--renderer=gpu", true});
  // Under the sanitizers a software OpenGL runs with the quick unwinder and without the leak
  // check. It compiles its shaders with LLVM, which registers their frames with the system's
  // unwinder; that unwinder then allocates inside its own lock, and the slow unwinder, called for
  // that allocation, waits for the same lock for ever. And the driver, unloaded at the end,
  // leaves memory that only it pointed to, in frames of no library still loaded, which the leak
  // check can neither tell from ours nor leave out by name.
  const std::string quickUnwind = "LSAN_OPTIONS=detect_leaks=0:fast_unwind_on_malloc=1";
  for (const auto& [scaling, scale] :
       {std::pair{Scaling::Fill, "--scale=fill"}, std::pair{Scaling::Whole, "--scale=whole"}}) {
    std::vector<std::uint32_t> softwarePicture;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(scale) + " " + c.renderer);
      Program game({"--window", scale, c.renderer}, c.openGl ? quickUnwind : "");
      const unsigned long window = waitForWindow();
      ASSERT_NE(window, 0u) << "no window";
      ASSERT_TRUE(resizeAndWait(window, 1000, 700, [] {}));
      EXPECT_EQ(waitUntilShown(
                    window, firstPicture, [] {}, scaling),
                "");
      const auto picture = xserver::windowPicture(window);
      if (softwarePicture.empty())
        softwarePicture = picture.pixels;
      else
        EXPECT_TRUE(picture.pixels == softwarePicture) << "not the pixels of the software path";
      const std::string mapped = openGlMapped(game.pid());
      if (c.openGl)
        EXPECT_NE(mapped, "");
      else
        EXPECT_EQ(mapped, "");
      xserver::closeWindow(window);
      EXPECT_EQ(game.exitStatus(), 0) << Program::said();
    }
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
  EXPECT_EQ(game.exitStatus(), 0) << Program::said();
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
  EXPECT_EQ(game.exitStatus(), 0) << Program::said();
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
