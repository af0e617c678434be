// SPDX-License-Identifier: MIT
// The terminal host: frames to the terminal, keys from it, the self-pipe and the Escape wait.
#include "platform/host/terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/files/write_all.h"
#include "platform/host/terminal/colour_choice.h"
#include "platform/host/terminal/key_input.h"
#include "platform/host/terminal/kitty_image.h"
#include "platform/host/terminal/picture_image.h"
#include "platform/host/terminal/screen_image.h"
#include "platform/host/terminal/screen_writer.h"
#include "platform/host/terminal/sixel_image.h"
#include "platform/host/terminal/terminal_description.h"
#include "platform/host/terminal/terminal_query.h"
#include "platform/host/terminal/terminal_setup.h"
#include "platform/host/terminal/terminal_signals.h"
#include "platform/pc/pc_error.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long the start-up waits for the terminal's answers: a terminal that answers, even over a
// network, mostly does so well within it; one that does not costs no more than a blink.
constexpr int kQueryWaitMs = 100;
// How long an answer that missed that wait still counts: a terminal far away over a slow link,
// or one busy starting up, answers within seconds, and its pictures are then drawn as images
// from that moment. Later, a sequence of that form is no answer to our query, and is dropped.
constexpr auto kLateAnswerWait = std::chrono::seconds(10);
// The cell of a VGA's text modes, taken when a terminal shown images by request does not say
// how large its cells are.
constexpr int kVgaCellWidth = 8;
constexpr int kVgaCellHeight = 16;

// The form of pictures a terminal's answers choose: its kitty protocol, else its sixel, else
// half blocks.
PictureForm pictureFormOf(const TerminalGraphics& graphics) {
  return graphics.kitty   ? PictureForm::kitty
         : graphics.sixel ? PictureForm::sixel
                          : PictureForm::blocks;
}

class TerminalHost final : public Host {
 public:
  // With awaitingAnswers, the form was to be chosen from answers that have not come yet: they
  // are listened for a while longer, and pictures stay half blocks until they come.
  TerminalHost(int inFd, int outFd, ColourDepth depth, PictureForm pictures,
               TerminalGraphics graphics, std::string_view typeAhead, bool awaitingAnswers)
      : in_(inFd),
        out_(outFd),
        depth_(depth),
        writer_(depth),
        pictures_(pictures),
        graphics_(graphics),
        answersUntil_(awaitingAnswers ? Clock::now() + kLateAnswerWait : Clock::time_point{}) {
    size_ = querySize();
    input_.keepSkipped(awaitingAnswers);
    input_.add(typeAhead, Clock::now());
  }

  ~TerminalHost() override {
    terminal_setup::release();
    terminal_signals::remove();
  }

  void present(const Display& display) override {
    shown_ = &display;
    draw();
  }

  void pollInput(Keyboard& keyboard, int timeoutMs) override {
    readInput(keyboard, timeoutMs, true);
  }

  void pause(Keyboard& keyboard, int ms) override { readInput(keyboard, ms, false); }

  // At most one beep a frame reaches the terminal: a paste of characters the PC does not have
  // would otherwise be a write of its own for each of them, and one beep sounds like many.
  void beep() override {
    const auto now = Clock::now();
    if (beeped_ && now - lastBeep_ < kFrameInterval) return;
    writeAll(out_, "\a");
    beeped_ = true;
    lastBeep_ = now;
  }

  TimeOfDay localTime() override { return systemLocalTime(); }

 private:
  TermSize querySize() const {
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) != 0) return {};
    return TermSize{ws.ws_col, ws.ws_row};
  }

  void draw() {
    if (!shown_) return;
    noticeUp_ = tooSmallFor(shown_->mode(), size_);
    // A switch of mode wipes the screen: clearing the terminal costs less than blanking cells.
    if (shown_->mode() != shownMode_) writer_.invalidate();
    shownMode_ = shown_->mode();
    frame_.clear();
    if (pictures_ != PictureForm::blocks && !noticeUp_ && showsPicture(*shown_) && imageFits()) {
      drawPicture();
    } else {
      if (pictureShown_) leavePicture();
      composeScreen(*shown_, depth_, size_, screen_);
      writer_.update(screen_, frame_);
    }
    // The whole frame in one write; a write the terminal cuts short is carried on.
    writeAll(out_, frame_);
  }

  // The cells the image of a picture covers: the game's 80 x 30 cells, or the 80 x 25 of mode
  // 13h in a terminal of fewer rows.
  TermSize pictureArea() const {
    const TermSize need = neededSize(shown_->mode());
    return TermSize{need.cols, size_.rows >= 30 ? 30 : need.rows};
  }

  // Whether the terminal can show the image over the game's cells. A sixel image never reaches
  // into the terminal's last row (xterm leaves out the sixels that begin there, or scrolls the
  // screen up to make room): it needs a row to spare below the game's cells, and a terminal
  // without one shows the picture in half blocks.
  bool imageFits() const {
    return pictures_ == PictureForm::kitty || size_.rows > pictureArea().rows;
  }

  // A screen with a picture as one image over the game's cells. It is sent again only when what
  // the screen holds has changed (or the terminal was drawn anew); the cursor is the terminal's.
  void drawPicture() {
    const TermSize area = pictureArea();
    const int top = std::max(0, (size_.rows - area.rows) / 2);
    const int left = std::max(0, (size_.cols - area.cols) / 2);
    if (!pictureShown_ || shown_->contentVersion() != pictureContent_) {
      frame_ += "\x1b[?25l";
      cursorShown_ = false;
      // The terminal around the game's cells in colour 0, again whenever that colour changes
      // (the next picture's palette).
      const std::uint32_t ground = terminalColour(toRgb8(shown_->palette()[0]), depth_);
      if (!pictureShown_ || ground != pictureGround_) {
        frame_ += "\x1b[0;";
        appendColourParams(frame_, true, ground, depth_);
        frame_ += "m\x1b[2J";
        pictureGround_ = ground;
      }
      const int cellW = graphics_.cellWidth;
      const int cellH = graphics_.cellHeight;
      if (pictures_ == PictureForm::kitty) {
        // Placed at the cursor, which it leaves where it was.
        appendMove(top, left);
        composePicture(*shown_, area.cols * cellW, area.rows * cellH,
                       {0, 0, area.cols * cellW, area.rows * cellH}, image_);
        appendKittyImage(image_, frame_);
      } else {
        // In sixel display mode the image starts at the top left corner and never scrolls the
        // screen, so it covers the terminal above its last row with the game's cells in
        // their place.
        const TermSize whole{size_.cols, size_.rows - 1};
        composePicture(*shown_, whole.cols * cellW, whole.rows * cellH,
                       {left * cellW, top * cellH, area.cols * cellW, area.rows * cellH}, image_);
        frame_ += "\x1b[?80h";
        appendSixel(image_, frame_);
        frame_ += "\x1b[?80l";
      }
      pictureShown_ = true;
      pictureContent_ = shown_->contentVersion();
      // The cells under the image are no longer what the writer last drew.
      writer_.invalidate();
    }
    if (shown_->cursorShown()) {
      const int span = area.cols / shown_->cols();
      appendMove(top + std::clamp(shown_->cursorRow(), 1, shown_->rows()) - 1,
                 left + (std::clamp(shown_->cursorCol(), 1, shown_->cols()) - 1) * span);
      frame_ += "\x1b[?25h";
      cursorShown_ = true;
    } else if (cursorShown_) {
      frame_ += "\x1b[?25l";
      cursorShown_ = false;
    }
    wrapFrame(frame_, 0);
  }

  // Text takes the screen again: the image goes, and the cells are drawn whole.
  void leavePicture() {
    if (pictures_ == PictureForm::kitty) appendKittyDeletion(frame_);
    // The writer clears the terminal before it draws, which takes a sixel image away too.
    writer_.invalidate();
    pictureShown_ = false;
  }

  void appendMove(int row, int col) {
    frame_ += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
  }

  // The notes of the signal handlers: a new size or a return from suspension redraws everything.
  void takeNotes() {
    char notes[64];
    bool redraw = false;
    while (::read(terminal_signals::pipeFd(), notes, sizeof notes) > 0) redraw = true;
    if (!redraw) return;
    size_ = querySize();
    cellSizeFromWindow(out_, graphics_);
    writer_.invalidate();
    // An image is sent anew: after a suspension the terminal no longer shows it, and a new
    // size may have new cells.
    pictureShown_ = false;
    draw();
  }

  // Reads the bytes waiting on the terminal. The terminal gone (hung up, closed) ends the run.
  void readBytes(short events) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(in_, buffer, sizeof buffer);
      if (n > 0) {
        input_.add(std::string_view(buffer, static_cast<std::size_t>(n)), Clock::now());
        if (static_cast<std::size_t>(n) < sizeof buffer) return;
        continue;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
      // Raw reads never wait, so nothing to read is only an end when the terminal says so.
      if (n == 0 && !(events & (POLLHUP | POLLERR))) return;
      lost();
    }
  }

  [[noreturn]] void lost() {
    terminal_setup::restore();
    endRun(1, "bztrd: the terminal was closed");
  }

  // Decodes the keys that have come into the keyboard, with a beep for typed characters the PC
  // does not have. While the notice asking to enlarge the terminal is up, the game cannot be
  // seen, so keys typed then are thrown away. Returns how many keys reached the keyboard.
  int takeKeys(Keyboard& keyboard) {
    if (!noticeUp_) {
      const KeyInput::Taken taken = input_.decodeInto(keyboard, Clock::now());
      learnLateAnswers(taken.skipped);
      if (taken.refused > 0) beep();
      return taken.keys;
    }
    Keyboard unseen;
    learnLateAnswers(input_.decodeInto(unseen, Clock::now()).skipped);
    return 0;
  }

  // Answers of the start-up query that came after its wait: the device attributes, which come
  // last, choose the form of pictures as they would have at start, and the screen is drawn
  // again in it.
  void learnLateAnswers(const std::vector<std::string>& skipped) {
    if (answersUntil_ == Clock::time_point{}) return;
    if (Clock::now() >= answersUntil_) {
      stopAwaitingAnswers();
      return;
    }
    TerminalGraphics learned = graphics_;
    for (const std::string& sequence : skipped) takeAnswer(sequence, learned);
    if (!learned.answered) {
      graphics_ = learned;
      return;
    }
    cellSizeFromWindow(out_, learned);
    graphics_ = learned;
    pictures_ = pictureFormOf(graphics_);
    stopAwaitingAnswers();
    if (pictures_ == PictureForm::blocks) return;
    writer_.invalidate();
    pictureShown_ = false;
    draw();
  }

  void stopAwaitingAnswers() {
    answersUntil_ = {};
    input_.keepSkipped(false);
  }

  // Takes the keys that arrive within timeoutMs into the keyboard, looking at least once. With
  // untilKey, returns as soon as a key has been taken; else lets the whole time pass.
  void readInput(Keyboard& keyboard, int timeoutMs, bool untilKey) {
    const auto end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    bool looked = false;
    int taken = 0;
    for (;;) {
      taken += takeKeys(keyboard);
      if (untilKey && taken > 0) return;
      const auto now = Clock::now();
      if (looked && now >= end) return;
      // Wait for input until the end, or until an unfinished sequence is due to be taken.
      auto until = end;
      if (const auto due = input_.deadline()) until = std::min(until, *due);
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
          std::max(until - now, Clock::duration::zero()));
      pollfd fds[2] = {{in_, POLLIN, 0}, {terminal_signals::pipeFd(), POLLIN, 0}};
      const int ready = ::poll(fds, 2, static_cast<int>(wait.count()));
      looked = true;
      if (ready < 0 && errno != EINTR) lost();
      if (ready <= 0) continue;
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) readBytes(fds[0].revents);
      if (fds[1].revents & POLLIN) {
        // Keys that came before a new size count for the screen they were typed at.
        taken += takeKeys(keyboard);
        takeNotes();
      }
    }
  }

  int in_;
  int out_;
  ColourDepth depth_;
  ScreenWriter writer_;
  TermSize size_;
  TermScreen screen_;
  std::string frame_;
  KeyInput input_;
  const Display* shown_ = nullptr;
  DisplayMode shownMode_ = DisplayMode::Text;
  PictureForm pictures_;  // never automatic: the form chosen at start, or by a late answer
  TerminalGraphics graphics_;
  Clock::time_point answersUntil_;  // while late answers of the query count; zero when none do
  PictureImage image_;
  bool pictureShown_ = false;         // the terminal shows the image of a picture screen
  std::uint64_t pictureContent_ = 0;  // the display's content when it was sent
  std::uint32_t pictureGround_ = 0;   // the colour around it, as the terminal was told it
  bool cursorShown_ = false;          // over an image: the terminal's cursor is shown
  bool noticeUp_ = false;  // the last frame drawn was the notice asking to enlarge the terminal
  bool beeped_ = false;
  Clock::time_point lastBeep_{};
};

}  // namespace

std::optional<PictureForm> pictureFormNamed(std::string_view name) {
  if (name == "auto") return PictureForm::automatic;
  if (name == "kitty") return PictureForm::kitty;
  if (name == "sixel") return PictureForm::sixel;
  if (name == "blocks") return PictureForm::blocks;
  return std::nullopt;
}

std::unique_ptr<Host> openTerminalHostOn(int inFd, int outFd, std::string& error,
                                         PictureForm pictures) {
  if (!terminal_setup::save(inFd, outFd, error)) return nullptr;
  // The game draws every screen by moving the cursor: a terminal that cannot is refused before
  // anything is written to it.
  const char* term = std::getenv("TERM");
  if (terminalMovesCursor(term ? term : "") == false) {
    terminal_setup::release();
    error = std::string("the terminal (TERM=") + term +
            ") cannot move the cursor; run the game in a terminal that can";
    return nullptr;
  }
  // The way back is registered before anything about the terminal changes.
  if (!terminal_signals::install(error)) {
    terminal_setup::release();
    return nullptr;
  }
  terminal_setup::enter();
  const ColourDepth depth = colourDepthFor(std::getenv("COLORTERM"), std::getenv("TERM"));
  // The terminal is asked in raw mode, so its answers are not echoed; the Linux console has no
  // graphics, so it is asked nothing unless a form is given.
  TerminalGraphics graphics;
  std::string typeAhead;
  const bool ask = pictures == PictureForm::kitty || pictures == PictureForm::sixel ||
                   (pictures == PictureForm::automatic && depth != ColourDepth::linuxConsole);
  if (ask) {
    graphics = askTerminal(inFd, outFd, pictures != PictureForm::sixel, kQueryWaitMs, typeAhead);
    cellSizeFromWindow(outFd, graphics);
  }
  const bool awaitingAnswers = ask && pictures == PictureForm::automatic && !graphics.answered;
  if (pictures == PictureForm::automatic) pictures = pictureFormOf(graphics);
  if (graphics.cellWidth <= 0 || graphics.cellHeight <= 0) {
    graphics.cellWidth = kVgaCellWidth;
    graphics.cellHeight = kVgaCellHeight;
  }
  return std::make_unique<TerminalHost>(inFd, outFd, depth, pictures, graphics, typeAhead,
                                        awaitingAnswers);
}

std::unique_ptr<Host> openTerminalHost(std::string& error, PictureForm pictures) {
  return openTerminalHostOn(STDIN_FILENO, STDOUT_FILENO, error, pictures);
}
