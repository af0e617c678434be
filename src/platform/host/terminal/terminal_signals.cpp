// SPDX-License-Identifier: MIT
// Signal handlers that restore and re-raise, and the self-pipe that wakes the I/O loop.
#include "platform/host/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/host/terminal/terminal_setup.h"

namespace {

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                       SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr std::array kNotingSignals = {SIGTSTP, SIGCONT, SIGWINCH};

int gPipe[2] = {-1, -1};
struct sigaction gPrevious[NSIG];
bool gInstalled = false;

void note(char what) {
  const int saveErrno = errno;
  if (gPipe[1] >= 0) {
    // A full pipe already holds a note that wakes the loop.
    [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &what, 1);
  }
  errno = saveErrno;
}

void onEndingSignal(int sig) {
  terminal_setup::restore();
  // The handler was installed to run once: the signal comes again with its default action.
  std::raise(sig);
}

void onSuspend(int) {
  terminal_setup::restore();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &dfl, &ours);
  std::raise(SIGTSTP);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  // Stops here; SIGCONT's handler takes the terminal again once the game is continued.
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  // A game whose process group has no shell to come back to is not stopped: it goes on at once,
  // and takes the terminal again itself.
  if (!terminal_setup::entered()) {
    terminal_setup::enter();
    note(terminal_signals::kRedraw);
  }
}

void onContinue(int) {
  terminal_setup::enter();
  note(terminal_signals::kRedraw);
}

void onResize(int) { note(terminal_signals::kRedraw); }

void restoreAtExit() { terminal_setup::restore(); }

void handle(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, &gPrevious[sig]);
}

}  // namespace

namespace terminal_signals {

bool install(std::string& error) {
  if (gInstalled) return true;
  if (::pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  static const bool atExitRegistered = std::atexit(restoreAtExit) == 0;
  (void)atExitRegistered;
  for (const int sig : kEndingSignals) handle(sig, onEndingSignal, SA_RESETHAND);
  handle(SIGTSTP, onSuspend, SA_RESTART);
  handle(SIGCONT, onContinue, SA_RESTART);
  handle(SIGWINCH, onResize, SA_RESTART);
  gInstalled = true;
  return true;
}

int pipeFd() { return gPipe[0]; }

void remove() {
  if (!gInstalled) return;
  for (const int sig : kEndingSignals) sigaction(sig, &gPrevious[sig], nullptr);
  for (const int sig : kNotingSignals) sigaction(sig, &gPrevious[sig], nullptr);
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
  gInstalled = false;
}

}  // namespace terminal_signals
