// SPDX-License-Identifier: MIT
// Shapes by distance and the canvas they are painted on.
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Shapes are closures that return a signed distance, and the combining functions wrap them in
// further closures, so painting evaluates the whole nest once for each pixel of the canvas.
// Painting samples at pixel centres, turns the distance into coverage and blends with mix over
// what is already there. The order of paint calls therefore decides what ends up on top.
Rgb mix(Rgb a, Rgb b, float t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
          a.blue + (b.blue - a.blue) * t};
}

Rgb rgb8(int red, int green, int blue) {
  return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
          static_cast<float>(blue) / 255.0f};
}

Shape circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
  // Scaled to the smaller radius: close enough to a distance for edges a pixel wide.
  const float k = std::min(rx, ry);
  // With radii 20 and 10, a point one pixel beyond the long end gives 0.5, while one beyond the
  // short end gives 1.
  return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * k; };
}

Shape capsule(float ax, float ay, float bx, float by, float ra, float rb) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // t is the nearest place on the segment, held to its ends, which makes them round. Coinciding
    // ends have no direction, so t stays 0 and the shape is a circle of radius ra.
    const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - (ra + (rb - ra) * t);
  };
}

Shape capsule(float ax, float ay, float bx, float by, float r) {
  return capsule(ax, ay, bx, by, r, r);
}

Shape box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) {
    const float dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
    // Only beyond a corner do both gaps count. Elsewhere the larger one is the distance to the
    // nearest side: in a box from 0 to 10, the point (5, 2) gives -2.
    return dx > 0 && dy > 0 ? std::hypot(dx, dy) : std::max(dx, dy);
  };
}

Shape polygon(std::vector<float> points) {
  return [p = std::move(points)](float x, float y) {
    const std::size_t n = p.size() / 2;
    float best = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
      const float dx = xj - xi, dy = yj - yi, px = x - xi, py = y - yi;
      const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
      best = std::min(best, std::hypot(px - dx * t, py - dy * t));
      // Each edge crossed to the right of the point flips the state. Comparing both ends with the
      // same strict test counts a shared corner once and skips level edges, so dy is not zero in
      // the division.
      if ((yi > y) != (yj > y) && x < xi + (y - yi) * dx / dy) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape unite(std::vector<Shape> shapes) {
  return [s = std::move(shapes)](float x, float y) {
    // An empty list leaves this huge distance, which paints nothing.
    float d = 1e30f;
    for (const Shape& shape : s) d = std::min(d, shape(x, y));
    return d;
  };
}

Shape subtract(const Shape& shape, const Shape& cut) {
  // Negating the cut swaps its inside and outside, so the maximum keeps only what lies outside it.
  return [=](float x, float y) { return std::max(shape(x, y), -cut(x, y)); };
}

Shape intersect(const Shape& a, const Shape& b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape outline(const Shape& shape, float halfWidth) {
  return [=](float x, float y) { return std::abs(shape(x, y)) - halfWidth; };
}

Shape moved(const Shape& shape, float dx, float dy) {
  // The point is shifted back instead of the shape being shifted forward.
  return [=](float x, float y) { return shape(x - dx, y - dy); };
}

// Pixels start out black, the default Rgb.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

void Canvas::fill(const std::function<Rgb(float x, float y)>& colour) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      at(x, y) = colour(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

void Canvas::paint(const Shape& shape, Rgb colour) {
  paint(shape, [colour](float, float) { return colour; });
}

void Canvas::paint(const Shape& shape, const std::function<Rgb(float x, float y)>& colour) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
      // An edge through the centre gives half cover; half a pixel further in gives 1, half a pixel
      // out gives 0.
      const float cover = std::clamp(0.5f - shape(cx, cy), 0.0f, 1.0f);
      // The colour function runs before the pixel is stored, so it may read the canvas there and
      // get the old value.
      if (cover > 0) at(x, y) = mix(at(x, y), colour(cx, cy), cover);
    }
}

void Canvas::block(int x, int y, int size, Rgb colour) {
  // Clipped to the canvas: x = -3 with size 8 fills columns 0 to 4.
  for (int j = std::max(0, y); j < std::min(height_, y + size); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + size); ++i) at(i, j) = colour;
}
