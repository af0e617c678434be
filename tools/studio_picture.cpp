// SPDX-License-Identifier: MIT
// The studio's splash: the letters QVR on a shaded planet inside its ring, over the stars.
#include <cmath>

#include "figures.h"
#include "lettering.h"
#include "palette_fit.h"
#include "pictures.h"
#include "sky.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kCx = 320, kCy = 200, kPlanetR = 168;

// The ring around the planet, tilted; `front` is the half that passes before it.
Shape ring(bool front) {
  constexpr float kTilt = -0.2f;
  const float c = std::cos(kTilt), s = std::sin(kTilt);
  return [=](float x, float y) {
    // Centred a little below the planet's middle, so that its front passes under the letters.
    const float u = (x - kCx) * c + (y - kCy - 24) * s, v = -(x - kCx) * s + (y - kCy - 24) * c;
    const float d = std::abs((std::hypot(u / 300.0f, v / 84.0f) - 1.0f) * 84.0f) - 7.0f;
    return (v > 0) == front ? d : 1e9f;
  };
}

Shape letters() {
  return unite({
      // Q
      outline(ellipse(172, 200, 46, 58), 16),
      capsule(192, 232, 232, 282, 15),
      // V
      capsule(272, 138, 320, 272, 17, 15),
      capsule(368, 138, 320, 272, 17, 15),
      // R
      capsule(420, 138, 420, 274, 16),
      intersect(outline(ellipse(438, 176, 40, 38), 15), box(420, 100, 520, 260)),
      capsule(440, 210, 490, 274, 16),
  });
}

}  // namespace

std::string studioPicture() {
  // Drawn in brightness, 0 black to 1 amber; the planet's shading becomes an ordered pattern.
  Canvas canvas(kWidth, kHeight);
  canvas.fill([](float, float) { return Rgb{}; });
  Chance chance(1);
  scatterStars(
      canvas, chance, 500, [](float, float) { return true; },
      [](float b) {
        return b > 0.3f ? Rgb{1, 1, 1} : Rgb{};
      });

  const Rgb lit{1, 1, 1};
  const Rgb dark{};
  canvas.paint(ring(false), lit);
  canvas.paint(circle(kCx, kCy, kPlanetR + 8), dark);
  canvas.paint(circle(kCx, kCy, kPlanetR), [](float x, float y) {
    // Lit from the upper right: the brightness of the sphere's surface.
    const float nx = (x - kCx) / kPlanetR, ny = (y - kCy) / kPlanetR;
    const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    const float light = std::max(0.0f, nx * 0.62f - ny * 0.5f + nz * 0.6f);
    const float v = std::pow(light, 2.2f) * 0.95f;
    return Rgb{v, v, v};
  });
  // Each bright shape is kept apart from the shading behind it by a dark edge.
  const auto dilated = [](const Shape& shape, float by) {
    return [=](float x, float y) { return shape(x, y) - by; };
  };
  canvas.paint(dilated(ring(true), 6), dark);
  canvas.paint(ring(true), lit);
  const Shape qvr = letters();
  canvas.paint(dilated(qvr, 14), dark);
  canvas.paint(qvr, lit);

  const int scale = 8;
  paintText(canvas, "PRESENTS", (kWidth - textWidth("PRESENTS", scale)) / 2 / 8 * 8, 408, scale,
            lit);

  const std::vector<bitmap::Colour> palette = {{0, 0, 0}, dacColour(Rgb{1.0f, 0.72f, 0.2f})};
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      indices.push_back(canvas.at(x, y).red + orderedThreshold(x, y) > 0.5f ? 1 : 0);
  return indexedFile(1, canvas, palette, indices);
}
