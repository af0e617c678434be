// SPDX-License-Identifier: MIT
// The closing picture: MISSION COMPLETE. Brax raises his pistol before a striped rising sun,
// beside the smoking wreck of the sector's master controller.
#include <array>
#include <cmath>

#include "figures.h"
#include "lettering.h"
#include "palette_fit.h"
#include "pictures.h"
#include "sky.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kHorizon = 320;

// The sixteen colours. Text after a 4-bit picture is drawn in its palette, so 0 stays black,
// 7 light gray, 15 white, and 13 (the greetings) a light magenta, as the game's screens expect.
enum Ink {
  kBlack,
  kNavy,
  kPurple,
  kMagenta,
  kMaroon,
  kRose,
  kOrange,
  kLightGray,
  kSlate,
  kSteel,
  kTeal,
  kCyan,
  kGold,
  kPink,
  kCream,
  kWhite
};
constexpr std::array<bitmap::Colour, 16> kPalette = {{{0, 0, 0},
                                                      {16, 14, 60},
                                                      {56, 22, 100},
                                                      {120, 32, 118},
                                                      {100, 18, 40},
                                                      {212, 60, 84},
                                                      {244, 128, 48},
                                                      {180, 180, 190},
                                                      {60, 60, 84},
                                                      {116, 116, 142},
                                                      {24, 56, 72},
                                                      {96, 212, 232},
                                                      {252, 204, 64},
                                                      {255, 124, 220},
                                                      {255, 240, 168},
                                                      {252, 252, 252}}};

Rgb ink(Ink i) {
  const bitmap::Colour& c = kPalette[static_cast<std::size_t>(i)];
  return rgb8(c.red, c.green, c.blue);
}

// A gradient through several colours of the palette, each step dithered between its two ends.
Rgb gradient(const std::vector<std::pair<float, Ink>>& stops, float at, float x, float y) {
  if (at <= stops.front().first) return ink(stops.front().second);
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (at < stops[i].first) {
      const float t = (at - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
      return orderedMix(ink(stops[i - 1].second), ink(stops[i].second), t, x, y);
    }
  return ink(stops.back().second);
}

Rgb skyAt(float x, float y) {
  return gradient({{0, kNavy}, {120, kPurple}, {210, kMagenta}, {272, kRose}, {kHorizon, kOrange}},
                  y, x, y);
}

void paintSun(Canvas& canvas) {
  constexpr float cx = 448, cy = kHorizon, r = 150;
  // The lower half is cut by bands of sky, wider towards the horizon, on the rows of text cells.
  const Shape bands =
      unite({box(0, 240, kWidth, 248), box(0, 264, kWidth, 274), box(0, 288, kWidth, 302)});
  canvas.paint(subtract(circle(cx, cy, r), bands), [](float x, float y) {
    return gradient({{170, kCream}, {236, kGold}, {300, kOrange}}, y, x, y);
  });
}

void paintGround(Canvas& canvas) {
  canvas.paint(box(-1, kHorizon, kWidth + 1, kHeight + 1), [](float x, float y) {
    return gradient({{kHorizon, kPurple}, {360, kNavy}, {440, kBlack}}, y, x, y);
  });
  // Lines of a grid running to the sun's foot, fading into the dark.
  std::vector<Shape> lines;
  for (int k = -9; k <= 9; ++k)
    lines.push_back(
        capsule(448, kHorizon, 448 + static_cast<float>(k) * 120, kHeight + 40, 0.6f, 2.4f));
  for (float t : {0.04f, 0.12f, 0.25f, 0.45f, 0.72f}) {
    const float y = kHorizon + t * (kHeight - kHorizon);
    lines.push_back(box(-1, y, kWidth + 1, y + 1 + t * 3));
  }
  canvas.paint(intersect(unite(std::move(lines)), box(-1, kHorizon + 2, kWidth + 1, kHeight + 1)),
               ink(kMagenta));
}

void paintWreck(Canvas& canvas) {
  constexpr float cx = 168, cy = 320, r = 118;
  // Lit from the sun on the right: light gray, steel and slate, dark at the far side.
  canvas.paint(controllerBody(cx, cy, r), [=](float x, float y) {
    const float nx = (x - cx) / r, ny = (y - cy) / r;
    const float light = 0.55f + nx * 0.45f - ny * 0.25f;
    return gradient({{0.15f, kBlack}, {0.4f, kSlate}, {0.75f, kSteel}, {1.0f, kLightGray}}, light,
                    x, y);
  });
  // Seams of its plating.
  canvas.paint(intersect(unite({outline(ellipse(cx, cy, r, r * 0.35f), 2.5f),
                                outline(ellipse(cx, cy, r * 0.42f, r), 2.5f)}),
                         circle(cx, cy, r - 3)),
               ink(kBlack));
  // The one eye, gone dark, its lens cracked.
  const float ex = cx + 24, ey = cy - 22;
  canvas.paint(controllerEye(ex, ey, r * 1.12f), ink(kBlack));
  canvas.paint(controllerEye(ex, ey, r), ink(kMaroon));
  canvas.paint(circle(ex + 6, ey - 4, r * 0.16f), ink(kRose));
  canvas.paint(unite({capsule(ex - 40, ey - 30, ex - 8, ey - 4, 3.5f),
                      capsule(ex - 8, ey - 4, ex + 10, ey + 30, 3),
                      capsule(ex - 8, ey - 4, ex + 44, ey - 10, 3),
                      capsule(cx - 90, cy - 40, cx - 40, cy - 60, 4),
                      capsule(cx - 40, cy - 60, cx - 30, cy - 100, 3.5f),
                      capsule(cx + 70, cy + 20, cx + 100, cy - 10, 3.5f)}),
               ink(kBlack));
  // A mound of rubble in front of it, and sparks from the cracks.
  canvas.paint(polygon({-10, 480, -10, 392, 26,  372, 60,  380, 92,  356, 130, 368, 168,
                        352, 204, 366, 246, 350, 282, 372, 316, 366, 344, 400, 352, 480}),
               [](float x, float y) {
                 return gradient({{350, kSlate}, {390, kNavy}, {440, kBlack}}, y, x, y);
               });
  for (const auto& [sx, sy] : {std::pair{120.0f, 262.0f}, {212.0f, 330.0f}, {262.0f, 296.0f}}) {
    canvas.paint(
        unite({capsule(sx - 9, sy, sx + 9, sy, 1.6f), capsule(sx, sy - 9, sx, sy + 9, 1.6f)}),
        ink(kCyan));
  }
}

void paintSmoke(Canvas& canvas) {
  // Puffs drifting up and to the left, swelling and thinning as they rise.
  for (int i = 0; i < 9; ++i) {
    const float t = static_cast<float>(i) / 8;
    const float x = 126 - t * 100 + std::sin(t * 9) * 14, y = 214 - t * 160, r = 14 + t * 30;
    canvas.paint(circle(x, y, r), [&canvas, t](float px, float py) {
      return orderedMix(canvas.at(static_cast<int>(px), static_cast<int>(py)), ink(kSlate),
                        0.9f - t * 0.6f, px, py);
    });
  }
}

void paintHero(Canvas& canvas) {
  canvas.paint(polygon({366, 480, 376, 420, 392, 386, 412, 364, 436, 352, 470,
                        350, 494, 358, 512, 378, 522, 404, 548, 430, 566, 480}),
               ink(kBlack));
  canvas.paint(brax(448, 352, 196, BraxPose::Victory), ink(kBlack));
}

void paintLettering(Canvas& canvas) {
  constexpr int scale = 8;
  const char* const title = "MISSION COMPLETE";
  const int x = (kWidth - textWidth(title, scale)) / 2 / scale * scale;
  paintText(canvas, title, x + scale, 24 + scale, scale, ink(kMaroon));
  const Ink rows[7] = {kWhite, kCream, kCream, kGold, kGold, kOrange, kOrange};
  paintText(canvas, title, x, 24, scale, [&](int row) { return ink(rows[row]); });
  const char* const freed = "SECTOR FREED";
  const int fx = (kWidth - textWidth(freed, scale)) / 2 / scale * scale;
  paintText(canvas, freed, fx + scale, 408 + scale, scale, ink(kBlack));
  paintText(canvas, freed, fx, 408, scale, ink(kCyan));
}

}  // namespace

std::string closingPicture() {
  Canvas canvas(kWidth, kHeight);
  canvas.fill(skyAt);
  Chance chance(11);
  scatterStars(
      canvas, chance, 300, [](float, float y) { return y < 180; },
      [](float b) { return b > 0.6f ? ink(kWhite) : ink(kLightGray); });
  paintSun(canvas);
  paintGround(canvas);
  paintSmoke(canvas);
  paintWreck(canvas);
  paintHero(canvas);
  paintLettering(canvas);
  const std::vector<bitmap::Colour> palette(kPalette.begin(), kPalette.end());
  return indexedFile(4, canvas, palette, nearestIndices(canvas, palette));
}
