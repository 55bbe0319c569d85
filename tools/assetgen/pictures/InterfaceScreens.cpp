// The full-screen pictures: the title art, the logo, the loading picture, the dark cover whose
// top-left plate is also the panel of the end and options screens, and the ranking background.
#include <algorithm>
#include <cmath>
#include <string>

#include "Noise.h"
#include "TextPainter.h"
#include "pictures/Interface.h"
#include "pictures/InterfaceKit.h"

namespace {

using namespace ink;

constexpr int kW = 800, kH = 600;

float Smooth(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Colour stops down a gradient: (position 0 … 1, colour).
Colour Ramp(std::initializer_list<std::pair<float, Colour>> stops, float t) {
  auto it = stops.begin();
  if (t <= it->first) return it->second;
  for (auto next = it + 1; next != stops.end(); it = next, ++next) {
    if (t <= next->first) return Mix(it->second, next->second, (t - it->first) / (next->first - it->first));
  }
  return it->second;
}

// Faint lines of a triangular grid, breathing with noise: the base's instrument walls.
void TechGrid(Canvas& c, float spacing, const Colour& colour, float strength, unsigned seed) {
  const float k = 0.8660254f;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      float line = 0;
      for (const float d : {float(y), y * 0.5f + x * k, y * 0.5f - x * k}) {
        const float f = std::fmod(d + 10000 * spacing, spacing);
        line = std::max(line, Clamp01(1.0f - std::min(f, spacing - f)));
      }
      if (line <= 0) continue;
      const float n = FractalNoise(x * 0.01f, y * 0.01f, 3, seed);
      c.Blend(x, y, colour, line * strength * Smooth(0.35f, 0.75f, n));
    }
  }
}

void Vignette(Canvas& c, float strength) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const float dx = (x + 0.5f) / c.Width() - 0.5f, dy = (y + 0.5f) / c.Height() - 0.5f;
      c.Blend(x, y, kNight, strength * Smooth(0.18f, 0.55f, dx * dx + dy * dy));
    }
  }
}

// "ORVANTE" in slanted polished steel with a cyan glow, on a streak of light, and the line under
// it; `width` is the width of the word.
void Logo(Canvas& c, TextPainter& text, float cx, float cy, float width) {
  Lettering style;
  style.tracking = width * 0.02f;
  style.cellHeight = FitCell(text, "ORVANTE", 160, width, style.tracking);
  const float cell = float(style.cellHeight);
  style.weight = cell * 0.035f;
  style.slant = 0.2f;
  style.outline = std::max(2.0f, cell * 0.028f);
  style.glow = cell * 0.14f;
  style.top = kWhite;
  style.bottom = Colour::Hex(0x4f8fcc);
  style.shine = 0.6f;
  // The streak fades out completely before its ends.
  const float reach = width * 0.6f;
  Mask streak(c.Width(), c.Height());
  streak.Line(cx - reach, cy + cell * 0.05f, cx + reach, cy + cell * 0.05f, 2.5f);
  Mask fade(c.Width(), c.Height());
  for (int x = 0; x < c.Width(); ++x) {
    fade.FillRect(float(x), 0, x + 1.0f, float(c.Height()), Clamp01(1.2f * (1 - std::abs(x + 0.5f - cx) / reach)));
  }
  Glow(c, streak.Dilated(2).Blurred(10).Times(fade), kCyan.WithAlpha(0.5f));
  Fill(c, streak.Times(fade), kCyanPale);
  const Mask word = Letter(c, text, "ORVANTE", cx, cy, style);
  const Mask::Box box = word.Ink();
  const int subCell = std::max(14, int(cell * 0.2f));
  Mask sub(c.Width(), c.Height());
  const float subY = box.y1 + subCell * 0.95f;
  sub.TextCentred(text, "BLUE SKY ASSAULT", cx, subY, subCell, subCell * 0.55f);
  const Mask::Box subBox = sub.Ink();
  Fill(c, sub.Dilated(1.5f), kNight.WithAlpha(0.7f));
  Fill(c, sub, kCyanPale);
  Mask rules(c.Width(), c.Height());
  rules.FillRect(cx - width * 0.48f, subY - 1, subBox.x0 - subCell * 0.8f, subY + 1);
  rules.FillRect(subBox.x1 + subCell * 0.8f, subY - 1, cx + width * 0.48f, subY + 1);
  Fill(c, rules, kCyan.WithAlpha(0.85f));
}

// The dark cover: a wall of blue-steel plates 400 pixels square with lit seams, so that its
// top-left plate on its own is a finished panel for the end and options screens.
Canvas Cover() {
  Canvas c(kW, kH);
  for (int py = 0; py < kH; py += 400) {
    for (int px = 0; px < kW; px += 400) {
      const int x1 = std::min(kW, px + 400), y1 = std::min(kH, py + 400);
      BrushedSteel(c, px, py, x1, y1, Colour::Hex(0x152238), Colour::Hex(0x0a1220),
                   unsigned(300 + px + py));
      const Points outer = Chamfer(px + 3.0f, py + 3.0f, x1 - 3.0f, y1 - 3.0f, 14, 14, 14, 14);
      Mask plate(kW, kH);
      plate.FillPolygon(outer);
      Mask frame(kW, kH);
      frame.FillRect(float(px), float(py), float(x1), float(y1));
      Fill(c, frame.Minus(plate), Colour::Hex(0x03060c));
      Mask seam(kW, kH);
      seam.Outline(outer, 1.5f);
      Glow(c, seam.Blurred(4), kCyan.WithAlpha(0.25f));
      Fill(c, seam, Colour::Hex(0x3fb4d8).WithAlpha(0.8f));
      // The engraved groove and the bolts just inside the rim.
      Mask groove(kW, kH);
      groove.Outline(Chamfer(px + 16.0f, py + 16.0f, x1 - 16.0f, y1 - 16.0f, 10, 10, 10, 10), 1);
      Fill(c, groove, Colour::Rgb(0, 0, 0).WithAlpha(0.55f));
      Fill(c, groove.Shifted(1, 1).Minus(groove), kSteelEdge.WithAlpha(0.25f));
      for (const auto& [bx, by] : {std::pair{px + 28, py + 28}, {x1 - 28, py + 28},
                                   {x1 - 28, y1 - 28}, {px + 28, y1 - 28}}) {
        Mask bolt(kW, kH);
        bolt.FillCircle(float(bx), float(by), 3.5f);
        Fill(c, bolt.Dilated(1), Colour::Rgb(0, 0, 0).WithAlpha(0.5f));
        Fill(c, bolt, [&](int x, int y) {
          return Mix(kSteelEdge, kSteelDeep, Clamp01((x - bx + y - by) / 7.0f + 0.5f));
        });
      }
    }
  }
  return c;
}

// The logo alone, in the top-left 512 × 256 that the title draws at (144, 172): centred on the
// screen.
Canvas LogoLayer(TextPainter& text) {
  Canvas corner(512, 256);
  Logo(corner, text, 256, 118, 410);
  Canvas c(kW, kH);
  c.Draw(corner, 0, 0);
  return c;
}

// The coast at dusk: stars over a deep blue sky, a town on the shore at the left, the base's
// launch tower on the headland at the right, the sea below, and the two fighters climbing away.
void Sky(Canvas& c) {
  const float horizon = 392;
  c.Paint([&](int x, int y) {
    const float t = (y + 0.5f) / horizon;
    Colour col = Ramp({{0.0f, Colour::Hex(0x050d26)},
                       {0.4f, Colour::Hex(0x123a72)},
                       {0.75f, Colour::Hex(0x3b8cc4)},
                       {0.95f, Colour::Hex(0xa6e2f4)},
                       {1.0f, Colour::Hex(0xeafaff)}},
                      t);
    const float glow = std::exp(-std::hypot((x - 590.0f) / 260, (y - horizon) / 120));
    return Mix(col, Colour::Hex(0xfff4dc), 0.55f * glow);
  });
  Rng rng(4242);
  for (int i = 0; i < 260; ++i) {
    const float x = rng.Range(0, kW), y = rng.Range(0, 300);
    const float b = rng.Range(0.3f, 1.0f) * Clamp01(1.1f - y / 300);
    c.FillCircle(x, y, rng.Range(0.4f, 1.1f), kWhite.WithAlpha(b), 1);
  }
  // Thin strata of cloud lit from below.
  for (int y = 220; y < 386; ++y) {
    for (int x = 0; x < kW; ++x) {
      const float n = FractalNoise(x * 0.0045f, y * 0.045f, 4, 77);
      const float band = Smooth(220, 300, float(y)) * (1 - Smooth(360, 386, float(y)));
      const float cover = Smooth(0.52f, 0.72f, n) * band;
      if (cover <= 0) continue;
      const float lit = Clamp01((y - 220) / 170.0f);
      c.Blend(x, y, Mix(Colour::Hex(0x2a4f80), Colour::Hex(0xe8f4ff), lit), cover * 0.8f);
    }
  }
}

void Town(Canvas& c) {
  const float shore = 396;
  Rng rng(1717);
  // The far side of the town, paler in the haze over the water.
  Mask far(kW, kH);
  for (float x = 150; x < 470;) {
    const float w = rng.Range(10, 26);
    far.FillRect(x, shore - rng.Range(8, 46) * (1.2f - (x - 150) / 400), x + w, shore);
    x += w + rng.Range(-3, 2);
  }
  Fill(c, far, Colour::Hex(0x3f73a6).WithAlpha(0.85f));
  Mask blocks(kW, kH);
  std::vector<std::pair<Points, bool>> buildings;
  for (float x = -4; x < 360;) {
    const float w = rng.Range(14, 38);
    const float tall = rng.Range(18, 70) * (1.3f - x / 400) + (rng.Int(0, 6) == 0 ? 40 : 0);
    buildings.push_back({Chamfer(x, shore - tall, x + w, shore, 0, rng.Int(0, 2) == 0 ? 6.0f : 0.0f, 0, 0), true});
    x += w + rng.Range(-4, 3);
  }
  // A radio mast over the town.
  Points mast = {{118, shore - 150}, {121, shore - 150}, {124, shore - 60}, {115, shore - 60}};
  for (const auto& [shape, lit] : buildings) blocks.FillPolygon(shape);
  blocks.FillPolygon(mast);
  Fill(c, blocks, [&](int, int y) {
    return Mix(Colour::Hex(0x24406a), Colour::Hex(0x0c1a30), Clamp01((y - (shore - 120)) / 120));
  });
  // Lit windows.
  for (const auto& [shape, lit] : buildings) {
    const float x0 = shape[0].first, top = shape[1].second, x1 = shape[2].first;
    for (float wy = top + 5; wy < shore - 4; wy += 6) {
      for (float wx = x0 + 3; wx < x1 - 3; wx += 5) {
        if (rng.Int(0, 9) < 3) {
          const Colour light = rng.Int(0, 3) == 0 ? Colour::Hex(0xaef4ff) : Colour::Hex(0xffe2a0);
          c.FillRect(wx, wy, wx + 2, wy + 2, light.WithAlpha(rng.Range(0.5f, 1.0f)));
        }
      }
    }
  }
  c.FillCircle(119.5f, shore - 151, 2, kRed, 1.5f);
  // The headland with the base's launch tower.
  Mask land(kW, kH);
  land.FillPolygon({{600, shore}, {640, 382}, {700, 372}, {760, 368}, {800, 366}, {800, shore}});
  land.FillPolygon({{706, shore - 24}, {712, 236}, {722, 236}, {728, shore - 24}});
  land.FillRect(690, 300, 744, 306);
  land.FillRect(696, 330, 738, 334);
  Fill(c, land, [&](int, int y) {
    return Mix(Colour::Hex(0x1d3a62), Colour::Hex(0x0a1628), Clamp01((y - 236) / 160.0f));
  });
  for (float y = 244; y < 370; y += 18) {
    c.FillCircle(717, y, 1.6f, kCyanPale, 1);
    Mask halo(kW, kH);
    halo.FillCircle(717, y, 2);
    Glow(c, halo.Blurred(8), kCyan.WithAlpha(0.6f));
  }
  c.FillCircle(717, 232, 2.2f, kRed, 1.5f);
}

void Sea(Canvas& c) {
  const float horizon = 396;
  for (int y = int(horizon); y < kH; ++y) {
    const float depth = (y - horizon) / (kH - horizon);  // 0 at the horizon
    const float scale = 0.06f + depth * 0.5f;            // nearer waves are larger
    for (int x = 0; x < kW; ++x) {
      Colour col = Ramp({{0.0f, Colour::Hex(0x74c4e6)}, {0.15f, Colour::Hex(0x2a84bc)},
                         {1.0f, Colour::Hex(0x062552)}},
                        depth);
      const float wave = FractalNoise(x * 0.02f / scale, (y - horizon) * 0.35f / scale, 3, 91);
      col = col.Scaled(0.85f + 0.3f * wave);
      // The dusk glow reflected in a broken column under the light.
      const float column = std::exp(-std::pow((x - 590.0f) / (40 + 160 * depth), 2.0f));
      const float glint = Smooth(0.55f, 0.75f, wave) * column;
      col = Mix(col, Colour::Hex(0xfff8e4), Clamp01(glint * (1.1f - depth)));
      c.Set(x, y, col.WithAlpha(1));
    }
  }
  c.FillRect(0, horizon, kW, horizon + 1, kWhite.WithAlpha(0.5f));
}

void Contrail(Canvas& c, float x0, float y0, float x1, float y1, float width) {
  Mask trail(kW, kH);
  trail.Line(x0, y0, x1, y1, width);
  Fill(c, trail.Blurred(width), [&](int x, int y) {
    const float along = ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) /
                        ((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    return kWhite.WithAlpha(0.55f * Clamp01(1 - along));
  });
}

Canvas TitleArt(TextPainter& text) {
  Canvas c(kW, kH);
  Sky(c);
  Town(c);
  Sea(c);
  Contrail(c, 778, 194, 900, 328, 4);
  Contrail(c, 636, 488, 900, 760, 7);
  DrawShip(c, SecondShip(), 762, 176, 50, -0.72f, true);
  DrawShip(c, FirstShip(), 612, 450, 118, -0.72f, true);
  Vignette(c, 0.55f);
  Logo(c, text, 400, 118, 500);
  return c;
}

// The loading picture, drawn 35 pixels high: its rows 35 … 599 fill the screen's rows 0 … 564,
// and its bottom fades to the black below it.
Canvas Loading(TextPainter& text) {
  Canvas c(kW, kH);
  BrushedSteel(c, 0, 0, kW, kH, Colour::Hex(0x0f1a2c), Colour::Hex(0x060b14), 55);
  TechGrid(c, 28, kCyan, 0.12f, 56);
  Mask rings(kW, kH);
  rings.Ring(400, 330, 210, 2);
  rings.Ring(400, 330, 180, 1);
  Glow(c, rings.Blurred(6), kCyan.WithAlpha(0.18f));
  Fill(c, rings, kCyan.WithAlpha(0.25f));
  Logo(c, text, 400, 290, 430);
  Lettering style;
  style.cellHeight = 26;
  style.tracking = 9;
  style.weight = 0.6f;
  style.glow = 6;
  style.bottom = kCyanPale;
  Letter(c, text, "NOW LOADING", 400, 432, style);
  Mask bar(kW, kH);
  bar.FillPolygon(Chamfer(260, 456, 540, 466, 3, 3, 3, 3));
  Mask frame(kW, kH);
  frame.Outline(Chamfer(256, 452, 544, 470, 4, 4, 4, 4), 1.5f);
  Fill(c, frame, kSteelEdge);
  Glow(c, bar.Blurred(6), kCyan.WithAlpha(0.6f));
  Fill(c, bar, [](int x, int) { return Mix(kCyanDeep, kCyanPale, (x - 260) / 280.0f); });
  for (int y = 500; y < kH; ++y) c.FillRect(0, float(y), kW, float(y + 1), Colour::Rgb(0, 0, 0).WithAlpha(Smooth(500, 599, float(y))));
  return c;
}

// The ranking background: the table's ten row slots at the rows' resting places (y 45 + 50·i),
// its column heads above them, "RANKING" down the left.
Canvas RankingBack(TextPainter& text) {
  Canvas c(kW, kH);
  BrushedSteel(c, 0, 0, kW, kH, Colour::Hex(0x13203a), Colour::Hex(0x070d18), 66);
  TechGrid(c, 32, kCyan, 0.1f, 67);
  Mask table(kW, kH);
  table.FillPolygon(Chamfer(200, 40, 786, 552, 10, 0, 10, 0));
  Fill(c, table, Colour::Hex(0x02060d).WithAlpha(0.72f));
  Mask rim(kW, kH);
  rim.Outline(Chamfer(200, 40, 786, 552, 10, 0, 10, 0), 1.5f);
  Fill(c, rim, kCyan.WithAlpha(0.7f));
  Glow(c, rim.Blurred(6), kCyan.WithAlpha(0.25f));
  for (int i = 0; i < 10; ++i) {
    const float y = 45 + 50.0f * i;
    if (i % 2 == 0) c.FillRect(204, y + 2, 782, y + 48, Colour::Hex(0x1a3a5c).WithAlpha(0.35f));
    if (i > 0) c.FillRect(212, y, 774, y + 1, kCyan.WithAlpha(0.18f));
  }
  Mask heads(kW, kH);
  heads.Text(text, "NO.", 214, 14, 18, 2);
  heads.Text(text, "SCORE", 278, 14, 18, 3);
  heads.Text(text, "SHIP", 440, 14, 18, 3);
  Fill(c, heads, kCyanPale);
  // The word down the left, read from bottom to top.
  Canvas side(520, 150);
  Lettering style;
  style.tracking = 10;
  style.cellHeight = FitCell(text, "RANKING", 110, 470, style.tracking);
  style.weight = 2;
  style.slant = 0.16f;
  style.outline = 2.5f;
  style.glow = 12;
  style.bottom = Colour::Hex(0x5fa8dc);
  style.shine = 0.5f;
  Letter(side, text, "RANKING", 260, 70, style);
  Mask top(520, 150);
  top.TextCentred(text, "TOP TEN PILOTS", 260, 132, 18, 6);
  Fill(side, top, kCyanPale);
  c.Draw(TurnedLeft(side), 14, 40);
  Mask hint(kW, kH);
  const char* const back = "ENTER : BACK TO TITLE";
  hint.Text(text, back, 784 - text.Measure(back, 18) - 2.0f * 20, 566, 18, 2);
  Fill(c, hint, kCyanPale.WithAlpha(0.8f));
  return c;
}

}  // namespace

void WriteScreenPictures(const AssetTarget& target) {
  TextPainter& text = target.text;
  Save(TitleArt(text), target.root, "title.png");
  Save(Loading(text), target.root, "load.png");
  Save(Cover(), target.root, "titleload.png");
  Save(LogoLayer(text), target.root, "titlerogo.png");
  Save(RankingBack(text), target.root, "rankback.png");
}
