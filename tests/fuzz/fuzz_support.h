// SPDX-License-Identifier: MIT
// What the fuzzers share: a host fed from the fuzzed bytes, a scratch game folder, and the
// ways a run of the game ends that a fuzzer takes as normal.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/terminal/colour_choice.h"
#include "platform/host/terminal/screen_image.h"
#include "platform/host/terminal/screen_writer.h"
#include "platform/pc/host.h"
#include "platform/pc/pc_error.h"

// Thrown when the game asks for a key after the fuzzed keys have run out.
struct KeysRanOut {};

// PC keys from bytes: byte 0 and the byte after it are an extended key (character 0 and that
// scan code), byte 3 is the break of Ctrl+C, every other byte is the key of that character.
std::vector<Key> pcKeys(std::string_view bytes);

// A host whose keyboard gives the keys it was handed, one key per look, and then ends the run
// with KeysRanOut. With composing on, every frame it is handed is composed and written for a
// terminal, as the terminal host does.
class FuzzHost : public Host {
 public:
  explicit FuzzHost(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}

  // Composes each frame at the depth given, on a terminal of the size the display's mode needs;
  // with resizing, every other frame comes after the terminal shrank to 80 x 24 (too small for
  // every mode) or grew back, as a player resizing the window would.
  void composeFrames(ColourDepth depth, bool resizing = false);
  int frames() const { return frames_; }

  void present(const Display& display) override;
  void pollInput(Keyboard& keyboard, int timeoutMs) override;
  void pause(Keyboard& keyboard, int ms) override;
  void beep() override {}
  TimeOfDay localTime() override { return TimeOfDay{12, 0, 0, 50}; }

 private:
  std::deque<Key> keys_;
  bool compose_ = false;
  bool resizing_ = false;
  ColourDepth depth_ = ColourDepth::direct;
  ScreenWriter writer_{ColourDepth::direct};
  TermScreen screen_;
  std::string bytes_;
  int frames_ = 0;
};

// Enters the fuzzer's own empty scratch folder (made at the first call, in a memory file system
// where there is one) and empties it, so that every input starts from no files.
void enterEmptyFolder();
// Writes a file into the current folder.
void writeFile(const std::string& name, std::string_view bytes);
// The bytes of a file in the current folder; empty when it is missing.
std::string readFile(const std::string& name);

// Runs one stretch of the game and takes its normal ends: a fatal stop's or a break's RunEnd,
// an unhandled PcError, and the keys running out. Anything else goes on to the fuzzer.
template <typename Run>
void runToItsEnd(Run run) {
  try {
    run();
  } catch (const RunEnd&) {
  } catch (const PcError&) {
  } catch (const KeysRanOut&) {
  }
}

// Stops the fuzzer with a report when a property of the game does not hold.
void check(bool holds, std::string_view what);
