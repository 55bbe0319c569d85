// Menu items, buttons, banners, the ship name plates and the pieces of the ranking table.
#include <algorithm>
#include <cmath>
#include <string>

#include "TextPainter.h"
#include "pictures/Interface.h"
#include "pictures/InterfaceKit.h"

namespace {

using namespace ink;

constexpr float kQuarterTurn = 1.5707964f;

// A button plate: dark glass leaning right, a cyan rim that glows, a lit bar at its left end.
void ButtonPlate(Canvas& c, const Points& shape, const Colour& accent) {
  Mask plate(c.Width(), c.Height());
  plate.FillPolygon(shape);
  Mask rim(c.Width(), c.Height());
  rim.Outline(shape, 2);
  Glow(c, rim.Blurred(6), accent.WithAlpha(0.45f));
  float minY = shape[0].second, maxY = minY;
  for (const auto& p : shape) minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
  Fill(c, plate, [&](int, int y) {
    const float t = (y - minY) / std::max(1.0f, maxY - minY);
    return Mix(Colour::Hex(0x1c3454), Colour::Hex(0x060c18), t).WithAlpha(0.9f);
  });
  // A sheen over the upper half of the glass.
  Mask sheen(c.Width(), c.Height());
  sheen.FillRect(0, minY, float(c.Width()), minY + (maxY - minY) * 0.45f);
  Fill(c, sheen.Times(plate), kWhite.WithAlpha(0.06f));
  Fill(c, rim, accent);
  Mask inner(c.Width(), c.Height());
  inner.Outline(shape, 1);
  Fill(c, inner.Shifted(0, 3).Times(plate).Minus(rim), accent.WithAlpha(0.18f));
}

// The four title menu items, 256 × 128; the title shows them at 0.7 scale, 67 pixels apart, so
// everything stays inside the middle 96 rows.
Canvas MenuItem(TextPainter& text, std::string_view word) {
  Canvas c(256, 128);
  const Points shape = Slanted(8, 30, 248, 98, 14);
  ButtonPlate(c, shape, kCyan);
  Mask bar(256, 128);
  bar.FillPolygon(Slanted(18, 38, 32, 90, 10));
  Fill(c, bar, [](int, int y) { return Mix(kCyanPale, kCyanDeep, (y - 38) / 52.0f); });
  Lettering style;
  style.tracking = 3;
  style.cellHeight = FitCell(text, word, 50, 176, style.tracking);
  style.weight = 1.1f;
  style.outline = 1.5f;
  style.top = kWhite;
  style.bottom = Colour::Hex(0x9fe6ff);
  style.shine = 0.3f;
  Letter(c, text, word, 144, 66, style);
  return c;
}

// A 256 × 64 choice button of the end and options screens.
Canvas ChoiceButton(TextPainter& text, std::string_view word) {
  Canvas c(256, 64);
  ButtonPlate(c, Slanted(10, 8, 246, 56, 10), kCyan);
  Lettering style;
  style.tracking = 3;
  style.cellHeight = FitCell(text, word, 38, 190, style.tracking);
  style.weight = 0.9f;
  style.outline = 1.5f;
  style.bottom = Colour::Hex(0x9fe6ff);
  Letter(c, text, word, 128, 32, style);
  return c;
}

// Thin lines running out from either side of a word, bright at the word and fading outwards.
void SideStreaks(Canvas& c, float y, float innerLeft, float innerRight, float margin,
                 const Colour& colour) {
  Mask lines(c.Width(), c.Height());
  lines.FillRect(margin, y - 1, innerLeft, y + 1);
  lines.FillRect(innerRight, y - 1, c.Width() - margin, y + 1);
  const float mid = c.Width() / 2.0f;
  Fill(c, lines, [&](int x, int) {
    const float fade = 1 - std::abs(x - mid) / (mid - margin);
    return colour.WithAlpha(0.2f + 0.8f * std::clamp(fade * 1.6f, 0.0f, 1.0f));
  });
  Glow(c, lines.Blurred(4), colour.WithAlpha(0.35f));
}

Canvas PauseSign(TextPainter& text) {
  Canvas c(256, 64);
  Lettering style;
  style.tracking = 8;
  style.cellHeight = FitCell(text, "PAUSE", 50, 170, style.tracking);
  style.weight = 1.3f;
  style.outline = 2;
  style.glow = 8;
  style.bottom = Colour::Hex(0x8fe0ff);
  style.shine = 0.35f;
  const Mask m = Letter(c, text, "PAUSE", 128, 32, style);
  const Mask::Box box = m.Ink();
  SideStreaks(c, 32, float(box.x0) - 8, float(box.x1) + 8, 4, kCyan);
  return c;
}

// The stage-clear and game-over banners, 400 × 128: big slanted metal letters in a glow, with a
// light line above and below.
Canvas Banner(TextPainter& text, std::string_view word, const Colour& top, const Colour& bottom,
              const Colour& glow) {
  Canvas c(400, 128);
  Lettering style;
  style.tracking = 3;
  style.cellHeight = FitCell(text, word, 76, 350, style.tracking);
  style.weight = 2;
  style.slant = 0.16f;
  style.outline = 2.5f;
  style.glow = 12;
  style.glowColour = glow;
  style.top = top;
  style.bottom = bottom;
  style.shine = 0.5f;
  const Mask m = Letter(c, text, word, 200, 64, style);
  const Mask::Box box = m.Ink();
  Mask lines(400, 128);
  lines.FillRect(24, float(box.y0) - 12, 376, float(box.y0) - 10);
  lines.FillRect(24, float(box.y1) + 10, 376, float(box.y1) + 12);
  Fill(c, lines, [&](int x, int) {
    return glow.WithAlpha(std::clamp(1.3f - std::abs(x - 200.0f) / 176, 0.0f, 1.0f));
  });
  Glow(c, lines.Blurred(5), glow.WithAlpha(0.5f));
  return c;
}

Canvas StartBanner(TextPainter& text) {
  Canvas c(512, 128);
  Lettering style;
  style.tracking = 5;
  style.cellHeight = FitCell(text, "MISSION START", 72, 430, style.tracking);
  style.weight = 2;
  style.slant = 0.16f;
  style.outline = 2.5f;
  style.glow = 12;
  style.bottom = Colour::Hex(0x7fd8ff);
  style.shine = 0.5f;
  const Mask m = Letter(c, text, "MISSION START", 256, 56, style);
  const Mask::Box box = m.Ink();
  Mask caption(512, 128);
  caption.TextCentred(text, "ALL SYSTEMS GO", 256, float(box.y1) + 22, 18, 4);
  Fill(c, caption.Dilated(1.2f), kNight.WithAlpha(0.6f));
  Fill(c, caption, kCyanPale);
  const Mask::Box line = caption.Ink();
  SideStreaks(c, float(box.y1) + 22, float(line.x0) - 12, float(line.x1) + 12, 40, kCyan);
  return c;
}

struct ShipLook {
  ShipShape shape;
  Colour accent;
  const char* type;
  const char* name;
};

ShipLook FirstLook() {
  return {FirstShip(), kCyan, "TYPE-01", "SKYLANCE"};
}

ShipLook SecondLook() {
  return {SecondShip(), kOrange, "TYPE-02", "HALBERD"};
}

// The ship select's name plate: the ship in a round badge, its type and name, and the keys.
Canvas NamePlate(TextPainter& text, int width, const ShipLook& ship) {
  const int h = 103;
  Canvas c(width, h);
  const Points shape = Chamfer(2, 6, float(width) - 2, 97, 18, 2, 18, 2);
  ButtonPlate(c, shape, ship.accent);
  Mask badge(width, h);
  badge.FillCircle(56, 51, 38);
  Fill(c, badge, Colour::Hex(0x02060c).WithAlpha(0.85f));
  Mask ring(width, h);
  ring.Ring(56, 51, 38, 2.5f);
  Fill(c, ring, ship.accent);
  Glow(c, ring.Blurred(5), ship.accent.WithAlpha(0.4f));
  DrawShip(c, ship.shape, 56, 51, 58, 0, true);
  Mask type(width, h);
  type.Text(text, ship.type, 112, 12, 20, 3);
  Fill(c, type, ship.accent);
  Lettering style;
  style.tracking = 4;
  style.cellHeight = FitCell(text, ship.name, 48, float(width) - 140, style.tracking);
  style.weight = 1.4f;
  style.slant = 0.12f;
  style.outline = 2;
  style.bottom = Mix(kWhite, ship.accent, 0.45f);
  style.shine = 0.4f;
  Mask probe(width, h);
  probe.TextCentred(text, ship.name, 0, 56, style.cellHeight, style.tracking);
  const int nameWidth = probe.Ink().x1 * 2;
  Letter(c, text, ship.name, 114 + nameWidth / 2.0f, 54, style);
  // The keys: two arrow heads for the choice, then Enter for the launch.
  Mask keys(width, h);
  keys.FillPolygon({{114, 82}, {122, 77}, {122, 87}});
  keys.FillPolygon({{136, 82}, {128, 77}, {128, 87}});
  keys.Text(text, "SELECT", 144, 74, 16, 1);
  keys.Text(text, "ENTER", 232, 74, 16, 1);
  keys.Text(text, "LAUNCH", 296, 74, 16, 1);
  Fill(c, keys, kCyanPale.WithAlpha(0.75f));
  return c;
}

// The ranking's highlight for the new entry: a gold frame round the row and a tag at its end.
Canvas RankHighlight(TextPainter& text) {
  const int w = 561, h = 50;
  Canvas c(w, h);
  const Points shape = Chamfer(3, 3, float(w) - 3, float(h) - 3, 8, 2, 8, 2);
  Mask inside(w, h);
  inside.FillPolygon(shape);
  Fill(c, inside, [](int x, int) {
    return kGold.WithAlpha(0.26f - 0.16f * (x / 561.0f));
  });
  Mask rim(w, h);
  rim.Outline(shape, 2);
  Glow(c, rim.Blurred(5), kGold.WithAlpha(0.55f));
  Fill(c, rim, Colour::Hex(0xffe9a8));
  Mask tag(w, h);
  tag.FillPolygon(Slanted(470, 11, 548, 39, 8));
  Fill(c, tag, [](int, int y) { return Mix(Colour::Hex(0xfff0b0), Colour::Hex(0xe0a020), (y - 11) / 28.0f); });
  Mask word(w, h);
  word.TextCentred(text, "NEW!", 509, 25, 22, 2);
  word = word.Dilated(0.5f);
  Fill(c, word, Colour::Hex(0x3a1a00));
  return c;
}

// The ranking's ship column, 200 × 40: the ship flying to the right and its name.
Canvas RankShip(TextPainter& text, const ShipLook& ship) {
  Canvas c(200, 40);
  Mask base(200, 40);
  base.FillPolygon(Slanted(4, 30, 196, 33, 2));
  Fill(c, base, [&](int x, int) { return ship.accent.WithAlpha(0.8f - 0.6f * x / 200.0f); });
  // The ship keeps clear of the left end, where long scores of the column before reach in.
  DrawShip(c, ship.shape, 46, 20, 34, kQuarterTurn, true);
  Lettering style;
  style.cellHeight = FitCell(text, ship.name, 24, 120, 2);
  style.tracking = 2;
  style.weight = 0.6f;
  style.outline = 1.2f;
  style.bottom = Mix(kWhite, ship.accent, 0.5f);
  Mask probe(200, 40);
  probe.TextCentred(text, ship.name, 0, 18, style.cellHeight, style.tracking);
  Letter(c, text, ship.name, 74 + probe.Ink().x1, 18, style);
  return c;
}

}  // namespace

void WriteMenuPictures(const AssetTarget& target) {
  TextPainter& text = target.text;
  const char* const items[][2] = {{"Start.png", "START"}, {"Option.png", "OPTION"},
                                  {"Rank.png", "RANKING"}, {"End.png", "EXIT"}};
  for (const auto& [file, word] : items) Save(MenuItem(text, word), target.root, file);
  Save(PauseSign(text), target.root, "pause.png");
  Save(ChoiceButton(text, "CONTINUE"), target.root, "continue.png");
  Save(ChoiceButton(text, "END"), target.root, "ender.png");
  Save(Banner(text, "STAGE CLEAR", kWhite, Colour::Hex(0x6fd0ff), kCyan), target.root, "clear.png");
  Save(Banner(text, "GAME OVER", Colour::Hex(0xffe6d0), Colour::Hex(0xff3a3a), Colour::Hex(0xff4030)),
       target.root, "gameover.png");
  Save(StartBanner(text), target.root, "GameStart.png");
  Save(NamePlate(text, 443, FirstLook()), target.root, "SelectJiki1.png");
  Save(NamePlate(text, 463, SecondLook()), target.root, "SelectJiki2.png");
  Save(RankHighlight(text), target.root, "rankwaku.png");
  Save(RankShip(text, FirstLook()), target.root, "JikiRank.png");
  Save(RankShip(text, SecondLook()), target.root, "Jiki2Rank.png");
}
