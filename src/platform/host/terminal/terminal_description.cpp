// SPDX-License-Identifier: MIT
// Reading a compiled terminfo description for the one thing the game needs from it.
#include "platform/host/terminal/terminal_description.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kLegacyMagic = 0432;     // numbers of 16 bits
constexpr int kExtendedMagic = 01036;  // numbers of 32 bits
constexpr int kCursorAddress = 10;     // the string capability "cup" in terminfo's fixed order
constexpr std::size_t kLargestDescription = 1 << 16;

int shortAt(std::string_view bytes, std::size_t at) {
  const auto lo = static_cast<std::uint8_t>(bytes[at]);
  const auto hi = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::string readSmallFile(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return {};
  std::string bytes(kLargestDescription, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  return bytes;
}

// The folders a description is looked for in, in terminfo's order.
std::vector<std::string> descriptionFolders() {
  std::vector<std::string> folders;
  if (const char* dir = std::getenv("TERMINFO"); dir && *dir) folders.emplace_back(dir);
  if (const char* home = std::getenv("HOME"); home && *home)
    folders.push_back(std::string(home) + "/.terminfo");
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  if (const char* dirs = std::getenv("TERMINFO_DIRS"); dirs && *dirs) {
    // An empty entry stands for the system's own folders.
    std::string_view rest = dirs;
    for (;;) {
      const std::size_t colon = rest.find(':');
      const std::string_view dir = rest.substr(0, colon);
      if (dir.empty())
        folders.insert(folders.end(), system.begin(), system.end());
      else
        folders.emplace_back(dir);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  folders.insert(folders.end(), system.begin(), system.end());
  return folders;
}

}  // namespace

std::optional<bool> describesCursorMoves(std::string_view compiled) {
  constexpr std::size_t kHeader = 12;
  if (compiled.size() < kHeader) return std::nullopt;
  const int magic = shortAt(compiled, 0);
  if (magic != kLegacyMagic && magic != kExtendedMagic) return std::nullopt;
  const int namesSize = shortAt(compiled, 2);
  const int boolCount = shortAt(compiled, 4);
  const int numberCount = shortAt(compiled, 6);
  const int stringCount = shortAt(compiled, 8);
  if (namesSize < 0 || boolCount < 0 || numberCount < 0 || stringCount < 0) return std::nullopt;
  std::size_t at =
      kHeader + static_cast<std::size_t>(namesSize) + static_cast<std::size_t>(boolCount);
  at += at % 2;  // the numbers start on an even byte
  at += static_cast<std::size_t>(numberCount) * (magic == kExtendedMagic ? 4 : 2);
  if (stringCount <= kCursorAddress) return false;
  const std::size_t offsetAt = at + 2 * kCursorAddress;
  if (offsetAt + 2 > compiled.size()) return std::nullopt;
  // A capability that is absent has -1 for its offset, one that is cancelled -2.
  return shortAt(compiled, offsetAt) >= 0;
}

std::optional<bool> terminalMovesCursor(const std::string& term) {
  if (term == "dumb") return false;
  // A name is one file in one folder; anything else is no name terminfo would look up.
  if (term.empty() || term.find('/') != std::string::npos || term[0] == '.') return std::nullopt;
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  for (const std::string& folder : descriptionFolders()) {
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
      std::string path = folder;
      path.append("/").append(sub).append("/").append(term);
      const std::string bytes = readSmallFile(path);
      if (const auto moves = describesCursorMoves(bytes)) return moves;
    }
  }
  return std::nullopt;
}
