// SPDX-License-Identifier: MIT
// Silhouettes built from strokes and ellipses in a 100-unit frame.
#include "figures.h"

#include <utility>

namespace {

// The figure drawn in its own frame, placed with its feet at (x, y), `height` pixels tall.
Shape placed(Shape local, float x, float y, float height) {
  const float s = height / 100.0f;
  return [local = std::move(local), x, y, s](float px, float py) {
    return local((px - x) / s, (py - y) / s + 100.0f) * s;
  };
}

// A stroke through several points.
Shape limb(std::vector<std::pair<float, float>> points, float r) {
  std::vector<Shape> parts;
  for (std::size_t i = 1; i < points.size(); ++i)
    parts.push_back(
        capsule(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, r));
  return unite(std::move(parts));
}

}  // namespace

Shape brax(float x, float y, float height, BraxPose pose) {
  std::vector<Shape> parts = {
      circle(0, 9, 8),                            // helmeted head
      polygon({-6, 3, 0, -1, 7, 4, 0, 4}),        // the helmet's crest
      capsule(0, 15, 0, 21, 3.5f),                // neck
      capsule(0, 25, 0, 46, 12, 9),               // chest
      capsule(-7, 23, 7, 23, 5),                  // shoulders
      capsule(-6, 52, 6, 52, 6.5f),               // hips
      limb({{-5, 54}, {-12, 76}, {-15, 96}}, 5),  // legs
      limb({{5, 54}, {11, 76}, {13, 96}}, 5),
      capsule(-21, 98, -12, 98, 3.2f),  // boots
      capsule(12, 98, 22, 98, 3.2f),
      polygon({-9, 19, -30, 40, -40, 74, -26, 70, -16, 76, -9, 48}),  // the cape in the wind
      limb({{-11, 25}, {-16, 40}, {-15, 53}}, 4),                     // the free arm
  };
  if (pose == BraxPose::Aiming) {
    parts.push_back(limb({{10, 25}, {26, 27}, {41, 26}}, 4));
    parts.push_back(box(39, 20.5f, 55, 26.5f));  // pistol
    parts.push_back(capsule(43, 27, 42, 33, 2.5f));
  } else {
    parts.push_back(limb({{10, 24}, {18, 9}, {19, -8}}, 4));
    parts.push_back(box(16, -26, 22, -8));  // pistol raised
    parts.push_back(capsule(22, -14, 27, -13, 2.5f));
  }
  return placed(unite(std::move(parts)), x, y, height);
}

Shape phorpolian(float x, float y, float height) {
  Shape local = unite({
      ellipse(-4, 16, 13, 10),                      // head, thrust forward
      limb({{-9, 8}, {-18, -6}, {-24, -9}}, 1.8f),  // feelers
      limb({{0, 7}, {4, -8}, {0, -13}}, 1.8f),
      circle(-24, -9, 3.2f),
      circle(0, -13, 3.2f),
      ellipse(4, 40, 17, 19),                        // thorax
      ellipse(12, 62, 13, 13),                       // abdomen
      limb({{-6, 32}, {-24, 40}, {-32, 30}}, 3.2f),  // four arms, claws up
      limb({{-4, 44}, {-22, 54}, {-32, 50}}, 3.2f),
      limb({{14, 32}, {26, 44}, {22, 56}}, 3),
      limb({{10, 46}, {20, 58}, {14, 66}}, 3),
      limb({{4, 64}, {-10, 80}, {-4, 99}}, 4.5f),  // legs, bent backwards
      limb({{14, 68}, {24, 82}, {18, 99}}, 4.5f),
  });
  return placed(std::move(local), x, y, height);
}

Shape phorpolianEyes(float x, float y, float height) {
  return placed(unite({circle(-12, 14, 3.2f), circle(-3, 13, 3.2f)}), x, y, height);
}

Shape controllerBody(float x, float y, float r) {
  return unite({circle(x, y, r), box(x - r * 0.12f, y - r * 1.35f, x + r * 0.12f, y - r * 0.9f),
                circle(x, y - r * 1.38f, r * 0.14f)});
}

Shape controllerEye(float x, float y, float r) { return circle(x, y, r * 0.38f); }
