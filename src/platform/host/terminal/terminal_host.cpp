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

#include "platform/host/terminal/colour_choice.h"
#include "platform/host/terminal/key_input.h"
#include "platform/host/terminal/screen_image.h"
#include "platform/host/terminal/screen_writer.h"
#include "platform/host/terminal/terminal_description.h"
#include "platform/host/terminal/terminal_setup.h"
#include "platform/host/terminal/terminal_signals.h"
#include "platform/pc_error.h"
#include "platform/write_all.h"

namespace {

using Clock = std::chrono::steady_clock;

class TerminalHost final : public Host {
 public:
  TerminalHost(int inFd, int outFd, ColourDepth depth)
      : in_(inFd), out_(outFd), depth_(depth), writer_(depth) {
    size_ = querySize();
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
    composeScreen(*shown_, depth_, size_, screen_);
    frame_.clear();
    writer_.update(screen_, frame_);
    // The whole frame in one write; a write the terminal cuts short is carried on.
    writeAll(out_, frame_);
  }

  // The notes of the signal handlers: a new size or a return from suspension redraws everything.
  void takeNotes() {
    char notes[64];
    bool redraw = false;
    while (::read(terminal_signals::pipeFd(), notes, sizeof notes) > 0) redraw = true;
    if (!redraw) return;
    size_ = querySize();
    writer_.invalidate();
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
      if (taken.refused > 0) beep();
      return taken.keys;
    }
    Keyboard unseen;
    input_.decodeInto(unseen, Clock::now());
    return 0;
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
  bool noticeUp_ = false;  // the last frame drawn was the notice asking to enlarge the terminal
  bool beeped_ = false;
  Clock::time_point lastBeep_{};
};

}  // namespace

std::unique_ptr<Host> openTerminalHostOn(int inFd, int outFd, std::string& error) {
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
  return std::make_unique<TerminalHost>(
      inFd, outFd, colourDepthFor(std::getenv("COLORTERM"), std::getenv("TERM")));
}

std::unique_ptr<Host> openTerminalHost(std::string& error) {
  return openTerminalHostOn(STDIN_FILENO, STDOUT_FILENO, error);
}
