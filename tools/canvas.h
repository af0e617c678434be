// SPDX-License-Identifier: MIT
// A picture being drawn: colours per pixel, and shapes given by their distance from the edge.
#pragma once

#include <functional>
#include <vector>

// A colour with components from 0 to 1.
struct Rgb {
  float red = 0;
  float green = 0;
  float blue = 0;
};

// The colour t of the way from a to b.
Rgb mix(Rgb a, Rgb b, float t);
// A colour from 8-bit components.
Rgb rgb8(int red, int green, int blue);

// A shape: the signed distance in pixels from a point to its edge, negative inside.
using Shape = std::function<float(float x, float y)>;

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
// A stroke of round ends from (ax, ay) to (bx, by), r wide on each side; the width may change
// from ra at a to rb at b.
Shape capsule(float ax, float ay, float bx, float by, float ra, float rb);
Shape capsule(float ax, float ay, float bx, float by, float r);
Shape box(float x0, float y0, float x1, float y1);
// A closed polygon through the points (x0, y0, x1, y1, ...).
Shape polygon(std::vector<float> points);
Shape unite(std::vector<Shape> shapes);
Shape subtract(const Shape& shape, const Shape& cut);
Shape intersect(const Shape& a, const Shape& b);
// The band of the given half width along the edge of a shape.
Shape outline(const Shape& shape, float halfWidth);
Shape moved(const Shape& shape, float dx, float dy);

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

  // Sets every pixel to the colour the function gives for its centre.
  void fill(const std::function<Rgb(float x, float y)>& colour);
  // Paints the colour over the shape, its edge blended over one pixel.
  void paint(const Shape& shape, Rgb colour);
  void paint(const Shape& shape, const std::function<Rgb(float x, float y)>& colour);
  // Paints a hard-edged square of side `size` at (x, y), for lettering and stars.
  void block(int x, int y, int size, Rgb colour);

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};
