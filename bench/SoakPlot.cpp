// orvante-soak-plot LOG PNG: the soak's readings as a picture, the resident memory (MiB) above
// and the longest entity list below, each against the frame, with their scales written in, so
// that a person can see at a glance whether either climbs through a long run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/ImageFile.h"
#include "platform/text/FontAtlas.h"

namespace {

// Two plots 260 pixels high: memory from y 60 to 320, lists from 400 to 660, both from x 90 to
// 970.
constexpr int kWidth = 1000, kHeight = 720;
constexpr int kLeft = 90, kRight = 970;
constexpr int kPanelHeight = 260;
constexpr int kMemoryTop = 60, kListTop = 400;

struct Reading {
  long frame = 0;
  double mib = 0;
  int longestList = 0;
};

struct Colour {
  std::uint8_t r, g, b;
};

class Canvas {
 public:
  // Every byte starts at 255, so the picture begins opaque white.
  Canvas() : rgba_(std::size_t(kWidth) * kHeight * 4, 255) {}
  // Blends toward c by coverage and leaves alpha alone, e.g. coverage 128 over 255 toward 0 gives
  // 255·127/255 = 127; points off the canvas are dropped.
  void Dot(int x, int y, Colour c, std::uint8_t coverage = 255) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    std::uint8_t* p = &rgba_[(std::size_t(y) * kWidth + x) * 4];
    const auto mix = [coverage](std::uint8_t from, std::uint8_t to) {
      return std::uint8_t((from * (255 - coverage) + to * coverage) / 255);
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
  }
  void Line(int x0, int y0, int x1, int y1, Colour c) {
    // One dot per pixel along the longer axis; the minimum of 1 keeps a zero-length line from
    // dividing by zero and draws it as one dot.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
      Dot(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, c);
    }
  }
  void Text(FontAtlas* font, const std::string& text, int x, int y) {
    if (!font) return;
    const auto atlas = font->AtlasPixels();
    for (const GlyphQuad& q : font->Layout(text, TextRect{x, y, kWidth, kHeight})) {
      for (int dy = 0; dy < int(q.destination.Height()); ++dy) {
        for (int dx = 0; dx < int(q.destination.Width()); ++dx) {
          // The atlas is read as rows of AtlasSize bytes, each byte the glyph's coverage for a
          // black dot.
          const std::size_t at = std::size_t(int(q.source.top) + dy) * font->AtlasSize() +
                                 std::size_t(int(q.source.left) + dx);
          Dot(int(q.destination.left) + dx, int(q.destination.top) + dy, {0, 0, 0}, atlas[at]);
        }
      }
    }
  }
  bool Save(const std::string& path) const { return WritePng(path, kWidth, kHeight, rgba_); }

 private:
  std::vector<std::uint8_t> rgba_;
};

std::vector<Reading> ReadLog(const std::string& path) {
  std::vector<Reading> readings;
  std::ifstream in(path);
  long frame = 0, kib = 0, games = 0, continues = 0, ended = 0, titles = 0;
  int scene = 0, longest = 0;
  std::string listName;
  // Each reading is nine fields separated by whitespace; only frame, KiB and the longest list are
  // kept, and reading stops at the first line that does not parse.
  while (in >> frame >> scene >> kib >> longest >> listName >> games >> continues >> ended >>
         titles) {
    // KiB to MiB, e.g. 204800 gives 200.
    readings.push_back({frame, kib / 1024.0, longest});
  }
  return readings;
}

// One panel: its frame, its scale and the curve of `value` against the frame.
template <typename Value>
void Panel(Canvas& canvas, FontAtlas* font, const std::vector<Reading>& readings, int top,
           const std::string& title, Value value, Colour colour) {
  const int bottom = top + kPanelHeight;
  // Starting at 1 keeps an all-zero series from dividing by zero; the 1.1 leaves headroom above
  // the peak, e.g. 200 MiB gives a top of 220 and ticks at 55, 110, 165 and 220.
  double most = 1;
  for (const Reading& r : readings) most = std::max(most, value(r));
  most *= 1.1;
  const long lastFrame = readings.back().frame;
  canvas.Line(kLeft, top, kLeft, bottom, {0, 0, 0});
  canvas.Line(kLeft, bottom, kRight, bottom, {0, 0, 0});
  for (int tick = 1; tick <= 4; ++tick) {
    // Tick 4 falls on the panel's top.
    const int y = bottom - kPanelHeight * tick / 4;
    canvas.Line(kLeft, y, kRight, y, {220, 220, 220});
    char label[32];
    std::snprintf(label, sizeof label, "%.0f", most * tick / 4);
    canvas.Text(font, label, 10, y - 8);
  }
  canvas.Text(font, title, kLeft, top - 30);
  const auto place = [&](const Reading& r) {
    // The frame maps linearly onto the width, the value onto the height measured up from the
    // bottom.
    return std::pair{kLeft + int((kRight - kLeft) * double(r.frame) / double(lastFrame)),
                     bottom - int(kPanelHeight * value(r) / most)};
  };
  // Starting at the first point makes the first segment a single dot.
  auto [lastX, lastY] = place(readings.front());
  for (const Reading& r : readings) {
    const auto [x, y] = place(r);
    canvas.Line(lastX, lastY, x, y, colour);
    lastX = x;
    lastY = y;
  }
  canvas.Text(font, std::to_string(lastFrame) + " frames", kRight - 140, bottom + 6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: orvante-soak-plot SOAK_LOG PICTURE.png\n", stderr);
    return 2;
  }
  const std::vector<Reading> readings = ReadLog(argv[1]);
  if (readings.empty()) {
    std::fprintf(stderr, "orvante-soak-plot: no readings in %s\n", argv[1]);
    return 1;
  }
  // A missing font leaves the plots without labels, as Text skips when the font is null.
  const std::unique_ptr<FontAtlas> font = FontAtlas::CreatePGothic(18);
  Canvas canvas;
  Panel(canvas, font.get(), readings, kMemoryTop, "resident memory (MiB)",
        [](const Reading& r) { return r.mib; }, {30, 80, 200});
  Panel(canvas, font.get(), readings, kListTop, "longest entity list (nodes)",
        [](const Reading& r) { return double(r.longestList); }, {200, 40, 40});
  if (!canvas.Save(argv[2])) {
    std::fprintf(stderr, "orvante-soak-plot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
