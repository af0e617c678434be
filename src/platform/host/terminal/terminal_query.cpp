// SPDX-License-Identifier: MIT
// The start-up query of the terminal's graphics and the reading of its answers.
#include "platform/host/terminal/terminal_query.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <vector>

#include "platform/files/write_all.h"

namespace {

// A query of the kitty protocol: a 1x1 image of one RGB pixel, sent directly, asked about (a=q)
// but never stored or shown. Only a terminal with the protocol answers, with "OK" for id 31.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// The cell size in pixels: the answer is CSI 6 ; height ; width t.
constexpr std::string_view kCellSizeQuery = "\x1b[16t";
// The primary device attributes: CSI ? class ; feature ; ... c, where feature 4 is sixel.
constexpr std::string_view kAttributesQuery = "\x1b[c";

// The numbers of a parameter list "6;18;9", at most a few; a part that is no number is -1.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out;
  while (out.size() < 32) {
    const std::size_t end = std::min(params.find(';'), params.size());
    int n = end == 0 ? -1 : 0;
    for (const char c : params.substr(0, end)) {
      // Parameters past four digits are no answer of ours.
      if (c < '0' || c > '9' || n > 9999) {
        n = -1;
        break;
      }
      n = n * 10 + (c - '0');
    }
    out.push_back(n);
    if (end == params.size()) break;
    params.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

bool takeAnswer(std::string_view s, TerminalGraphics& learned) {
  // An 8-bit CSI, as one byte or in UTF-8, says what ESC [ would.
  for (const std::string_view csi : {std::string_view("\x9b"), std::string_view("\xc2\x9b")})
    if (s.starts_with(csi)) return takeAnswer("\x1b[" + std::string(s.substr(csi.size())), learned);
  if (s.starts_with("\x1b_G")) {
    // The kitty protocol's reply: "ESC _ G i=31;OK ESC \", or an error in place of OK.
    const std::size_t semicolon = s.find(';');
    if (s.substr(3).starts_with("i=31") && semicolon != std::string_view::npos &&
        s.substr(semicolon + 1).starts_with("OK"))
      learned.kitty = true;
    return true;
  }
  if (!s.starts_with("\x1b[") || s.size() < 4) return false;
  const char final = s.back();
  if (final == 'c' && s[2] == '?') {
    for (const int n : numbers(s.substr(3, s.size() - 4)))
      if (n == 4) learned.sixel = true;
    learned.answered = true;
    return true;
  }
  if (final == 't') {
    const std::vector<int> n = numbers(s.substr(2, s.size() - 3));
    if (n.size() != 3 || n[0] != 6) return false;
    if (plausibleCell(n[2], n[1])) {
      learned.cellHeight = n[1];
      learned.cellWidth = n[2];
    }
    return true;
  }
  return false;
}

std::string graphicsQuery(bool kitty) {
  std::string query;
  if (kitty) query += kKittyQuery;
  query += kCellSizeQuery;
  query += kAttributesQuery;
  return query;
}

void takeAnswers(const std::vector<std::string>& sequences, TerminalGraphics& learned) {
  for (const std::string& sequence : sequences) takeAnswer(sequence, learned);
}

TerminalGraphics askTerminal(int inFd, int outFd, bool kitty, int timeoutMs, KeyInput& input,
                             Keyboard& typed) {
  TerminalGraphics learned;
  input.awaitAnswers(true);
  if (!writeAll(outFd, graphicsQuery(kitty))) return learned;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!learned.answered) {
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (wait <= 0) break;
    pollfd fd{inFd, POLLIN, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(wait));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(fd.revents & POLLIN)) break;
    char buffer[4096];
    const ssize_t n = ::read(inFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    // The bytes go through the key decoder as they come: an answer of any length is dropped
    // as it arrives, never kept whole.
    input.add(std::string_view(buffer, static_cast<std::size_t>(n)), Clock::now());
    takeAnswers(input.decodeInto(typed, Clock::now()).skipped, learned);
  }
  return learned;
}

bool plausibleCell(int width, int height) {
  return width >= 4 && width <= 64 && height >= 8 && height <= 128;
}

TermSize terminalSize(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  if (ws.ws_col > kMaxTerminalCols || ws.ws_row > kMaxTerminalRows) return {};
  return TermSize{ws.ws_col, ws.ws_row};
}

void cellSizeFromWindow(int outFd, TerminalGraphics& graphics) {
  winsize ws{};
  if (::ioctl(outFd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return;
  if (ws.ws_col > kMaxTerminalCols || ws.ws_row > kMaxTerminalRows) return;
  const int width = ws.ws_xpixel / ws.ws_col;
  const int height = ws.ws_ypixel / ws.ws_row;
  if (!plausibleCell(width, height)) return;
  graphics.cellWidth = width;
  graphics.cellHeight = height;
}
