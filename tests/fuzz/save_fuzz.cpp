// SPDX-License-Identifier: MIT
// Fuzzer: the save file written for any values of the player's record, over a leftover
// temporary file or none, as a plain file or a symbolic link. Input: six 16-bit counts and four
// 32-bit single-precision positions, little-endian, then one byte: bit 0 leaves a temporary file
// of an earlier save cut short, bits 1 and 2 make the save a link (1: to a file in another
// folder, 2: to a file that is not there in a folder that is, 3: to a folder), bit 3 puts a
// link at the temporary file's name instead (to a file that must stay as it is), bit 4 gives
// the old save a mode for its player alone (0600, else 0644), which the new one keeps.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "explore/save_game.h"
#include "fuzz_support.h"
#include "record/run.h"

namespace {

// The lines of the file without their CR LF; a line without one ends the list.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(bytes.substr(at, end - at));
  check(at == bytes.size(), "the save ends with a line end");
  return lines;
}

// A line is the sign position, the number and one blank.
std::string numberIn(const std::string& line) {
  check(line.size() >= 3 && (line[0] == ' ' || line[0] == '-') && line.back() == ' ',
        "a number form");
  return line.substr(1, line.size() - 2);
}

void checkCount(const std::string& line, std::int16_t value) {
  const std::string digits = numberIn(line);
  check(digits.find_first_not_of("0123456789") == std::string::npos, "a count is digits");
  check(digits == "0" || digits[0] != '0', "a count has no leading zeros");
  const long read = std::strtol(digits.c_str(), nullptr, 10) * (line[0] == '-' ? -1 : 1);
  check(read == value && (line[0] == '-') == (value < 0), "a count is written as it is");
}

// A position is written with at most 7 significant digits, rounded to the nearest.
void checkPosition(const std::string& line, float value) {
  const std::string number = numberIn(line);
  if (std::isnan(value)) return check(line == " nan ", "a value that is not a number");
  if (std::isinf(value))
    return check(number == "inf" && (line[0] == '-') == (value < 0), "an infinity");
  check((line[0] == '-') == (value < 0), "the sign position");
  const std::string mantissa = number.substr(0, number.find('E'));
  std::size_t digits = 0;
  for (const char c : mantissa) digits += c >= '0' && c <= '9';
  check(digits >= 1 && digits <= 7, "at most 7 digits shown");
  std::string text = number;
  if (const auto e = text.find('E'); e != std::string::npos) text[e] = 'e';
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  check(end == text.c_str() + text.size(), "a position reads back as a number");
  const double magnitude = std::fabs(static_cast<double>(value));
  check(std::fabs(read - magnitude) <= 5.0000001e-7 * magnitude,
        "a position keeps 7 significant digits");
}

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) {
  return u16(p) | static_cast<std::uint32_t>(u16(p + 2)) << 16;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 29) return 0;
  std::int16_t counts[6];
  for (int i = 0; i < 6; ++i) counts[i] = static_cast<std::int16_t>(u16(data + 2 * i));
  float positions[4];
  for (int i = 0; i < 4; ++i) positions[i] = std::bit_cast<float>(u32(data + 12 + 4 * i));
  enterEmptyFolder();
  namespace fs = std::filesystem;
  fs::create_directory("saves");
  const int link = data[28] >> 1 & 3;
  const bool linkAtTemporary = data[28] & 8;
  const fs::perms mode = data[28] & 16 ? fs::perms::owner_read | fs::perms::owner_write
                                       : fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read;
  constexpr const char* kLinkTo[] = {"", "saves/mine.bzs", "saves/gone.bzs", "saves"};
  const std::string saved = link == 0 ? "save.bzs" : kLinkTo[link];
  const bool oldSave = link == 0 || link == 1;
  if (oldSave) {
    writeFile(saved, "old save");
    fs::permissions(saved, mode);
  }
  if (link != 0) fs::create_symlink(kLinkTo[link], "save.bzs");
  constexpr const char* kNotYours = "a file the temporary file's link leads to";
  if (linkAtTemporary) {
    writeFile("notes.txt", kNotYours);
    fs::create_symlink(fs::absolute("notes.txt"), saved + ".new");
  } else if (data[28] & 1) {
    writeFile(saved + ".new", std::string(200, '#'));
  }
  FuzzHost host({});
  Run::start(host);
  gameState() = GameState{counts[0], counts[1],    counts[2],    counts[3],    counts[4],
                          counts[5], positions[0], positions[1], positions[2], positions[3]};
  const auto filesInSaves = [] {
    return std::distance(fs::directory_iterator("saves"), fs::directory_iterator{});
  };
  const auto before = filesInSaves();
  try {
    saveGame();
  } catch (const PcError& e) {
    check(link == 3, "a save into a plain file or a link to one succeeds");
    check(e.message == "Path/File access error", "a link to a folder's message");
    check(filesInSaves() == before && fs::is_symlink("save.bzs"),
          "a link to a folder makes and replaces nothing");
    return 0;
  }
  check(link != 3, "a link to a folder is not saved through");
  check((link != 0) == fs::is_symlink("save.bzs"), "a link stays a link");
  const std::vector<std::string> lines = linesOf(readFile(saved));
  check(lines.size() == 10, "a save has ten lines");
  for (int i = 0; i < 6; ++i) checkCount(lines[static_cast<std::size_t>(i)], counts[i]);
  for (int i = 0; i < 4; ++i) checkPosition(lines[static_cast<std::size_t>(6 + i)], positions[i]);
  if (oldSave) check(fs::status(saved).permissions() == mode, "the save keeps the old one's mode");
  if (linkAtTemporary) {
    check(readFile("notes.txt") == kNotYours,
          "a link at the temporary file is not written through");
    check(fs::is_symlink(saved + ".new"), "a link at the temporary file is left alone");
    const fs::path folder = fs::absolute(saved).parent_path();
    const std::string privateName = fs::path(saved).filename().string() + ".new.";
    for (const auto& entry : fs::directory_iterator(folder))
      check(!entry.path().filename().string().starts_with(privateName),
            "no private temporary file is left");
  } else {
    check(!fs::exists(saved + ".new"), "no temporary file is left");
  }
  return 0;
}
