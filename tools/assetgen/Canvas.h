// A picture being made: straight-alpha float colours, drawing with soft edges, written as PNG or
// as a BMP without alpha.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct Colour {
  float r = 0, g = 0, b = 0, a = 0;

  static Colour Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
  // 0xRRGGBB, opaque.
  static Colour Hex(std::uint32_t rgb);
  Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Colour Scaled(float f) const { return {r * f, g * f, b * f, a}; }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// a + (b − a)·t on every channel.
Colour Mix(const Colour& a, const Colour& b, float t);

class Canvas {
 public:
  Canvas(int width, int height, Colour fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  const Colour& At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  void Set(int x, int y, const Colour& c);

  // Source-over, with the colour's alpha times coverage.
  void Blend(int x, int y, const Colour& c, float coverage = 1.0f);
  // Adds the colour (times its alpha and coverage) to the pixel's colour; alpha grows too, as a
  // glow drawn over nothing should.
  void Add(int x, int y, const Colour& c, float coverage = 1.0f);

  // Sets every pixel to shade(x, y) — the way to paint gradients, noise and procedural patterns.
  template <typename Shade>
  void Paint(Shade&& shade) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) Set(x, y, shade(x, y));
    }
  }

  void FillRect(float x0, float y0, float x1, float y1, const Colour& c);
  // Anti-aliased disc; softness widens the edge into a fade (in pixels).
  void FillCircle(float cx, float cy, float radius, const Colour& c, float softness = 1.0f);
  void Ring(float cx, float cy, float radius, float width, const Colour& c);
  // A line of the given width with round ends, anti-aliased.
  void Line(float x0, float y0, float x1, float y1, float width, const Colour& c);
  // Any convex or concave polygon, filled by the even-odd rule, anti-aliased by 4× supersampling.
  void FillPolygon(const std::vector<std::pair<float, float>>& points, const Colour& c);
  void VerticalGradient(float x0, float y0, float x1, float y1, const Colour& top,
                        const Colour& bottom);
  // Draws another canvas with its top-left corner at (x, y), blended.
  void Draw(const Canvas& picture, int x, int y);

  std::vector<std::uint8_t> ToRgba8() const;
  bool WritePng(const std::string& path) const;
  // 24-bit BMP: the colour only, as the beams that are drawn additively want.
  bool WriteBmp(const std::string& path) const;

 private:
  int width_, height_;
  std::vector<Colour> pixels_;
};
