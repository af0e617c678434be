// SPDX-License-Identifier: MIT
// The title: BRAX ZAPOV TARDIVENT over an alien dusk, Brax firing at two Phorpolians on the ridge.
#include <cmath>

#include "figures.h"
#include "lettering.h"
#include "palette_fit.h"
#include "pictures.h"
#include "sky.h"

namespace {

// Paints the title scene from back to front on one canvas, each layer covering what lies beneath
// it: sky, stars, planet, mountains, ground, figures, the bolt and last the lettering. Shapes give
// a signed distance that is negative inside, and the order of the paint calls decides what hides
// what. Only the finished canvas is reduced to a palette and indices.
constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr float kHorizon = 152;

// Three gradients that meet at y = 90 and y = 136, so no seam shows. Row 144 is halfway from `low`
// to `glow`; below the horizon the colour stays at `glow`.
Rgb skyAt(float y) {
  const Rgb top = rgb8(6, 4, 26), high = rgb8(34, 14, 66), low = rgb8(150, 46, 96),
            glow = rgb8(255, 150, 70);
  if (y < 90) return mix(top, high, y / 90);
  if (y < 136) return mix(high, low, (y - 90) / 46);
  return mix(low, glow, std::min(1.0f, (y - 136) / (kHorizon - 136)));
}

// A jagged range of mountains: peaks at the given (x, y) points, the ground below them.
Shape range(std::vector<float> peaks) {
  // `peaks` is a flat list of x, y pairs from left to right. The two added corners lie outside the
  // picture, so with peaks from x = 0 to 320 the sloping sides stay out of view.
  std::vector<float> points = {-10, kHeight + 10};
  points.insert(points.end(), peaks.begin(), peaks.end());
  points.insert(points.end(), {kWidth + 10.0f, kHeight + 10.0f});
  return polygon(std::move(points));
}

void paintPlanet(Canvas& canvas) {
  constexpr float cx = 274, cy = 40, r = 27, tilt = -0.35f;
  const float c = std::cos(tilt), s = std::sin(tilt);
  const auto ringAt = [=](bool front) -> Shape {
    return [=](float x, float y) {
      // Turns the point into the ring's own tilted axes, u along it and v across.
      const float u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
      // The distance is scaled by the short radius, so the band is wider at the ends: u runs from
      // 40 to 60 there, but v only from 8.8 to 13.2 at the front.
      const float d = std::abs((std::hypot(u / 50.0f, v / 11.0f) - 1.0f) * 11.0f) - 2.2f;
      // The huge distance puts the other half outside the shape. The back half is painted before
      // the disc and the front half after it, so the ring seems to pass around the planet.
      return (v > 0) == front ? d : 1e9f;
    };
  };
  const Rgb ringColour = rgb8(200, 170, 230);
  canvas.paint(ringAt(false), ringColour);
  canvas.paint(circle(cx, cy, r), [=](float x, float y) {
    // Banded, and lit from the dusk below it on the left.
    const float band = 0.5f + 0.5f * std::sin((y - cy) * 0.45f + std::sin((x - cx) * 0.08f) * 1.5f);
    const Rgb base = mix(rgb8(40, 110, 150), rgb8(110, 200, 200), band);
    const float nx = (x - cx) / r, ny = (y - cy) / r;
    // The centre gets 0.35 and the lower left edge reaches 1; the floor of 0.08 keeps a trace of
    // colour on the dark side.
    const float light = std::clamp(0.35f - nx * 0.55f + ny * 0.45f, 0.08f, 1.0f);
    return mix(rgb8(8, 6, 30), base, light);
  });
  canvas.paint(ringAt(true), ringColour);
}

// Paints a silhouette with a thin edge of light around it.
void silhouette(Canvas& canvas, const Shape& shape, Rgb body, Rgb rim) {
  // Subtracting 0.8 grows the shape by that distance. The body must follow, as it covers all but
  // this edge.
  canvas.paint([shape](float x, float y) { return shape(x, y) - 0.8f; }, rim);
  canvas.paint(shape, body);
}

void paintTitle(Canvas& canvas) {
  const Rgb shadow = rgb8(16, 4, 28);
  constexpr int big = 8;
  const int bigX = (kWidth - textWidth("BRAX", big)) / 2;
  paintText(canvas, "BRAX", bigX + 4, 12, big, shadow);
  // One colour for each of the font's 7 rows, indexed by row.
  const Rgb bands[7] = {rgb8(255, 246, 170), rgb8(255, 226, 110), rgb8(255, 200, 60),
                        rgb8(255, 168, 40),  rgb8(246, 128, 32),  rgb8(226, 90, 30),
                        rgb8(190, 56, 30)};
  paintText(canvas, "BRAX", bigX, 8, big, [&](int row) { return bands[row]; });
  constexpr int small = 4;
  const char* const subtitle = "ZAPOV TARDIVENT";
  // Rounded down to a multiple of 4, so that each 4-pixel dot fills one half of a 4x8 terminal
  // cell. The shadow's offset of 4 stays on the same grid.
  const int smallX = (kWidth - textWidth(subtitle, small)) / 2 / 4 * 4;
  paintText(canvas, subtitle, smallX + 4, 76, small, shadow);
  paintText(canvas, subtitle, smallX, 72, small, [](int row) {
    return mix(rgb8(230, 250, 255), rgb8(90, 200, 240), static_cast<float>(row) / 6);
  });
}

}  // namespace

std::string titlePicture() {
  Canvas canvas(kWidth, kHeight);
  canvas.fill([](float, float y) { return skyAt(y); });
  Chance chance(7);
  scatterStars(
      canvas, chance, 260, [](float, float y) { return y < 120; },
      [](float b) { return mix(rgb8(90, 80, 140), rgb8(255, 255, 255), b); });
  canvas.paint(circle(34, 30, 7), [](float x, float y) {
    return mix(rgb8(250, 240, 220), rgb8(120, 100, 140),
               std::clamp((x - 30 + y - 26) / 12, 0.0f, 1.0f));
  });
  paintPlanet(canvas);

  canvas.paint(range({0,   142, 30,  128, 52,  138, 80,  122, 110, 136, 140, 126,
                      170, 140, 200, 124, 230, 134, 262, 118, 292, 132, 320, 124}),
               [](float, float y) {
                 // The fade starts at 118, the height of the tallest peak in this range.
                 return mix(rgb8(96, 40, 112), rgb8(130, 60, 110),
                            std::clamp((y - 118) / 40, 0.0f, 1.0f));
               });
  canvas.paint(range({0,   160, 24,  150, 60,  158, 96,  144, 128, 156, 160,
                      148, 196, 160, 226, 150, 260, 158, 300, 146, 320, 152}),
               rgb8(46, 18, 62));
  // The ledge Brax stands on, and the ridge of the Phorpolians.
  const Rgb ground = rgb8(14, 6, 22);
  canvas.paint(polygon({-5, 205, -5, 168, 30, 166, 80, 170, 112, 176, 132, 205}), ground);
  canvas.paint(polygon({196, 205, 214, 180, 250, 176, 290, 172, 325, 170, 325, 205}), ground);

  const Rgb body = rgb8(10, 4, 16);
  silhouette(canvas, brax(66, 170, 70, BraxPose::Aiming), body, rgb8(255, 160, 90));
  silhouette(canvas, phorpolian(250, 177, 54), body, rgb8(140, 255, 120));
  silhouette(canvas, phorpolian(292, 173, 46), body, rgb8(140, 255, 120));
  // The eyes take the same numbers as the bodies above, so move both together.
  canvas.paint(phorpolianEyes(250, 177, 54), rgb8(255, 50, 40));
  canvas.paint(phorpolianEyes(292, 173, 46), rgb8(255, 50, 40));
  // A bolt from Brax's pistol on its way across the gap.
  canvas.paint(capsule(128, 125, 176, 131, 3.5f), rgb8(120, 255, 255));
  // The thinner white core goes over the cyan, which remains as a glow.
  canvas.paint(capsule(130, 125, 174, 131, 1.4f), rgb8(255, 255, 255));

  paintTitle(canvas);
  // Fitted once everything is painted, so that every colour counts. The indices and the file must
  // use this same palette, since its order gives the indices their meaning.
  const std::vector<bitmap::Colour> palette = fitPalette(canvas, 256);
  return indexedFile(8, canvas, palette, nearestIndices(canvas, palette));
}
