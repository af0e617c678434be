// SPDX-License-Identifier: MIT
// Drawing the emulated screen into the window's own pixels, and finding what changed in it.
#pragma once

#include <cstdint>

#include "platform/frame_layout.h"
#include "platform/vga_frame.h"

// The smallest region holding every pixel within `within` that differs between two frames of
// the same size; empty when none does.
Region changedRegion(const Frame& before, const Frame& after, Region within);
// Copies a region of one frame into another of the same size.
void copyRegion(const Frame& from, Frame& to, Region region);

// The output pixels that show a region of the frame placed at p.
Region outputRegion(Region region, FrameSize frame, const Placement& p);

// Draws the region of the frame, placed at p, into an output of 0x00RRGGBB pixels (pitch in
// bytes per row): each output pixel shows the emulated pixel it falls in.
void scaleRegion(const Frame& frame, Region region, const Placement& p, std::uint32_t* out,
                 int pitch);
