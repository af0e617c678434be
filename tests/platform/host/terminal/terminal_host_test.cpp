// SPDX-License-Identifier: MIT
// The terminal host on a pseudo-terminal: taking it over, keys, frames, resizing, giving it back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/host/terminal/terminal_host.h"
#include "platform/pc/machine.h"
#include "support/start_machine.h"

namespace {

struct Pty : ::testing::Test {
  int master = -1;
  int slave = -1;
  termios before{};

  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    resize(80, 30);
    ASSERT_EQ(tcgetattr(slave, &before), 0);
  }
  void TearDown() override {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }

  void resize(int cols, int rows) const {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master, TIOCSWINSZ, &ws);
  }
  void type(const std::string& bytes) const {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // What the host has written to the terminal so far.
  std::string output() const {
    std::string out;
    char buffer[65536];
    pollfd fd{master, POLLIN, 0};
    while (poll(&fd, 1, 50) > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  std::unique_ptr<Host> openHost() {
    std::string error;
    auto host = openTerminalHostOn(slave, slave, {}, error);
    EXPECT_TRUE(host) << error;
    return host;
  }
};

// Polls as the PC does until count keys have come, or a generous time has passed.
std::vector<Key> keysFrom(Host& host, std::size_t count) {
  Keyboard keyboard;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (keyboard.size() < count && std::chrono::steady_clock::now() < end)
    host.pollInput(keyboard, 500);
  std::vector<Key> keys;
  while (!keyboard.empty()) keys.push_back(keyboard.pop());
  return keys;
}

TEST_F(Pty, NotATerminalIsRefusedWithAReason) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string error;
  EXPECT_FALSE(openTerminalHostOn(fds[0], slave, {}, error));
  EXPECT_EQ(error, "standard input is not a terminal; run the game in a terminal");
  EXPECT_FALSE(openTerminalHostOn(slave, fds[1], {}, error));
  EXPECT_EQ(error, "standard output is not a terminal; run the game in a terminal");
  close(fds[0]);
  close(fds[1]);
  // Nothing was changed on the way.
  termios now{};
  tcgetattr(slave, &now);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
}

TEST_F(Pty, ATerminalThatCannotMoveTheCursorIsRefusedBeforeAnythingIsWritten) {
  const char* old = std::getenv("TERM");
  const std::string saved = old ? old : "";
  setenv("TERM", "dumb", 1);
  std::string error;
  EXPECT_FALSE(openTerminalHostOn(slave, slave, {}, error));
  EXPECT_EQ(error,
            "the terminal (TERM=dumb) cannot move the cursor; run the game in a terminal that can");
  EXPECT_EQ(output(), "");
  termios now{};
  tcgetattr(slave, &now);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  if (old)
    setenv("TERM", saved.c_str(), 1);
  else
    unsetenv("TERM");
  // A terminal with no description found is taken to be able to.
  setenv("TERM", "no-such-terminal-here", 1);
  EXPECT_TRUE(openTerminalHostOn(slave, slave, {}, error)) << error;
  if (old)
    setenv("TERM", saved.c_str(), 1);
  else
    unsetenv("TERM");
}

TEST_F(Pty, TakesTheTerminalOverAndGivesItBackAsItWas) {
  {
    auto host = openHost();
    termios raw{};
    tcgetattr(slave, &raw);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(raw.c_iflag & ICRNL, 0u);
    const std::string setUp = output();
    EXPECT_NE(setUp.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(setUp.find("\x1b[?25l"), std::string::npos);
  }
  termios after{};
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cc[VINTR], before.c_cc[VINTR]);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  const std::string back = output();
  EXPECT_NE(back.find("\x1b[?2026l"), std::string::npos);
  EXPECT_NE(back.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(back.find("\x1b[?1049l"), std::string::npos);
  // A second host can take the same terminal again.
  auto again = openHost();
  EXPECT_TRUE(again);
}

TEST_F(Pty, KeysArriveDecodedAndRefusedCharactersBeep) {
  auto host = openHost();
  output();
  type("\x1b[Ax\xE2\x82\xAC\xC3\xA9\x03\r\x7f");
  const auto keys = keysFrom(*host, 6);
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[0].text, keys::kUp);
  EXPECT_EQ(keys[1].text, "x");
  EXPECT_EQ(keys[2].text, "\x82");
  EXPECT_TRUE(keys[3].isBreak);
  EXPECT_EQ(keys[4].text, "\r");
  EXPECT_EQ(keys[5].text, "\b");
  EXPECT_EQ(output(), "\a");
}

TEST_F(Pty, AFloodOfCharactersThePcLacksBeepsAtMostOnceAFrame) {
  auto host = openHost();
  output();
  // 1 MB of euro signs (3 bytes each, a character the PC does not have), then a letter it has.
  const std::string euro = "\xE2\x82\xAC";
  std::string flood;
  for (int i = 0; i < (1 << 20) / 3; ++i) flood += euro;
  flood += "x";
  std::string sent;
  std::atomic<bool> done = false;
  // The terminal's side reads what the host writes while it types, so that neither waits.
  std::thread reader([&] {
    char buffer[4096];
    pollfd fd{master, POLLIN, 0};
    while (!done || poll(&fd, 1, 50) > 0) {
      if (poll(&fd, 1, 20) <= 0) continue;
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) sent.append(buffer, static_cast<std::size_t>(n));
    }
  });
  std::thread typist([&] {
    std::string_view rest = flood;
    while (!rest.empty()) {
      const ssize_t n = write(master, rest.data(), std::min<std::size_t>(rest.size(), 4096));
      if (n > 0) rest.remove_prefix(static_cast<std::size_t>(n));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  Keyboard keyboard;
  const auto end = start + std::chrono::seconds(120);
  while (keyboard.empty() && std::chrono::steady_clock::now() < end) host->pollInput(keyboard, 100);
  const auto spent = std::chrono::steady_clock::now() - start;
  typist.join();
  done = true;
  reader.join();
  ASSERT_FALSE(keyboard.empty());
  EXPECT_EQ(keyboard.pop().text, "x");
  const auto beeps = std::count(sent.begin(), sent.end(), '\a');
  EXPECT_GE(beeps, 1);
  EXPECT_LE(beeps, spent / kFrameInterval + 1) << "beeps in " << spent.count() << " ns";
}

TEST_F(Pty, LoneEscapeBecomesAKeyWithoutMoreInput) {
  auto host = openHost();
  type("\x1b");
  const auto keys = keysFrom(*host, 1);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].text, "\x1b");
}

TEST_F(Pty, FramesShowTheDisplayAndAResizeRedrawsIt) {
  auto host = openHost();
  output();
  Display display;
  display.putChar(1, 1, 'G', 7);
  host->present(display);
  const std::string first = output();
  EXPECT_NE(first.find('G'), std::string::npos);
  // Nothing changed, nothing sent.
  host->present(display);
  EXPECT_EQ(output(), "");

  resize(60, 20);
  raise(SIGWINCH);
  Keyboard keyboard;
  host->pollInput(keyboard, 100);
  const std::string small = output();
  EXPECT_NE(small.find("enlarge"), std::string::npos) << small;

  resize(100, 40);
  raise(SIGWINCH);
  host->pollInput(keyboard, 100);
  const std::string large = output();
  EXPECT_NE(large.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(large.find('G'), std::string::npos);
}

// The emulated PC on the terminal: each change a player sees reaches the terminal at the next
// poll, a cursor move or a palette entry on its own included; a clear first sends what no frame
// has carried.
TEST_F(Pty, EveryChangeThePlayerSeesReachesTheTerminal) {
  auto host = openHost();
  startEditingOn(*host);
  Display& d = pc().display;
  ASSERT_NE(output().find('a'), std::string::npos);
  const struct {
    const char* name;
    std::function<void()> change;
    const char* sent;
  } kChanges[] = {
      {"a cursor move", [&] { d.setCursor(9, 5); }, "\x1b[3C"},
      {"a palette entry",
       [&] {
         d.setPaletteEntry(7, Rgb6{63, 0, 0});
       },
       "a"},
      {"the cursor hidden", [&] { d.showCursor(false); }, "\x1b[?25l"},
  };
  for (const auto& c : kChanges) {
    SCOPED_TRACE(c.name);
    pollAfterAFrame(c.change);
    const std::string sent = output();
    EXPECT_NE(sent.find(c.sent), std::string::npos) << sent;
  }
  d.putChar(1, 1, 'T', 7);
  pc().clearRows(1, 30);
  EXPECT_NE(output().find('T'), std::string::npos) << "the clear sent the T first, with no poll";
}

}  // namespace

namespace {

TEST_F(Pty, KeysTypedUnderTheEnlargeNoticeAreThrownAway) {
  auto host = openHost();
  Display display;
  display.setMode(DisplayMode::Vga12);
  resize(80, 25);
  raise(SIGWINCH);
  Keyboard keyboard;
  host->present(display);
  host->pollInput(keyboard, 50);
  const std::string notice = output();
  EXPECT_NE(notice.find("keys"), std::string::npos) << notice;
  EXPECT_NE(notice.find("ignored"), std::string::npos) << notice;
  // Keys, a sequence and a character the PC lacks: nothing reaches the game, nothing beeps.
  type("66\x1b[A\xE2\x82\xAC");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < deadline) host->pollInput(keyboard, 20);
  EXPECT_TRUE(keyboard.empty());
  EXPECT_EQ(output().find('\a'), std::string::npos);
  // Typed just before the terminal is enlarged, read with the news of the new size: still unseen.
  type("4");
  ::poll(nullptr, 0, 50);  // the byte is through the pseudo-terminal before the resize
  resize(80, 30);
  raise(SIGWINCH);
  host->pollInput(keyboard, 100);
  EXPECT_TRUE(keyboard.empty());
  // Once the game shows again, keys count.
  type("8");
  const auto keys = keysFrom(*host, 1);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].text, "8");
}

}  // namespace

namespace {

// A 12h screen with a picture in its middle.
Display pictureScreen() {
  Display d;
  d.setMode(DisplayMode::Vga12);
  for (int y = 200; y < 280; ++y)
    for (int x = 280; x < 360; ++x) d.plotPixel(x, y, static_cast<std::uint8_t>(x % 16));
  return d;
}

TEST_F(Pty, ATerminalWithGraphicsGetsPicturesAsOneImageAndTextAsCharacters) {
  const struct {
    const char* name;
    const char* answers;  // what the terminal answers, between a key typed before and after
    const char* image;    // how the image begins
    const char* leaving;  // what takes the image away when text comes
  } kTerminals[] = {
      {"sixel", "\x1b[6;16;8t\x1b[?62;4c", "\x1bP0;1;0q", "\x1b[2J"},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;c", "\x1b_Ga=T,", "\x1b_Ga=d"},
  };
  for (const auto& t : kTerminals) {
    SCOPED_TRACE(t.name);
    // A row to spare below the game's cells, which sixel images need.
    resize(80, 31);
    // The terminal answers once it has been asked; keys typed around the answers are the game's.
    std::thread terminal([&] {
      std::string asked;
      char buffer[4096];
      pollfd fd{master, POLLIN, 0};
      while (asked.find("\x1b[c") == std::string::npos && poll(&fd, 1, 5000) > 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        asked.append(buffer, static_cast<std::size_t>(n));
      }
      type(std::string("q") + t.answers + "w");
    });
    auto host = openHost();
    terminal.join();
    const auto keys = keysFrom(*host, 2);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].text, "q");
    EXPECT_EQ(keys[1].text, "w");
    Keyboard more;
    host->pollInput(more, 100);
    EXPECT_TRUE(more.empty()) << "nothing of the answers is typed";
    output();

    Display picture = pictureScreen();
    host->present(picture);
    const std::string image = output();
    EXPECT_EQ(image.find("\x1b[?2026h"), 0u) << "one frame, shown whole";
    EXPECT_NE(image.find(t.image), std::string::npos);
    EXPECT_EQ(image.find("\u2580"), std::string::npos) << "no half blocks";
    // The same picture again sends nothing; a changed one is a new image.
    host->present(picture);
    EXPECT_EQ(output(), "");
    picture.plotPixel(300, 220, 15);
    host->present(picture);
    EXPECT_NE(output().find(t.image), std::string::npos);
    // A resize draws the image anew, and so does the return from a suspension, which took
    // the terminal back to its own screen meanwhile.
    resize(100, 40);
    raise(SIGWINCH);
    host->pollInput(more, 100);
    EXPECT_NE(output().find(t.image), std::string::npos);
    raise(SIGCONT);
    host->pollInput(more, 100);
    const std::string continued = output();
    EXPECT_NE(continued.find("\x1b[?1049h"), std::string::npos) << "the game's screen again";
    EXPECT_NE(continued.find(t.image), std::string::npos);

    Display text;
    text.setMode(DisplayMode::Vga12);
    text.putChar(1, 1, 'M', 7);
    host->present(text);
    const std::string characters = output();
    EXPECT_NE(characters.find(t.leaving), std::string::npos) << characters;
    EXPECT_NE(characters.find('M'), std::string::npos);
    EXPECT_EQ(characters.find(t.image), std::string::npos);
    // With no row to spare an image still: a sixel image, which would scroll the screen or lose
    // its last row there, stops a row short of it (640 x 464 pixels at the top left), a kitty
    // image goes over the last row as over any other.
    resize(80, 30);
    raise(SIGWINCH);
    host->pollInput(more, 100);
    host->present(picture);
    const std::string tight = output();
    EXPECT_NE(tight.find(t.image), std::string::npos) << tight;
    EXPECT_EQ(tight.find("\u2580"), std::string::npos) << "no half blocks";
    if (std::string(t.name) == "sixel") {
      EXPECT_NE(tight.find("\x1b[1;1H\x1b[?80l\x1bP0;1;0q\"1;1;640;464#"), std::string::npos);
    }
    host.reset();
    output();
    resize(80, 30);
  }
}

// A terminal far away, or busy, answers after the start-up's wait: pictures are half blocks
// until the answers come, and images from then on, the screen shown drawn again at once.
TEST_F(Pty, AnswersThatComeLateStillBringImages) {
  resize(80, 31);
  std::atomic<bool> shownInBlocks = false;
  std::thread terminal([&] {
    while (!shownInBlocks) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    type("\x1b[6;16;8t\x1b[?62;4cw");
  });
  auto host = openHost();
  EXPECT_NE(output().find("\x1b[c"), std::string::npos) << "the terminal was asked";
  const Display picture = pictureScreen();
  host->present(picture);
  EXPECT_NE(output().find("\u2580"), std::string::npos) << "half blocks while no answer came";
  shownInBlocks = true;
  const auto keys = keysFrom(*host, 1);
  terminal.join();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].text, "w") << "nothing of the answers is typed";
  const std::string redrawn = output();
  EXPECT_NE(redrawn.find("\x1bP0;1;0q"), std::string::npos) << "the picture as an image";
  EXPECT_EQ(redrawn.find("\u2580"), std::string::npos);
}

TEST_F(Pty, ATerminalThatAnswersNothingGetsHalfBlocks) {
  const auto start = std::chrono::steady_clock::now();
  auto host = openHost();
  // The wait for the answers is short; a generous bound for a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(output().find("\x1b[c"), std::string::npos) << "the terminal was asked";
  host->present(pictureScreen());
  const std::string frame = output();
  EXPECT_NE(frame.find("\u2580"), std::string::npos);
  EXPECT_EQ(frame.find("\x1bP"), std::string::npos);
  EXPECT_EQ(frame.find("\x1b_G"), std::string::npos);
}

TEST_F(Pty, HalfBlocksByRequestAskTheTerminalNothing) {
  std::string error;
  auto host = openTerminalHostOn(slave, slave, {.pictures = PictureForm::blocks}, error);
  ASSERT_TRUE(host) << error;
  EXPECT_EQ(output().find("\x1b[c"), std::string::npos);
}

}  // namespace
