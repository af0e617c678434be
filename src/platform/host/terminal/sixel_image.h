// SPDX-License-Identifier: MIT
// Images as sixel graphics (the DEC terminals' images, which xterm, foot, mlterm, WezTerm and
// others show).
#pragma once

#include <string>

#include "platform/host/terminal/picture_image.h"

// Appends the image as one sixel image: the colours it uses in registers 1 and up, set to the
// palette's colours (in percent, the finest sixel has), pixels at the aspect 1:1.
void appendSixel(const PictureImage& image, std::string& out);
