// SPDX-License-Identifier: MIT
// The window as the player sees it on an X server: pictures, the main menu, the window's size,
// the keys, the screenshot key, closing the window and the cost of waiting.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <thread>

#include "console/console.h"
#include "picture/show_picture.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"
#include "platform/pc/vga_font.h"
#include "platform/shared/frame_layout.h"
#include "platform/shared/vga_frame.h"
#include "record/run.h"
#include "support/game_dir.h"
#include "support/run_game.h"
#include "support/start_machine.h"
#include "test_pictures.h"
#include "tools/bitmap_writer.h"
#include "window_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

void pushPress(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void pushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  SDL_PushEvent(&e);
}

// The keys the game takes (the PC's takeKey) until `count` have come or a few seconds have passed,
// the cursor keys as the PC's own codes (--keys=pc).
std::vector<Key> takeKeys(std::size_t count) {
  pc().cursorKeys = CursorKeys::pc;
  std::vector<Key> taken;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (taken.size() < count && Clock::now() < deadline)
    if (auto key = pc().takeKey()) taken.push_back(*key);
  // Nothing more arrives.
  for (int i = 0; i < 20; ++i)
    if (auto key = pc().takeKey()) taken.push_back(*key);
  return taken;
}

std::vector<std::string> texts(const std::vector<Key>& keys) {
  std::vector<std::string> out;
  out.reserve(keys.size());
  for (const Key& k : keys) out.push_back((k.isBreak ? "break:" : "") + k.text);
  return out;
}

// The colour the window shows at the middle of emulated pixel (x, y).
std::uint32_t shownAt(const xserver::Picture& picture, const Display& display, int x, int y) {
  const FrameSize size = frameSize(display.mode());
  const Placement p = placeFrame(size, picture.width, picture.height, Scaling::Fill);
  const int wx = p.x + static_cast<int>((2L * x + 1) * p.width / (2L * size.width));
  const int wy = p.y + static_cast<int>((2L * y + 1) * p.height / (2L * size.height));
  return picture.pixels[static_cast<std::size_t>(wy * picture.width + wx)];
}

// A 4x4 picture of 16 colours: pixel (x, y) in colour (x + 4y) % 15 + 1, entry i of its palette
// red 16i, green 255 - 16i, blue 40i. Each row is exactly its 2 bytes, as the viewer reads it.
std::string smallFourBitPicture() {
  std::vector<bitmap::Colour> palette;
  palette.reserve(16);
  for (int i = 0; i < 16; ++i)
    palette.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16),
                       static_cast<std::uint8_t>((i * 40) % 256)});
  std::string pixels;
  for (int y = 3; y >= 0; --y)
    for (int x = 0; x < 4; x += 2)
      pixels += static_cast<char>(((x + 4 * y) % 15 + 1) << 4 | ((x + 1 + 4 * y) % 15 + 1));
  return bitmap::fileBytes({.width = 4,
                            .height = 4,
                            .bitCount = 4,
                            .palette = bitmap::paletteBytes(palette),
                            .pixels = pixels});
}

// The colour the small picture's palette entry shows.
std::uint32_t smallPictureColour(int index) {
  return throughDac(index * 16, 255 - index * 16, (index * 40) % 256);
}

double processorSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// The emulated PC on the window: a move of the shown cursor, or a new text colour, each on its
// own, reach the window at the next poll (the cursor is an underline in the text colour).
TEST_F(WindowTest, TheCursorAloneReachesTheWindow) {
  startEditingOn(*host);
  Display& d = pc().display;
  const struct {
    const char* name;
    std::function<void()> change;
    int col;
    std::uint32_t colour;
  } kChanges[] = {
      {"a cursor move", [&] { d.setCursor(9, 5); }, 5, 0xFFFFFFu},
      {"a text colour", [&] { d.setTextColour(12); }, 5, 0xFF5555u},
  };
  for (const auto& c : kChanges) {
    SCOPED_TRACE(c.name);
    pollAfterAFrame(c.change);
    // The cursor blinks: wait for a moment it is lit.
    bool seen = false;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!seen && Clock::now() < deadline) {
      serve();
      seen =
          shownAt(xserver::windowPicture(window), d, (c.col - 1) * 8 + 3, 9 * 16 - 1) == c.colour;
    }
    EXPECT_TRUE(seen) << "the underline in column " << c.col;
  }
}

}  // namespace

TEST_F(WindowTest, PicturesPixelForPixelInTheirOwnColours) {
  struct Case {
    const char* name;
    std::string bytes;
    DisplayMode mode;
    int x, y;            // a pixel of the picture
    std::uint32_t want;  // and the colour the window must show there
  };
  const Case cases[] = {
      {"four.bmp", fourBitPicture(), DisplayMode::Vga12, 100, 70,
       throughDac(4 * 16, 255 - 4 * 16, 160)},
      {"eight.bmp", eightBitPicture(), DisplayMode::Vga13, 10, 10, throughDac(20, 235, 140)},
      {"gray.bmp", grayRampPicture(), DisplayMode::Vga13, 160, 50, throughDac(127, 127, 127)},
  };
  GameDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write(c.name, c.bytes);
    showPictureUntilItWaits(c.name);
    const Display& shown = pc().display;
    ASSERT_EQ(shown.mode(), c.mode);
    host->present(shown);
    expectWindowShows(shown);
    EXPECT_EQ(shownAt(xserver::windowPicture(window), shown, c.x, c.y), c.want);
  }
  // The gray ramp: 64 grays, four palette entries each, from black to white.
  const auto picture = xserver::windowPicture(window);
  EXPECT_EQ(shownAt(picture, pc().display, 0, 0), 0u);
  EXPECT_EQ(shownAt(picture, pc().display, 319, 199), 0xFFFFFFu);
}

TEST_F(WindowTest, APictureOverPartOfALetterLeavesTheRestOfTheLetter) {
  // In mode 12h the viewer names the compression, "None", and draws the picture over its N.
  GameDir dir;
  dir.write("small.bmp", smallFourBitPicture());
  ScriptedHost script;
  startMachine(script);
  pc().display.setMode(DisplayMode::Vga12);
  try {
    showPicture("small.bmp");
    FAIL() << "the viewer did not wait for a key";
  } catch (const ScriptExhausted&) {
  }
  const Display& shown = pc().display;
  host->present(shown);
  expectWindowShows(shown);
  // Pixel by pixel over the four letters: the picture in the corner, the glyphs around it in
  // colour 15 over colour 0, both of the picture's palette.
  const auto picture = xserver::windowPicture(window);
  const std::string name = "None";
  int wrong = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint8_t rows = glyphRows(static_cast<std::uint8_t>(name[x / 8]), 16)[y];
      const std::uint32_t want = x < 4 && y < 4 ? smallPictureColour((x + 4 * y) % 15 + 1)
                                 : rows & (0x80 >> (x % 8)) ? smallPictureColour(15)
                                                            : smallPictureColour(0);
      if (shownAt(picture, shown, x, y) != want && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel at (" << x << ", " << y << ")";
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(WindowTest, PaletteChangeRecoloursWhatIsOnTheScreen) {
  GameDir dir;
  dir.write("four.bmp", fourBitPicture());
  showPictureUntilItWaits("four.bmp");
  Display& d = pc().display;
  host->present(d);
  expectWindowShows(d);
  d.setPaletteEntry(4, {63, 0, 0});
  host->present(d);
  expectWindowShows(d);
  EXPECT_EQ(shownAt(xserver::windowPicture(window), d, 100, 70), 0xFF0000u);
}

TEST_F(WindowTest, MainMenuAsThePlayerSeesIt) {
  GameDir dir;
  dir.write("qvr.bmp", eightBitPicture());
  dir.write("bztrd.bmp", fourBitPicture());
  ScriptedHost script;
  passStartUp(script);
  ASSERT_TRUE(runGame(script).scriptRanOut);
  ASSERT_NE(screenText(pc().display).find("5) Exit"), std::string::npos)
      << screenText(pc().display);
  host->present(pc().display);
  expectWindowShows(pc().display);
}

TEST_F(WindowTest, FollowsTheWindowsSize) {
  GameDir dir;
  dir.write("eight.bmp", eightBitPicture());
  showPictureUntilItWaits("eight.bmp");
  host->present(pc().display);
  expectWindowShows(pc().display);

  for (const auto& [width, height] :
       {std::pair{1000, 700}, std::pair{500, 400}, std::pair{1280, 1024}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    resizeTo(width, height);
    expectWindowShows(pc().display);
  }
}

TEST_F(WindowTest, KeysFromTheEventQueueReachPollKey) {
  GameDir dir;
  Run::start(*host);
  pushText("a");
  pushText("\xC3\x9C");  // Ü
  pushPress(SDLK_RETURN);
  pushPress(SDLK_UP);
  pushPress(SDLK_KP_8);            // Num Lock off: the cursor key
  pushPress(SDLK_KP_8, KMOD_NUM);  // Num Lock on: the press types its digit
  pushText("8");
  pushPress(SDLK_KP_2);
  pushPress(SDLK_F12);                // the screenshot, not a key of the game
  pushPress(SDLK_RETURN, KMOD_LALT);  // the window's full screen, not a key of the game
  pushPress(SDLK_RETURN, KMOD_LALT);
  pushPress(SDLK_F11);
  pushPress(SDLK_c, KMOD_LCTRL);
  const std::vector<std::string> want{
      "a", "\x9A", "\r", keys::kUp, keys::kUp, "8", keys::kDown, keys::function(11), "break:\x03"};
  EXPECT_EQ(texts(takeKeys(want.size())), want);
  EXPECT_TRUE(dir.exists("bztrd001.png"));
}

// The arrow keys of the window walk where the game polls (as the keypad's 8 2 4 6), stay the
// line editor's keys in a typed line, and with --keys=pc are the PC's codes where it polls too.
TEST_F(WindowTest, TheArrowKeysWalkWhereTheGamePollsAndEditALine) {
  Run::start(*host);
  pc().display.setMode(DisplayMode::Vga12);
  const auto polled = [](SDL_Keycode sym) {
    pushPress(sym);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline)
      if (auto key = pc().takeKey()) return key->text;
    return std::string("none");
  };
  EXPECT_EQ(polled(SDLK_RIGHT), "6");
  EXPECT_EQ(polled(SDLK_LEFT), "4");
  EXPECT_EQ(polled(SDLK_UP), "8");
  EXPECT_EQ(polled(SDLK_DOWN), "2");
  pushText("1");
  pushPress(SDLK_LEFT);
  pushPress(SDLK_INSERT);
  pushText("2");
  pushPress(SDLK_RETURN);
  EXPECT_EQ(readLine("", false), "21");
  pc().cursorKeys = CursorKeys::pc;
  EXPECT_EQ(polled(SDLK_RIGHT), keys::kRight);
}

TEST_F(WindowTest, KeysTypedOnTheWindowReachPollKey) {
  if (!xserver::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  Run::start(*host);
  pc().presentNow();
  ASSERT_TRUE(xserver::xdotool({"windowfocus", "--sync", std::to_string(window)}));
  // The X server's German keyboard has the letter Ü on a key of its own.
  ASSERT_TRUE(xserver::xdotool({"type", "--delay", "30", "a\xC3\x9C"}));
  // The keypad's 8 is Up with Num Lock off and the digit with it on.
  ASSERT_TRUE(
      xserver::xdotool({"key", "--delay", "30", "Return", "Up", "KP_Up", "Num_Lock", "KP_8",
                        "Num_Lock", "ctrl+c", "Escape", "F1", "ctrl+Left", "Tab", "BackSpace"}));
  const std::vector<std::string> want{
      "a",  "\x9A",       "\r",   keys::kUp,         keys::kUp,
      "8",  "break:\x03", "\x1B", keys::function(1), keys::kCtrlLeft,
      "\t", "\b"};
  EXPECT_EQ(texts(takeKeys(want.size())), want);
}

TEST_F(WindowTest, AltAndModifiedFunctionKeysTypedOnTheWindowGiveThePcCodes) {
  if (!xserver::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  Run::start(*host);
  pc().presentNow();
  ASSERT_TRUE(xserver::xdotool({"windowfocus", "--sync", std::to_string(window)}));
  // Alt types its letter on X11, yet the key is Alt's; AltGr's "@" of the German keyboard is typed.
  ASSERT_TRUE(xserver::xdotool({"key", "--delay", "30", "alt+x", "alt+6", "shift+F1", "ctrl+F5",
                                "alt+F2", "shift+F12", "ISO_Level3_Shift+q", "z"}));
  const std::vector<std::string> want{keys::alt('x'),
                                      keys::alt('6'),
                                      keys::function(1, keys::Held::shift),
                                      keys::function(5, keys::Held::ctrl),
                                      keys::function(2, keys::Held::alt),
                                      keys::function(12, keys::Held::shift),
                                      "@",
                                      "z"};
  EXPECT_EQ(texts(takeKeys(want.size())), want);
}

TEST_F(WindowTest, ScreenshotKeyWritesTheScreenAsPng) {
  GameDir dir;
  dir.write("eight.bmp", eightBitPicture());
  showPictureUntilItWaits("eight.bmp");
  host->present(pc().display);
  pushPress(SDLK_F12);
  pushPress(SDLK_F12);
  for (int i = 0; i < 20 && !dir.exists("bztrd002.png"); ++i) serve();
  Frame want;
  renderFrame(pc().display, {}, want);
  for (const char* name : {"bztrd001.png", "bztrd002.png"}) {
    const Frame saved = readPng(name);
    EXPECT_EQ(saved.width, 320) << name;
    EXPECT_EQ(saved.height, 200) << name;
    EXPECT_TRUE(saved == want) << name << " differs from the screen";
  }
  EXPECT_TRUE(keys.empty());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRunAsTheFarewellDoes) {
  Run::start(*host);
  xserver::closeWindow(window);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  try {
    while (Clock::now() < deadline) pc().takeKey();
    FAIL() << "the run went on after the window was closed";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.report, "");
  }
}

TEST_F(WindowTest, WaitingCostsNextToNothing) {
  // A line being edited: the cursor blinks, nothing else changes.
  Run::start(*host);
  pc().display.setMode(DisplayMode::Vga12);
  pc().display.showCursor(true);
  pc().presentNow();
  const auto start = Clock::now();
  const double before = processorSeconds();
  while (Clock::now() - start < std::chrono::seconds(2)) pc().takeKey();
  const double used = processorSeconds() - before;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  // Far above the real figure (well under 2%), far below a loop that spins.
  EXPECT_LT(used / wall, 0.25) << used << " s of processor time in " << wall << " s";
}
