// SPDX-License-Identifier: MIT
// The picture viewer: shows one bitmap file, waits for a key, leaves the display in mode 12h.
#pragma once

#include <string>

void showPicture(const std::string& fileName);
