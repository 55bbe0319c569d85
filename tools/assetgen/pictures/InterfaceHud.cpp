// The HUD of the game scene: the side panel and its glow, the labels, icons and
// digits of the score box, the laser gauge, the boss gauge; and the toon ramp.
#include <algorithm>
#include <cmath>
#include <string>

#include "TextPainter.h"
#include "pictures/Interface.h"
#include "pictures/InterfaceKit.h"

namespace {

using namespace ink;

// The recessed windows of the side panel, where the right panel shows the score box and the
// gauge (the HUD draws it at (625, 0), so these are screen positions less 625). The left panel
// shows them empty.
const Points kReadout = Chamfer(3, 27, 168, 64, 5, 5, 5, 5);
const Points kLifeTrack = Chamfer(3, 92, 172, 130, 4, 4, 4, 4);
const Points kBombTrack = Chamfer(3, 157, 172, 195, 4, 4, 4, 4);
const Points kGaugeBay = Chamfer(88, 332, 164, 598, 8, 8, 4, 4);
// The slots of the vent grille and the lamps on the plate between score box and gauge.
constexpr int kVentCount = 7;
constexpr float kLampY = 300;

void Recess(Canvas& c, const Points& shape, float depth) {
  Mask m(c.Width(), c.Height());
  m.FillPolygon(shape);
  Fill(c, m, Colour::Hex(0x04080f).WithAlpha(depth));
  // Inner shadow along the top and left, a lit lip along the bottom and right.
  Fill(c, m.Minus(m.Shifted(0, 3)).Blurred(2).Times(m), Colour::Rgb(0, 0, 0).WithAlpha(0.6f));
  const Mask lip = m.Dilated(1.5f).Minus(m);
  Fill(c, lip.Minus(lip.Shifted(0, -2)), kSteelEdge.WithAlpha(0.55f));
  Fill(c, lip.Times(lip.Shifted(0, -2)), Colour::Rgb(0, 0, 0).WithAlpha(0.5f));
}

void Bolt(Canvas& c, float x, float y) {
  Mask head(c.Width(), c.Height());
  head.FillCircle(x, y, 2.6f);
  Fill(c, head.Dilated(1), Colour::Rgb(0, 0, 0).WithAlpha(0.55f));
  Fill(c, head, [&](int px, int py) {
    return Mix(kSteelEdge, kSteelDeep, Clamp01((px - x + py - y) / 5 + 0.5f));
  });
}

Canvas SidePanel(TextPainter& text) {
  const int w = 175, h = 600;
  Canvas c(w, h);
  BrushedSteel(c, 0, 0, w, h, Colour::Hex(0x23344e), Colour::Hex(0x111c2e), 201);
  // Plate seams.
  for (float y : {200.0f, 328.0f}) {
    c.FillRect(0, y, w, y + 2, Colour::Hex(0x03060c).WithAlpha(0.8f));
    c.FillRect(0, y + 2, w, y + 3, kSteelEdge.WithAlpha(0.35f));
  }
  // The frame strips of both long edges (the panel is drawn on both sides of the play area) with
  // the cyan light tubes that the glow picture lights up.
  for (float x0 : {0.0f, float(w) - 7}) {
    BrushedSteel(c, int(x0), 0, int(x0) + 7, h, Colour::Hex(0x3a5070), Colour::Hex(0x22324a), 202);
    c.FillRect(x0, 0, x0 + 1, h, kSteelEdge.WithAlpha(0.6f));
    c.FillRect(x0 + 6, 0, x0 + 7, h, Colour::Rgb(0, 0, 0).WithAlpha(0.6f));
    c.FillRect(x0 + 2.5f, 0, x0 + 4.5f, h, Colour::Hex(0x1b7896));
    c.FillRect(x0 + 3, 0, x0 + 4, h, Colour::Hex(0x45c8e6).WithAlpha(0.8f));
  }
  Recess(c, kReadout, 0.92f);
  Recess(c, kLifeTrack, 0.6f);
  Recess(c, kBombTrack, 0.6f);
  Recess(c, kGaugeBay, 0.75f);
  // Faint scan lines in the readout and sockets for up to five icons in each track.
  {
    Mask scan(w, h);
    for (int y = 30; y < 62; y += 3) scan.FillRect(6, float(y), 165, float(y) + 1);
    Fill(c, scan, kCyan.WithAlpha(0.05f));
    Mask sockets(w, h);
    for (int i = 0; i < 5; ++i) {
      for (float y : {95.0f, 160.0f}) {
        sockets.Outline(Chamfer(35.0f * i + 1, y + 1, 35.0f * i + 31, y + 31, 4, 4, 4, 4), 1);
      }
    }
    Fill(c, sockets, kSteelLight.WithAlpha(0.5f));
  }
  // Vent grille on the middle plate, lamps beside it.
  {
    Mask vents(w, h);
    for (int i = 0; i < kVentCount; ++i) {
      const float y = 214 + 14.0f * i;
      vents.FillPolygon(Slanted(16, y, 84, y + 7, 5));
    }
    Fill(c, vents.Dilated(1), kSteelEdge.WithAlpha(0.35f), 1, 1);
    Fill(c, vents, Colour::Hex(0x02050a));
    Mask lamps(w, h);
    for (int i = 0; i < 3; ++i) lamps.FillCircle(112 + 18.0f * i, kLampY, 4.5f);
    Fill(c, lamps.Dilated(1.5f), Colour::Hex(0x050a12));
    Fill(c, lamps, Colour::Hex(0x1e7f9c));
    Mask plaque(w, h);
    plaque.FillPolygon(Chamfer(96, 214, 162, 278, 6, 0, 6, 0));
    Fill(c, plaque, Colour::Hex(0x0b1320).WithAlpha(0.55f));
    Mask letters(w, h);
    letters.TextCentred(text, "ORV", 129, 232, 20, 2);
    letters.TextCentred(text, "SYS-7", 129, 258, 14, 1);
    Fill(c, letters, kSteelLight.WithAlpha(0.9f));
  }
  // Engraved line along the lower plate, and a hazard band at its foot.
  {
    const char* const motto = "ORVANTE DEFENSE FORCE";
    Canvas band(216, 24);
    Mask words(216, 24);
    words.TextCentred(text, motto, 108, 12, FitCell(text, motto, 15, 206, 2), 2);
    Fill(band, words.Shifted(1, 1), Colour::Rgb(0, 0, 0).WithAlpha(0.55f));
    Fill(band, words, kSteelLight.WithAlpha(0.85f));
    c.Draw(TurnedLeft(band), 36, 344);
    Mask stripes(w, h);
    for (int i = -2; i < 8; ++i) stripes.FillPolygon(Slanted(4 + 14.0f * i, 568, 19 + 14.0f * i, 590, 8));
    Mask strip(w, h);
    strip.FillRect(12, 568, 80, 590);
    Fill(c, strip, Colour::Hex(0x0a0f18).WithAlpha(0.8f));
    Fill(c, stripes.Times(strip), Colour::Hex(0xc28a2a).WithAlpha(0.75f));
  }
  for (float y : {8.0f, 192.0f, 208.0f, 320.0f, 338.0f, 592.0f}) {
    Bolt(c, 12, y);
    Bolt(c, float(w) - 12, y);
  }
  return c;
}

// The additive glow of the left panel: its light tubes, the rims of its windows and its lamps.
Canvas SidePanelGlow() {
  const int w = 175, h = 600;
  Canvas c(w, h);
  Mask tubes(w, h);
  tubes.FillRect(2.5f, 0, 4.5f, h);
  tubes.FillRect(w - 4.5f, 0, w - 2.5f, h);
  Glow(c, tubes.Blurred(8), kCyan.WithAlpha(0.55f));
  Glow(c, tubes, kCyanPale.WithAlpha(0.6f));
  Mask rims(w, h);
  for (const Points* shape : {&kReadout, &kLifeTrack, &kBombTrack, &kGaugeBay}) rims.Outline(*shape, 1.2f);
  Glow(c, rims.Blurred(4), kCyan.WithAlpha(0.35f));
  Glow(c, rims, kCyan.WithAlpha(0.35f));
  Mask lamps(w, h);
  for (int i = 0; i < 3; ++i) lamps.FillCircle(112 + 18.0f * i, kLampY, 4.5f);
  Glow(c, lamps.Blurred(7), kCyan.WithAlpha(0.7f));
  Glow(c, lamps, kCyanPale.WithAlpha(0.8f));
  Mask vents(w, h);
  for (int i = 0; i < kVentCount; ++i) {
    const float y = 214 + 14.0f * i;
    vents.FillPolygon(Slanted(18, y + 2, 82, y + 5, 3));
  }
  Glow(c, vents.Blurred(3), kCyan.WithAlpha(0.45f));
  return c;
}

// A label tab: a slanted plate with the word on it.
Canvas Label(TextPainter& text, int width, std::string_view word, float plateRight) {
  Canvas c(width, 25);
  const Points plate = Slanted(0, 2, plateRight, 23, 7);
  Mask m(width, 25);
  m.FillPolygon(plate);
  Fill(c, m.Dilated(1), kNight.WithAlpha(0.85f));
  Fill(c, m, [](int, int y) { return Mix(Colour::Hex(0x1a8cc0), Colour::Hex(0x0a3658), (y - 2) / 21.0f); });
  Mask top(width, 25);
  top.FillPolygon(Slanted(0, 2, plateRight, 4, 0.7f));
  Fill(c, top.Times(m), kCyanPale.WithAlpha(0.85f));
  Mask letters(width, 25);
  letters.TextCentred(text, word, (plateRight - 3) / 2, 13, FitCell(text, word, 18, plateRight - 18, 1.5f), 1.5f);
  letters = letters.Dilated(0.45f);
  Fill(c, letters, kNight.WithAlpha(0.7f), 1, 1);
  Fill(c, letters, kWhite);
  // Trailing ticks fill out the wider labels.
  Mask ticks(width, 25);
  for (float x = plateRight + 3; x + 6 <= width; x += 9) ticks.FillPolygon(Slanted(x, 6, x + 6, 19, 4));
  Fill(c, ticks, [&](int x, int) {
    return kCyan.WithAlpha(0.85f - 0.55f * Clamp01((x - plateRight) / std::max(1.0f, width - plateRight)));
  });
  return c;
}

Canvas LifeIcon() {
  Canvas c(32, 32);
  DrawShip(c, FirstShip(), 16, 16, 29, 0, false);
  return c;
}

Canvas BombIcon() {
  Canvas c(32, 32);
  // A missile climbing to the upper right, its exhaust behind it.
  const float angle = 0.785398f;
  const Points body = {{0, -13}, {2.6f, -9}, {3, 7}, {6.5f, 12}, {6.5f, 14}, {0, 12},
                       {-6.5f, 14}, {-6.5f, 12}, {-3, 7}, {-2.6f, -9}};
  const Points nose = {{0, -13}, {2.6f, -9}, {2.8f, -6}, {-2.8f, -6}, {-2.6f, -9}};
  auto place = [&](const Points& p) { return Translated(Rotated(p, angle), 16, 16); };
  Mask flame(32, 32);
  const auto tail = place({{0, 15}})[0];
  flame.FillCircle(tail.first, tail.second, 3.2f);
  Glow(c, flame.Blurred(5), kOrange.WithAlpha(0.9f));
  Glow(c, flame, kGold);
  Mask m(32, 32);
  m.FillPolygon(place(body));
  Fill(c, m.Dilated(1.2f), kNight.WithAlpha(0.9f));
  Fill(c, m, [&](int x, int y) {
    // Light on the upper-left flank.
    const float side = ((x - 16) + (y - 16)) * 0.12f;
    return Mix(Colour::Hex(0xf4f6fa), Colour::Hex(0x8a9ab0), Clamp01(side + 0.45f));
  });
  Mask n(32, 32);
  n.FillPolygon(place(nose));
  Fill(c, n, kRed);
  Mask band(32, 32);
  band.FillPolygon(place({{-3, 1}, {3, 1}, {3, 3}, {-3, 3}}));
  Fill(c, band, kOrange);
  return c;
}

// The digits 0–9, 20 × 30 each: bold, white to cyan, with a dark rim that keeps them legible on
// the end screen's panel (alpha blended) and adds nothing when the HUD draws them additively.
constexpr float kDigitWeight = 0.8f;
constexpr float kDigitHeight = 26;

// The digit centred in its cell and stretched upright to a common height: narrow enough to keep
// clear of its neighbours, tall enough to read at a glance.
Mask Digit(TextPainter& text, int digit, int cellHeight) {
  Mask flat(20, 30);
  flat.TextCentred(text, std::string(1, char('0' + digit)), 10, 15, cellHeight);
  Mask tall(20, 30);
  const Mask::Box ink = flat.Ink(0.3f);
  const float stretch = kDigitHeight / float(std::max(1, ink.y1 - ink.y0));
  for (int y = 0; y < 30; ++y) {
    const float sy = 15 + (y + 0.5f - 15) / stretch - 0.5f;
    const int y0 = int(std::floor(sy));
    const float f = sy - y0;
    for (int x = 0; x < 20; ++x) tall.Put(x, y, flat.At(x, y0) * (1 - f) + flat.At(x, y0 + 1) * f);
  }
  return tall.Dilated(kDigitWeight);
}

// The largest font whose widest digit leaves a clear column or two at both sides of its cell.
int DigitCellHeight(TextPainter& text) {
  for (int cell = 36;; --cell) {
    int widest = 0;
    for (int d = 0; d < 10; ++d) {
      const Mask::Box box = Digit(text, d, cell).Ink(0.1f);
      widest = std::max(widest, box.x1 - box.x0);
    }
    if (widest <= 16 || cell <= 20) return cell;
  }
}

Canvas Digits(TextPainter& text) {
  Canvas c(200, 30);
  const int cellHeight = DigitCellHeight(text);
  for (int d = 0; d < 10; ++d) {
    Canvas cell(20, 30);
    const Mask m = Digit(text, d, cellHeight);
    Fill(cell, m.Dilated(1.3f), kNight.WithAlpha(0.75f));
    const Mask::Box box = m.Ink(0.3f);
    Fill(cell, m, [&](int, int y) {
      const float t = Clamp01((y + 0.5f - box.y0) / float(std::max(1, box.y1 - box.y0)));
      return t < 0.5f ? Mix(kWhite, kCyanPale, t * 2) : Mix(kCyanPale, kCyan, (t - 0.5f) * 2);
    });
    c.Draw(cell, 20 * d, 0);
  }
  return c;
}

// Gauge background: neutral grey (the HUD tints it red) with a tick every tenth.
Canvas GaugeBack() {
  Canvas c(30, 200);
  c.Paint([](int x, int) {
    const float edge = std::abs(x - 14.5f) / 15;
    return Colour::Hex(0x4a4c58).Scaled(1.0f - 0.45f * edge * edge).WithAlpha(0.88f);
  });
  for (int i = 1; i < 10; ++i) c.FillRect(3, 20.0f * i, 27, 20.0f * i + 1, Colour::Hex(0x8a8c98).WithAlpha(0.6f));
  return c;
}

// Gauge fill: energy rising in chevrons, a 40-pixel pattern so that the scrolling window moves
// it smoothly upwards; `locked` is the drained gauge, amber hazard stripes.
Canvas GaugeFill(bool locked) {
  Canvas c(30, 200);
  c.Paint([&](int x, int y) {
    const float across = std::abs(x + 0.5f - 15) / 15;  // 0 at the centre, 1 at the edges
    const float core = 1 - across * across;
    if (locked) {
      const bool stripe = ((x + y) % 20 + 20) % 20 < 10;
      const Colour base = Mix(Colour::Hex(0x6a1a10), Colour::Hex(0xd0621c), core);
      return (stripe ? base : base.Scaled(0.55f)).WithAlpha(1);
    }
    const float phase = std::fmod(y - 16.0f * across + 400.0f, 40.0f) / 40.0f;
    const float chevron = Clamp01(1 - std::abs(phase - 0.2f) / 0.14f);
    Colour col = Mix(Colour::Hex(0x0a4f8c), kCyan, core);
    col = Mix(col, kCyanPale, 0.55f * core * core);
    col = Mix(col, kWhite, 0.6f * chevron * (0.4f + 0.6f * core));
    return col.WithAlpha(1);
  });
  return c;
}

// Gauge frame: a steel rim round a glass tube, ticks down both sides.
Canvas GaugeFrame() {
  Canvas c(30, 200);
  Mask rim(30, 200);
  rim.FillRect(0, 0, 30, 200);
  Mask inside(30, 200);
  inside.FillPolygon(Chamfer(3, 3, 27, 197, 2, 2, 2, 2));
  rim = rim.Minus(inside);
  Fill(c, rim, [](int x, int y) {
    return Mix(kSteelEdge, kSteel, Clamp01((x + y * 0.05f) / 30.0f));
  });
  c.FillRect(0, 0, 30, 1, kCyanPale.WithAlpha(0.8f));
  c.FillRect(0, 0, 1, 200, kCyanPale.WithAlpha(0.5f));
  c.FillRect(29, 0, 30, 200, Colour::Rgb(0, 0, 0).WithAlpha(0.6f));
  c.FillRect(0, 199, 30, 200, Colour::Rgb(0, 0, 0).WithAlpha(0.6f));
  for (int i = 1; i < 10; ++i) {
    const float len = i == 5 ? 7.0f : 4.0f;
    c.FillRect(3, 20.0f * i - 0.5f, 3 + len, 20.0f * i + 0.5f, kCyanPale.WithAlpha(0.7f));
    c.FillRect(27 - len, 20.0f * i - 0.5f, 27, 20.0f * i + 0.5f, kCyanPale.WithAlpha(0.7f));
  }
  // The glass: a soft highlight down the left of the tube.
  c.FillRect(6, 5, 8, 195, kWhite.WithAlpha(0.22f));
  c.FillRect(8, 5, 9, 195, kWhite.WithAlpha(0.08f));
  return c;
}

// The gauge's label, read from bottom to top beside it.
Canvas GaugeLabel(TextPainter& text) {
  Canvas flat(256, 32);
  const Points plate = Slanted(56, 5, 253, 28, 6);
  Mask m(256, 32);
  m.FillPolygon(plate);
  Fill(flat, m.Dilated(1), kNight.WithAlpha(0.85f));
  Fill(flat, m, [](int, int y) { return Mix(Colour::Hex(0x1a8cc0), Colour::Hex(0x0a3658), (y - 5) / 23.0f); });
  Mask top(256, 32);
  top.FillRect(56, 5, 253, 7);
  Fill(flat, top.Times(m), kCyanPale.WithAlpha(0.85f));
  Mask letters(256, 32);
  letters.TextCentred(text, "HOMING LASER", 154, 16.5f, 18, 2);
  letters = letters.Dilated(0.45f);
  Fill(flat, letters, kNight.WithAlpha(0.7f), 1, 1);
  Fill(flat, letters, kWhite);
  // Three chevrons below the plate point up the gauge.
  Mask arrows(256, 32);
  for (int i = 0; i < 3; ++i) {
    const float x = 14 + 13.0f * i;
    arrows.FillPolygon({{x, 6}, {x + 6, 6}, {x + 14, 16.5f}, {x + 6, 27}, {x, 27}, {x + 8, 16.5f}});
  }
  Fill(flat, arrows, [](int x, int) { return kCyan.WithAlpha(0.35f + 0.6f * Clamp01((x - 14) / 40.0f)); });
  return TurnedLeft(flat);
}

// Boss gauge: the dark channel behind the bar.
Canvas BossBack() {
  Canvas c(400, 30);
  c.Paint([](int x, int y) {
    const bool stripe = ((x + y) % 16 + 16) % 16 < 6;
    const Colour base = Colour::Hex(0x1a070c);
    return (stripe ? Colour::Hex(0x2c0d14) : base).Scaled(y < 6 ? 0.6f + y * 0.066f : 1.0f).WithAlpha(0.88f);
  });
  return c;
}

// Boss gauge bar: red energy with chevrons pointing along it; the pattern repeats every 40
// pixels, so any 400-pixel window of it, wherever the scroll puts it, joins up seamlessly.
Canvas BossBar() {
  Canvas c(800, 30);
  c.Paint([](int x, int y) {
    const float v = (y + 0.5f) / 30;
    const float core = Clamp01(1 - std::abs(v - 0.42f) / 0.42f);
    // From x mod 40, so that the picture repeats exactly, to the last bit.
    const float phase = std::fmod(float(x % 40) + 8.0f * std::abs(y + 0.5f - 15) / 15, 40.0f) / 40;
    const float chevron = Clamp01(1 - std::abs(phase - 0.5f) / 0.16f);
    Colour col = Mix(Colour::Hex(0x5a0612), Colour::Hex(0xff3a2a), core);
    col = Mix(col, Colour::Hex(0xffc060), 0.7f * core * core * core);
    col = Mix(col, Colour::Hex(0xfff0c0), 0.45f * chevron * core);
    return col.WithAlpha(1);
  });
  return c;
}

// Boss gauge frame: a steel rim with notches at the quarters, glass over the channel.
Canvas BossFrame() {
  Canvas c(400, 30);
  Mask rim(400, 30);
  rim.FillRect(0, 0, 400, 30);
  Mask inside(400, 30);
  inside.FillPolygon(Chamfer(4, 4, 396, 26, 3, 3, 3, 3));
  rim = rim.Minus(inside);
  Fill(c, rim, [](int, int y) { return Mix(kSteelEdge, kSteelDeep, y / 29.0f); });
  c.FillRect(0, 0, 400, 1, Colour::Hex(0xffb0a0).WithAlpha(0.8f));
  c.FillRect(0, 29, 400, 30, Colour::Rgb(0, 0, 0).WithAlpha(0.7f));
  c.FillRect(0, 1.5f, 400, 2.5f, kRed.WithAlpha(0.6f));
  for (int q = 1; q < 4; ++q) {
    c.FillRect(100.0f * q - 1, 4, 100.0f * q + 1, 9, Colour::Hex(0xffe0d0).WithAlpha(0.75f));
    c.FillRect(100.0f * q - 1, 21, 100.0f * q + 1, 26, Colour::Hex(0xffe0d0).WithAlpha(0.75f));
  }
  c.FillRect(4, 4, 396, 9, kWhite.WithAlpha(0.14f));
  return c;
}

// The toon ramp: four flat bands from dark blue-grey (lit 0) to white (lit 1).
Canvas ToonRamp() {
  const Colour bands[] = {Colour::Hex(0x4a5268), Colour::Hex(0x8790a8), Colour::Hex(0xc8d0e0),
                          Colour::Hex(0xffffff)};
  const float edges[] = {0.36f, 0.56f, 0.8f};
  Canvas c(256, 16);
  c.Paint([&](int x, int) {
    const float u = (x + 0.5f) / 256;
    int band = 0;
    while (band < 3 && u >= edges[band]) ++band;
    return bands[band];
  });
  return c;
}

}  // namespace

void WriteHudPictures(const AssetTarget& target) {
  TextPainter& text = target.text;
  Save(SidePanel(text), target.root, "back.png");
  Save(SidePanelGlow(), target.root, "GwakuK2.png");
  Save(Label(text, 75, "SCORE", 75), target.root, "score.png");
  Save(Label(text, 107, "LIFE", 64), target.root, "life.png");
  Save(Label(text, 73, "ICBM", 73), target.root, "icbm.png");
  Save(LifeIcon(), target.root, "lifeicon.png");
  Save(BombIcon(), target.root, "bomicon.png");
  Save(Digits(text), target.root, "Number.png");
  Save(GaugeFrame(), target.root, "gage.png");
  Save(GaugeFill(false), target.root, "gage2.png");
  Save(GaugeBack(), target.root, "gage3.png");
  Save(GaugeFill(true), target.root, "gage4.png");
  Save(GaugeLabel(text), target.root, "bimu.png");
  Save(BossBack(), target.root, "bar_back2.png");
  Save(BossFrame(), target.root, "bar_back1.png");
  Save(BossBar(), target.root, "bar.png");
  Save(ToonRamp(), target.root, "Toon.png");
}
