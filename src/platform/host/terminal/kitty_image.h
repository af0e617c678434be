// SPDX-License-Identifier: MIT
// Images in the kitty graphics protocol (kitty, WezTerm, Ghostty and others).
#pragma once

#include <string>

#include "platform/host/terminal/picture_image.h"

// Appends the image as 24-bit pixels, compressed with zlib where the build has it, placed at the
// cursor's cell without moving the cursor and without an answer from the terminal. It takes the
// place of the image this function sent before (one image id), so a new picture replaces the
// old one without a blank moment.
void appendKittyImage(const PictureImage& image, std::string& out);

// Appends the deletion of every image sent by appendKittyImage, for when text takes the screen.
void appendKittyDeletion(std::string& out);
