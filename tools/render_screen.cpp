// SPDX-License-Identifier: MIT
// Plays the game on the scripted host with the given keys and writes the screen it then shows,
// as the VGA shows it, to binary PPM files: the frame a window or a web page draws for that
// screen.
//
//   render_screen <output prefix> <keys>
//   run in the folder of the game files; each byte of <keys> is one key, a line feed is Enter.
//   writes <prefix>.ppm (the cursor lit) and <prefix>-dark.ppm (the cursor in its dark phase)
#include <cstdio>
#include <string>

#include "platform/host/scripted/scripted_host.h"
#include "platform/pc/machine.h"
#include "platform/shared/vga_frame.h"
#include "shell/shell.h"

namespace {

// Writes the frame as a binary PPM: a short header, then red, green, blue for each pixel.
bool writePpm(const std::string& path, const Frame& frame) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
  for (const std::uint32_t rgb : frame.pixels) {
    const unsigned char pixel[3] = {static_cast<unsigned char>(rgb >> 16),
                                    static_cast<unsigned char>(rgb >> 8),
                                    static_cast<unsigned char>(rgb)};
    std::fwrite(pixel, 1, sizeof pixel, out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_screen <output prefix> <keys>\n");
    return 2;
  }
  std::string keys = argv[2];
  for (char& c : keys)
    if (c == '\n') c = '\r';
  ScriptedHost host;
  host.type(keys);
  try {
    const RunEnd end = runProgram(host);
    std::fprintf(stderr, "the run ended (status %d) before the keys ran out\n", end.status);
    return 1;
  } catch (const ScriptExhausted&) {
    // The program waits for the next key: the screen is the one to show.
  }
  const std::string prefix = argv[1];
  bool ok = true;
  for (const bool lit : {true, false}) {
    Frame frame;
    renderFrame(pc().display, BlinkPhase{lit, true}, frame);
    ok = ok && writePpm(prefix + (lit ? ".ppm" : "-dark.ppm"), frame);
  }
  if (!ok) std::fprintf(stderr, "could not write %s*.ppm\n", prefix.c_str());
  return ok ? 0 : 1;
}
