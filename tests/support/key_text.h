// SPDX-License-Identifier: MIT
// A key as text for test messages: its bytes as numbers, a break marked, or "nothing".
#pragma once

#include <optional>
#include <string>

#include "platform/pc/keyboard.h"

inline std::string describe(const std::optional<Key>& key) {
  if (!key) return "nothing";
  std::string out = key->isBreak ? "break " : "";
  for (const unsigned char c : key->text) out += std::to_string(c) + " ";
  return out;
}
