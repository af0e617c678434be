// SPDX-License-Identifier: MIT
// Xvfb started for the tests, and Xlib to read and steer the windows on it. Kept apart from the
// game's headers: Xlib's names (Display, None ...) clash with the emulated PC's.
#include "x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace xserver {
namespace {

// Looks for an executable along PATH without running it. The end is clamped to the text's length,
// so the last folder needs no colon: "/usr/bin:/bin" gives positions 0 to 8, then 9 to 13, and
// start 14 ends the loop.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Waits for the program to finish and holds only for exit status 0, so a failed fork, a death by
// signal and a program that cannot be started all give false.
bool run(const std::string& program, const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    // Not exit(): that would run the static destructors copied by fork, and once the server is up
    // ~Server would stop the Xvfb the tests still use.
    _exit(127);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Owns the Xvfb process and the Xlib connection to it. After construction either problem_ is empty
// and x_ is connected, or problem_ says why not.
class Server {
 public:
  Server() {
    if (!onPath("Xvfb")) {
      problem_ = "Xvfb is not installed (Debian package xvfb); the window tests need it";
      return;
    }
    // Xvfb picks a free display itself and writes its number into this pipe.
    int fds[2];
    if (pipe(fds) != 0) {
      problem_ = "cannot make a pipe for Xvfb";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      // Xvfb goes when the tests go, however they end.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    // With the parent's writing end closed, the read below sees the end of the pipe as soon as
    // Xvfb dies, instead of waiting out the 30 seconds.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // Reached on a timeout, an early death of Xvfb or a failed fork. A child that did start is
    // still ended by the destructor, as pid_ is set.
    if (number.empty()) {
      problem_ = "Xvfb did not start";
      return;
    }
    const std::string display = ":" + number;
    // Set before setxkbmap runs, since programs started from here find the server through this
    // variable.
    setenv("DISPLAY", display.c_str(), 1);
    run("setxkbmap", {"-layout", "de"});
    x_ = XOpenDisplay(display.c_str());
    if (!x_) problem_ = "cannot connect to Xvfb on " + display;
    // A failed request (reading a window that has just gone) makes an empty picture, not an exit.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  }
  // Disconnects first, because Xlib ends the whole process when it finds its server gone.
  ~Server() {
    if (x_) XCloseDisplay(x_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& problem() const { return problem_; }
  ::Display* x() const { return x_; }

 private:
  std::string problem_;
  // Stays -1 until the fork; the destructor tests for > 0 because kill(-1) would signal every
  // process it may.
  pid_t pid_ = -1;
  ::Display* x_ = nullptr;
};

// The first call starts Xvfb, later calls share it, and it stops at the program's exit.
Server& server() {
  static Server s;
  return s;
}

::Display* x() { return server().x(); }

std::string titleOf(Window w) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(x(), w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// Counts the zero bits below a colour mask: 0xFF00 gives 8. An empty mask gives 0 rather than
// looping forever.
int shiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

std::string start() { return server().problem(); }

int screenWidth() { return DisplayWidth(x(), DefaultScreen(x())); }
int screenHeight() { return DisplayHeight(x(), DefaultScreen(x())); }

std::string windowTitle(unsigned long window) { return titleOf(window); }

// Searches only the root's direct children and takes the first one that is mapped and bears
// exactly this title; 0 when there is none.
unsigned long findWindow(const std::string& title) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XSync(x(), False);
  if (!XQueryTree(x(), DefaultRootWindow(x()), &root, &parent, &children, &count)) return 0;
  unsigned long found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(x(), children[i], &a) && a.map_state == IsViewable &&
        titleOf(children[i]) == title)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

namespace {

// The pixels of a rectangle of the window, row by row; the width is 0 when it cannot be read.
Picture readPart(unsigned long window, int left, int top, int width, int height) {
  Picture picture;
  XImage* image = XGetImage(x(), window, left, top, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  XSync(x(), False);
  if (!image) return picture;
  picture.width = width;
  picture.height = height;
  const int rs = shiftOf(image->red_mask);
  const int gs = shiftOf(image->green_mask);
  const int bs = shiftOf(image->blue_mask);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const unsigned long v = XGetPixel(image, px, py);
      const auto r = static_cast<std::uint32_t>((v & image->red_mask) >> rs);
      const auto g = static_cast<std::uint32_t>((v & image->green_mask) >> gs);
      const auto b = static_cast<std::uint32_t>((v & image->blue_mask) >> bs);
      // Packed as 0xRRGGBB whatever the server's channel order, given 8 bits a channel: red 0xFF,
      // green 0x55 and blue 0x55 give 0xFF5555.
      picture.pixels.push_back(r << 16 | g << 8 | b);
    }
  }
  XDestroyImage(image);
  return picture;
}

}  // namespace

Picture windowPicture(unsigned long window) {
  XSync(x(), False);
  XWindowAttributes a{};
  if (!XGetWindowAttributes(x(), window, &a)) return {};
  return readPart(window, 0, 0, a.width, a.height);
}

// An unreadable pixel gives 0, the same as black.
std::uint32_t windowPixel(unsigned long window, int left, int top) {
  XSync(x(), False);
  const Picture p = readPart(window, left, top, 1, 1);
  return p.pixels.empty() ? 0 : p.pixels[0];
}

void resizeWindow(unsigned long window, int width, int height) {
  // At the top left, so that the whole window lies on the screen and can be read.
  XMoveResizeWindow(x(), window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(x(), False);
}

// Sends the message a window manager sends for the close button; the window's program decides what
// to do, nothing is destroyed here.
void closeWindow(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(x(), "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(x(), "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(x(), window, False, NoEventMask, &e);
  XSync(x(), False);
}

bool haveXdotool() { return onPath("xdotool"); }

bool xdotool(const std::vector<std::string>& args) { return run("xdotool", args); }

}  // namespace xserver
