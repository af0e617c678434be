// SPDX-License-Identifier: MIT
// Drawing the emulated screen into the window's own pixels at its place, and finding what
// changed in it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/shared/frame_layout.h"
#include "platform/shared/vga_frame.h"

// The smallest region holding every pixel within `within` that differs between two frames of
// the same size; empty when none does.
Region changedRegion(const Frame& before, const Frame& after, Region within);
// Copies a region of one frame into another of the same size.
void copyRegion(const Frame& from, Frame& to, Region region);

// Draws frames of one size at one placement: each emulated pixel a block of scaleX x scaleY
// output pixels, smoothed down to the placement's size when it is smooth (so an output pixel on
// the edge between two emulated pixels mixes them, and every other one shows its own pixel).
class FrameScaler {
 public:
  // Prepares drawing frames of this size at p (in output pixels).
  void place(FrameSize frame, const Placement& p);
  const Placement& placement() const { return placement_; }
  FrameSize frameSize() const { return frame_; }

  // The output pixels whose colour depends on the region of the frame.
  Region outputRegion(Region region) const;
  // Draws the output pixels of the region of the frame into out, which holds the output pixel
  // (originX, originY) at its start and pitch bytes per row of 0x00RRGGBB pixels.
  void draw(const Frame& frame, Region region, std::uint32_t* out, int pitch, int originX,
            int originY) const;

 private:
  // Where an output pixel takes its colour from on one axis: emulated pixel `first`, mixed with
  // the next one at weight/256.
  struct Source {
    int first = 0;
    int weight = 0;
  };
  static std::vector<Source> sourcesOf(int size, int length, int multiple, bool smooth);
  void drawRow(const Frame& frame, int sourceRow, int x0, int width, std::uint32_t* out) const;

  FrameSize frame_{};
  Placement placement_{};
  std::vector<Source> columns_;
  std::vector<Source> rows_;
  mutable std::vector<std::uint32_t> upper_;
  mutable std::vector<std::uint32_t> lower_;
};
