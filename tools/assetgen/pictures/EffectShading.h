// What every effect picture shares: light that stays soft under additive drawing and the alpha
// test, the colours of fire, sheets painted cell by cell in the quad's own coordinates, and
// writing into Texture/.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "Canvas.h"

namespace effects {

// A bell curve: 1 at d 0, 1/e at d = ±width.
inline float Gauss(float d, float width) { return std::exp(-(d * d) / (width * width)); }
// 0 below edge0, 1 above edge1 (or the other way round when edge0 > edge1), smooth in between.
float SmoothStep(float edge0, float edge1, float x);

// Light that a pixel adds to the screen when it is drawn additively; channels may pass 1 where
// hues pile up, and are clipped only when the picture is stored.
struct Light {
  float r = 0, g = 0, b = 0;

  static Light Of(const Colour& hue, float amount) {
    return {hue.r * amount, hue.g * amount, hue.b * amount};
  }
  Light operator+(const Light& o) const { return {r + o.r, g + o.g, b + o.b}; }
  Light& operator+=(const Light& o) { return *this = *this + o; }
  Light operator*(float f) const { return {r * f, g * f, b * f}; }
  float Brightest() const { return std::max({r, g, b}); }
};

// Stores light for additive drawing (source alpha, destination one): colour × alpha gives the
// light back. Alpha reaches opaque while the glow is still faint, so the alpha test, which drops
// pixels with alpha below 0.4, only ever cuts where the glow has faded to nearly black: the soft
// edge lives in the colour.
Colour Glow(const Light& light);

// Black through deep red, orange and yellow to white as heat goes from 0 to 1.
Colour FireColour(float heat);

// Paints a glow picture from light(px, py), where px runs from −1 at the left edge to 1 at the
// right and py from −1 at the top to 1 at the bottom. `frameWidth` is the width those coordinates
// span when it is wider than the picture (a picture the loader pads on the right but the drawing
// shows whole).
template <typename LightAt>
Canvas PaintGlow(int width, int height, LightAt&& light, int frameWidth = 0) {
  const float spanX = float(frameWidth > width ? frameWidth : width);
  Canvas canvas(width, height);
  canvas.Paint([&](int x, int y) {
    return Glow(light(2 * (x + 0.5f) / spanX - 1, 2 * (y + 0.5f) / height - 1));
  });
  return canvas;
}

// Paints every cell of a sheet of columns × rows frames, cell k of row r holding frame
// r × columns + k, with shade(frame, px, py) in the coordinates of the square quad the cell is
// drawn on (−1 to 1 across and down), however stretched the cell is in the picture.
template <typename Shade>
void PaintCells(Canvas& sheet, int columns, int rows, Shade&& shade) {
  const int cellWidth = sheet.Width() / columns, cellHeight = sheet.Height() / rows;
  sheet.Paint([&](int x, int y) {
    const int frame = (y / cellHeight) * columns + x / cellWidth;
    return shade(frame, 2 * (x % cellWidth + 0.5f) / cellWidth - 1,
                 2 * (y % cellHeight + 0.5f) / cellHeight - 1);
  });
}

// Writes the picture as Texture/<name> below the runnable folder, as BMP when the name ends in
// .bmp in any case and as PNG otherwise; a picture that cannot be written stops the generator.
void SaveTexture(const Canvas& picture, const std::filesystem::path& root, const std::string& name);

}  // namespace effects
