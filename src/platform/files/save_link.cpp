// SPDX-License-Identifier: MIT
// The save's bytes written into a link and read back out of one, in base64url.
#include "platform/files/save_link.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The value of each byte as a base64url digit; -1 for a byte that is none.
constexpr std::array<int, 256> kValues = [] {
  std::array<int, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < kDigits.size(); ++i)
    values[static_cast<unsigned char>(kDigits[i])] = static_cast<int>(i);
  return values;
}();

}  // namespace

std::string saveLink(std::string_view address, std::string_view bytes) {
  std::string link(address.substr(0, address.find('#')));
  link += kSaveFragment;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    held += 8;
    while (held >= 6) {
      held -= 6;
      link += kDigits[(bits >> held) & 63];
    }
  }
  if (held > 0) link += kDigits[(bits << (6 - held)) & 63];
  return link;
}

bool isSaveLink(std::string_view text) {
  return text.find(kSaveFragment) != std::string_view::npos;
}

std::optional<std::string> saveInLink(std::string_view link, std::size_t longest,
                                      std::string& why) {
  const std::string_view digits = link.substr(link.find(kSaveFragment) + kSaveFragment.size());
  // Four digits carry three bytes; one digit more than a whole group carries none.
  if (digits.size() > (longest + 2) / 3 * 4) {
    why = "longer than any save";
    return std::nullopt;
  }
  const auto notBase64 = [&](std::string_view what) {
    why = "the save after '#save=' is not in base64url: " + std::string(what);
    return std::nullopt;
  };
  if (digits.size() % 4 == 1) return notBase64("its length gives no whole byte");
  std::string bytes;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : digits) {
    const int value = kValues[static_cast<unsigned char>(c)];
    if (value < 0) return notBase64("it holds a character other than A-Z, a-z, 0-9, - and _");
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  if ((bits & ((1u << held) - 1)) != 0) return notBase64("its last character has bits left over");
  if (bytes.size() > longest) {
    why = "longer than any save";
    return std::nullopt;
  }
  return bytes;
}
