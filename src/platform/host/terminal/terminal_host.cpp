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
#include "platform/host/terminal/picture_placement.h"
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
  // typed holds the keys typed while the terminal was asked, and input the bytes left over.
  TerminalHost(int inFd, int outFd, ColourDepth depth, PictureForm pictures,
               TerminalGraphics graphics, KeyInput input, Keyboard typed, bool awaitingAnswers)
      : in_(inFd),
        out_(outFd),
        depth_(depth),
        writer_(depth),
        input_(std::move(input)),
        typed_(std::move(typed)),
        pictures_(pictures),
        graphics_(graphics),
        answersUntil_(awaitingAnswers ? Clock::now() + kLateAnswerWait : Clock::time_point{}) {
    size_ = terminalSize(out_);
    input_.awaitAnswers(awaitingAnswers);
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
  void draw() {
    if (!shown_) return;
    noticeUp_ = tooSmallFor(shown_->mode(), size_);
    // A switch of mode wipes the screen: clearing the terminal costs less than blanking cells.
    if (shown_->mode() != shownMode_) writer_.invalidate();
    shownMode_ = shown_->mode();
    frame_.clear();
    const bool image = pictures_ != PictureForm::blocks && !noticeUp_ && showsPicture(*shown_);
    const PicturePlacement at =
        image ? placePicture(pictures_ == PictureForm::sixel, size_,
                             CellSize{graphics_.cellWidth, graphics_.cellHeight}, shown_->mode(),
                             shown_->cursorRow(), shown_->cursorCol())
              : PicturePlacement{};
    if (at.fits) {
      drawPicture(at);
    } else {
      if (pictureShown_) leavePicture();
      composeScreen(*shown_, depth_, size_, screen_);
      writer_.update(screen_, frame_);
    }
    // The whole frame in one write; a write the terminal cuts short is carried on.
    writeAll(out_, frame_);
  }

  // A screen with a picture as one image over the game's cells. It is sent again only when what
  // the screen holds has changed (or the terminal was drawn anew); the cursor is the terminal's.
  void drawPicture(const PicturePlacement& at) {
    if (!pictureShown_ || shown_->contentVersion() != pictureContent_) {
      frame_ += "\x1b[?25l";
      cursorShown_ = false;
      // The terminal around the image in colour 0, again whenever that colour changes (the next
      // picture's palette).
      const std::uint32_t ground = terminalColour(toRgb8(shown_->palette()[0]), depth_);
      if (!pictureShown_ || ground != pictureGround_) {
        frame_ += "\x1b[0;";
        appendColourParams(frame_, true, ground, depth_);
        frame_ += "m\x1b[2J";
        pictureGround_ = ground;
      }
      // Both kinds of image are placed at the cursor: a kitty image leaves it where it was; a
      // sixel image in sixel scrolling mode, which never reaches the last row, scrolls nothing.
      appendMove(at.row, at.col);
      composePicture(*shown_, at.width, at.height, at.picture, image_);
      if (pictures_ == PictureForm::kitty) {
        appendKittyImage(image_, frame_);
      } else {
        frame_ += "\x1b[?80l";
        appendSixel(image_, frame_);
      }
      pictureShown_ = true;
      pictureContent_ = shown_->contentVersion();
      // The cells under the image are no longer what the writer last drew.
      writer_.invalidate();
    }
    if (shown_->cursorShown()) {
      appendMove(at.cursorRow, at.cursorCol);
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
    size_ = terminalSize(out_);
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
      int typed = 0;
      for (; !typed_.empty(); ++typed) keyboard.push(typed_.pop());
      const KeyInput::Taken taken = input_.decodeInto(keyboard, Clock::now());
      learnLateAnswers(taken.skipped);
      if (taken.refused > 0) beep();
      return typed + taken.keys;
    }
    typed_.clear();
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
    takeAnswers(skipped, learned);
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
    input_.awaitAnswers(false);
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
  Keyboard typed_;  // keys typed while the terminal was asked, not yet handed to the game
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

std::unique_ptr<Host> openTerminalHostOn(int inFd, int outFd, const HostOptions& options,
                                         std::string& error) {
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
  PictureForm pictures = options.pictures;
  TerminalGraphics graphics;
  KeyInput input;
  Keyboard typed;
  const bool ask = pictures == PictureForm::kitty || pictures == PictureForm::sixel ||
                   (pictures == PictureForm::automatic && depth != ColourDepth::linuxConsole);
  if (ask) {
    graphics = askTerminal(inFd, outFd, pictures != PictureForm::sixel, kQueryWaitMs, input, typed);
    cellSizeFromWindow(outFd, graphics);
  }
  const bool awaitingAnswers = ask && pictures == PictureForm::automatic && !graphics.answered;
  if (pictures == PictureForm::automatic) pictures = pictureFormOf(graphics);
  if (graphics.cellWidth <= 0 || graphics.cellHeight <= 0) {
    graphics.cellWidth = kVgaCellWidth;
    graphics.cellHeight = kVgaCellHeight;
  }
  return std::make_unique<TerminalHost>(inFd, outFd, depth, pictures, graphics, std::move(input),
                                        std::move(typed), awaitingAnswers);
}

std::unique_ptr<Host> openTerminalHost(const HostOptions& options, std::string& error) {
  return openTerminalHostOn(STDIN_FILENO, STDOUT_FILENO, options, error);
}
