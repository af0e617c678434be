// SPDX-License-Identifier: MIT
// The set-up chain and its idempotent, signal-safe undoing.
#include "platform/host/terminal/terminal_setup.h"

#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/files/write_all.h"

namespace {

// The steps of the chain, in the order they are taken.
enum Step : int { kNothing = 0, kRawMode = 1, kScreen = 2 };

int gInFd = -1;
int gOutFd = -1;
termios gSaved{};
termios gRaw{};
volatile std::sig_atomic_t gSavedValid = 0;
volatile std::sig_atomic_t gDone = kNothing;

constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
// Cancels any sequence a frame broke off in (CAN) and ends a synchronized frame before the reset.
constexpr char kLeaveScreen[] = "\x18\x1b[?2026l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

}  // namespace

namespace terminal_setup {

bool save(int inFd, int outFd, std::string& error) {
  if (!::isatty(inFd)) {
    error = "standard input is not a terminal; run the game in a terminal";
    return false;
  }
  if (!::isatty(outFd)) {
    error = "standard output is not a terminal; run the game in a terminal";
    return false;
  }
  termios saved{};
  if (::tcgetattr(inFd, &saved) != 0) {
    error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return false;
  }
  gInFd = inFd;
  gOutFd = outFd;
  gSaved = saved;
  gRaw = saved;
  gRaw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  gRaw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  gRaw.c_cflag |= CS8;
  gRaw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  // Signals stay on for Ctrl+Z alone: Ctrl+C (the break) and Ctrl+\ come to the game as keys.
  gRaw.c_lflag |= ISIG;
  gRaw.c_cc[VINTR] = _POSIX_VDISABLE;
  gRaw.c_cc[VQUIT] = _POSIX_VDISABLE;
  // Reads never wait: the I/O loop polls.
  gRaw.c_cc[VMIN] = 0;
  gRaw.c_cc[VTIME] = 0;
  gDone = kNothing;
  gSavedValid = 1;
  return true;
}

void enter() {
  if (!gSavedValid) return;
  if (::tcsetattr(gInFd, TCSADRAIN, &gRaw) != 0) return;
  gDone = kRawMode;
  writeAll(gOutFd, kEnterScreen, sizeof kEnterScreen - 1);
  gDone = kScreen;
}

void restore() {
  if (!gSavedValid) return;
  const int saveErrno = errno;
  if (gDone >= kScreen) {
    writeAll(gOutFd, kLeaveScreen, sizeof kLeaveScreen - 1);
    gDone = kRawMode;
  }
  if (gDone >= kRawMode) {
    ::tcsetattr(gInFd, TCSAFLUSH, &gSaved);
    gDone = kNothing;
  }
  errno = saveErrno;
}

bool entered() { return gSavedValid && gDone != kNothing; }

void release() {
  restore();
  gSavedValid = 0;
  gInFd = gOutFd = -1;
}

}  // namespace terminal_setup
