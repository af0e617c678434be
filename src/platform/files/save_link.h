// SPDX-License-Identifier: MIT
// A save carried in a link: the bytes of the save file after "#save=", in base64url.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What marks a link to a save: its fragment begins so, and the save follows.
inline constexpr std::string_view kSaveFragment = "#save=";

// The link to a save: the address (anything before the fragment of the address is kept,
// a fragment it had is dropped), "#save=" and the bytes in base64url without padding.
std::string saveLink(std::string_view address, std::string_view bytes);

// True when the text is a link to a save rather than the name of a file: it holds "#save=".
bool isSaveLink(std::string_view text);

// The bytes of the save in a link: the text after "#save=" read as base64url, at most
// longest bytes of it. Null, with why in why, when it is not base64url (another character, a
// length no bytes give, padding, bits left over) or longer than that.
std::optional<std::string> saveInLink(std::string_view link, std::size_t longest, std::string& why);
