// The water side of the town: the sea plane, the coast tiles that lead the streets down to the
// water, the bridge that carries the avenue across it, and the whole town as seen from high up.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "Noise.h"
#include "models/SceneryKit.h"
#include "models/SceneryTownKit.h"

namespace {

using V = D3DXVECTOR3;

const Colour kSand = Colour::Hex(0xe8d6a4);
const Colour kPromenade = Colour::Hex(0xdcd3c0);

// Drawn twice by the game, the second time added on top and sliding the other way, so it is kept
// dark: the two layers together make the bright blue.
Canvas Sea() {
  Canvas c(256, 256);
  c.Paint([](int x, int y) {
    const float swell = FractalNoise(x / 32.0f, y / 32.0f, 4, 801, 8);
    const float ripple = FractalNoise(x / 8.0f, y / 16.0f, 2, 802, 32);
    const float crest = std::max(0.0f, ripple - 0.62f) * 4.0f;
    const Colour deep = Colour::Hex(0x0b2f57), shallow = Colour::Hex(0x1f5f92);
    return Mix(Mix(deep, shallow, swell), Colour::Hex(0x9fd8f0), std::min(1.0f, crest)).WithAlpha(1);
  });
  return c;
}

Canvas Stone() {
  Canvas c(128, 128);
  c.Paint([](int x, int y) {
    const int row = y / 16;
    const float bx = std::fmod(x + (row % 2) * 16.0f, 32.0f), by = std::fmod(float(y), 16.0f);
    const float n = ValueNoise(float((x + (row % 2) * 16) / 32), float(row), 811);
    const float joint = bx < 2 || by < 2 ? 0.6f : 1.0f;
    return Colour::Hex(0xb9ab92).Scaled(joint * (0.85f + 0.25f * n)).WithAlpha(1);
  });
  return c;
}

Canvas BeachSand() {
  Canvas c(128, 128);
  c.Paint([](int x, int y) {
    const float n = FractalNoise(x / 16.0f, y / 16.0f, 4, 821, 8);
    return kSand.Scaled(0.9f + 0.18f * n).WithAlpha(1);
  });
  return c;
}

// The land half of a coast tile, 20 wide by 10 deep, the shore along the top row: the avenue
// ends at a promenade along the water.
Canvas CoastLand(std::uint32_t seed, Colour blocks) {
  Canvas c(512, 256);
  c.Paint([&](int x, int y) {
    const float n = FractalNoise(x / 24.0f, y / 24.0f, 3, seed, 0);
    const bool promenade = y < 2.2f * 25.6f;
    const bool avenue = std::abs(x - 256) < 1.5f * 25.6f;
    const bool kerb = std::abs(x - 256) < 2.1f * 25.6f;
    const Colour base = promenade ? kPromenade : avenue ? kAsphalt : kerb ? kPromenade : blocks;
    return base.Scaled(0.9f + 0.18f * n).WithAlpha(1);
  });
  for (float y = 60; y < 256; y += 51.2f) c.FillRect(254, y, 258, y + 20, Colour::Hex(0xf4f1e6));
  for (float x = 0; x < 512; x += 16) c.FillRect(x, 50, x + 8, 56, Colour::Hex(0xa59a86));
  return c;
}

Canvas BridgeDeck() {
  Canvas c(64, 128);
  c.Paint([](int x, int y) {
    const float n = FractalNoise(x / 8.0f, y / 8.0f, 3, 831, 8);
    return kAsphalt.Scaled(0.9f + 0.2f * n).WithAlpha(1);
  });
  c.FillRect(30, 0, 34, 64, Colour::Hex(0xf4f1e6));
  c.FillRect(0, 0, 4, 128, Colour::Hex(0xe0ddd4));
  c.FillRect(60, 0, 64, 128, Colour::Hex(0xe0ddd4));
  return c;
}

// The town from high above, tiling on every side: a grid of streets every quarter tile and blocks
// of roofs, courtyards and parks.
Canvas CityFromAbove() {
  constexpr int kSize = 512, kCell = 128, kStreet = 10;
  Canvas c(kSize, kSize, Colour::Hex(0x6a6d73));
  Rng rng(841);
  const Colour roofs[] = {Colour::Hex(0xc4583a), Colour::Hex(0xe9e4da), Colour::Hex(0xb8b4ab),
                          Colour::Hex(0xeedcb3), Colour::Hex(0x3f79b0), Colour::Hex(0xd98a6c)};
  for (int by = 0; by < kSize / kCell; ++by) {
    for (int bx = 0; bx < kSize / kCell; ++bx) {
      const float x0 = bx * kCell + kStreet / 2.0f, y0 = by * kCell + kStreet / 2.0f;
      const float x1 = x0 + kCell - kStreet, y1 = y0 + kCell - kStreet;
      if (rng.Int(0, 6) == 0) {
        c.FillRect(x0, y0, x1, y1, Colour::Hex(0x5f9e43));
        for (int t = 0; t < 12; ++t) c.FillCircle(rng.Range(x0 + 8, x1 - 8), rng.Range(y0 + 8, y1 - 8), rng.Range(5, 9), Colour::Hex(0x3f7a2e));
        continue;
      }
      c.FillRect(x0, y0, x1, y1, Colour::Hex(0xd3ccbd));
      for (int k = 0; k < 9; ++k) {
        const float w = rng.Range(20, 50), h = rng.Range(20, 50);
        const float x = rng.Range(x0 + 3, x1 - 3 - w), y = rng.Range(y0 + 3, y1 - 3 - h);
        const Colour roof = roofs[rng.Int(0, 5)];
        c.FillRect(x + 3, y + 3, x + w + 3, y + h + 3, Colour::Rgb(0, 0, 0).WithAlpha(0.3f));
        c.FillRect(x, y, x + w, y + h, roof);
        c.FillRect(x, y, x + w, y + 2, roof.Scaled(1.15f));
      }
    }
  }
  for (int i = 0; i < kSize; i += kCell) {
    for (int d = 0; d < kSize; d += 16) {
      c.FillRect(float(i) - 0.5f, float(d), float(i) + 0.5f, d + 8.0f, Colour::Hex(0xdedbd0));
      c.FillRect(float(d), float(i) - 0.5f, d + 8.0f, float(i) + 0.5f, Colour::Hex(0xdedbd0));
    }
  }
  return c;
}

// The open sea is drawn twice, the second time added on top; the coast's own water is drawn
// once, so its picture carries the doubled light itself and the two meet without a seam.
Canvas DoubledLight(Canvas picture) {
  picture.Paint([&](int x, int y) {
    const Colour c = picture.At(x, y);
    return Colour{std::min(1.0f, c.r * 1.8f), std::min(1.0f, c.g * 1.8f),
                  std::min(1.0f, c.b * 1.8f), c.a};
  });
  return picture;
}

struct WaterMaterials {
  int sea, sand, stone, deck, concrete, cable, hullWhite, hullRed;
};

WaterMaterials AddWaterMaterials(MeshBuilder& m) {
  WaterMaterials w{};
  w.sea = m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("coastsea")));
  w.sand = m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("sand")));
  w.stone = m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("stone")));
  w.deck = m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("bridgedeck")));
  w.concrete = m.AddMaterial(Matte(Colour::Hex(0xe4e1da)));
  w.cable = m.AddMaterial(Matte(Colour::Hex(0xd2452f)));
  w.hullWhite = m.AddMaterial(Matte(Colour::Hex(0xf5f5f2)));
  w.hullRed = m.AddMaterial(Matte(Colour::Hex(0xc83a2e)));
  return w;
}

// The coast runs along x; `side` is +1 when the sea lies toward +y and −1 when toward −y. `t` is
// the distance toward the sea from the shore line.
struct Shore {
  float side;
  float Y(float t) const { return side * t; }
  V At(float x, float t, float z) const { return V(x, side * t, z); }
  void Box(MeshBuilder& m, float x0, float t0, float z0, float x1, float t1, float z1, float unit) const {
    TiledBox(m, V(x0, std::min(Y(t0), Y(t1)), z0), V(x1, std::max(Y(t0), Y(t1)), z1), V(0, 0, -1), unit);
  }
};

void Land(MeshBuilder& m, const Shore& s, int material, float shoreT) {
  m.UseMaterial(material);
  const float depth = 10 + shoreT;
  Face(m, s.At(0, shoreT - depth / 2, 0), V(0, 0, -1), V(0, s.side, 0), 10, depth / 2, 1, 1);
}

void Water(MeshBuilder& m, const Shore& s, int material, float fromT) {
  m.UseMaterial(material);
  const float depth = 10 - fromT;
  Face(m, s.At(0, fromT + depth / 2, 1), V(0, 0, -1), V(0, s.side, 0), 10, depth / 2, 2, depth / 10);
}

// A row of white houses and palms behind the promenade, leaving the avenue clear.
void SeaFront(MeshBuilder& m, const TownMaterials& t, const Shore& s, std::uint32_t seed) {
  Rng rng(seed);
  for (float x : {-9.6f, -6.6f, -3.8f, 2.0f, 4.6f, 7.4f}) {
    const float w = rng.Range(1.8f, 2.2f), d = rng.Range(2.0f, 2.8f);
    const float t0 = -2.6f - rng.Range(0.0f, 0.6f);
    House(m, rng.Int(0, 1) ? t.facadeWhite : t.facadeCream, t.roofTiles, x, std::min(s.Y(t0), s.Y(t0 - d)),
          x + w, std::max(s.Y(t0), s.Y(t0 - d)), rng.Range(0.9f, 1.4f), true);
  }
  Building(m, t.facadeWhite, t.roofFlat, -9.4f, std::min(s.Y(-6.4f), s.Y(-9.6f)), -3.4f, std::max(s.Y(-6.4f), s.Y(-9.6f)), 2.2f);
  Building(m, t.facadeRose, t.roofFlat, 2.4f, std::min(s.Y(-6.4f), s.Y(-9.6f)), 9.4f, std::max(s.Y(-6.4f), s.Y(-9.6f)), 1.8f);
  for (float x = -9; x < 10; x += 3) {
    if (std::abs(x) > 2) Tree(m, t, x, s.Y(-1.1f), 0.55f);
  }
}

MeshBuilder Beach(float side) {
  MeshBuilder m;
  const TownMaterials t = AddTownMaterials(m, SceneryTexture("coastland"));
  const WaterMaterials w = AddWaterMaterials(m);
  const Shore s{side};
  Land(m, s, t.ground, 0);
  m.UseMaterial(w.sand);
  QuadFacing(m, s.At(-10, 0, 0), s.At(10, 0, 0), s.At(10, 4.5f, 1.4f), s.At(-10, 4.5f, 1.4f), V(0, 0, -1), 8, 2);
  Water(m, s, w.sea, 2.2f);
  SeaFront(m, t, s, side > 0 ? 901 : 902);
  // Parasols on the sand.
  Rng rng(side > 0 ? 903 : 904);
  for (float x = -8.5f; x < 9; x += 2.4f) {
    if (std::abs(x) < 1.5f) continue;
    const float tp = rng.Range(0.7f, 1.6f);
    m.UseMaterial(rng.Int(0, 1) ? w.hullRed : w.hullWhite);
    m.Tube(s.At(x, tp, 0.31f * tp - 0.4f), s.At(x, tp, 0.31f * tp - 0.7f), 0.5f, 0.0f, 8, true, false);
  }
  return m;
}

MeshBuilder Harbour(float side) {
  MeshBuilder m;
  const TownMaterials t = AddTownMaterials(m, SceneryTexture("harbourland"));
  const WaterMaterials w = AddWaterMaterials(m);
  const Shore s{side};
  Land(m, s, t.ground, 1.5f);
  m.UseMaterial(w.stone);
  s.Box(m, -10, 1.2f, 0, 10, 1.5f, 1.2f, 1);
  Water(m, s, w.sea, 1.5f);
  // The bridgehead: the avenue runs on over the water to meet the bridge on the next tile.
  m.UseMaterial(w.deck);
  Face(m, s.At(0, 5.75f, -0.3f), V(0, 0, -1), V(0, s.side, 0), 1.8f, 4.25f, 1, 4.25f / 2);
  m.UseMaterial(w.concrete);
  s.Box(m, -1.8f, 1.5f, -0.25f, 1.8f, 10, 0.2f, 2);
  for (float x : {-1.9f, 1.8f}) s.Box(m, x, 1.5f, -0.6f, x + 0.1f, 10, -0.3f, 2);
  s.Box(m, -1.0f, 5.4f, 0.2f, 1.0f, 6.2f, 1.0f, 1);
  // A pier with a lighthouse at its head, and boats moored along it.
  m.UseMaterial(w.stone);
  s.Box(m, -6.4f, 1.5f, -0.15f, -5.0f, 8.5f, 1.0f, 1);
  m.UseMaterial(w.hullWhite);
  m.Tube(s.At(-5.7f, 7.8f, -0.15f), s.At(-5.7f, 7.8f, -1.6f), 0.4f, 0.3f, 10, false, false);
  m.UseMaterial(w.hullRed);
  m.Tube(s.At(-5.7f, 7.8f, -1.6f), s.At(-5.7f, 7.8f, -2.3f), 0.3f, 0.28f, 10, false, true);
  for (const auto& [x, tb, red] : {std::tuple{-3.5f, 3.5f, true}, std::tuple{-7.6f, 4.5f, false},
                                   std::tuple{4.0f, 4.2f, false}, std::tuple{6.8f, 6.0f, true}}) {
    m.UseMaterial(red ? w.hullRed : w.hullWhite);
    s.Box(m, x - 0.45f, tb - 1.4f, 0.6f, x + 0.45f, tb + 1.4f, 1.0f, 1);
    m.UseMaterial(w.hullWhite);
    s.Box(m, x - 0.3f, tb - 0.6f, 0.2f, x + 0.3f, tb + 0.3f, 0.6f, 1);
  }
  Building(m, t.facadeWhite, t.roofBlue, -9.4f, std::min(s.Y(-0.5f), s.Y(-4.5f)), -2.6f, std::max(s.Y(-0.5f), s.Y(-4.5f)), 1.3f);
  Building(m, t.facadeCream, t.roofBlue, 2.6f, std::min(s.Y(-0.5f), s.Y(-3.5f)), 9.4f, std::max(s.Y(-0.5f), s.Y(-3.5f)), 1.1f);
  Building(m, t.facadeRose, t.roofFlat, -9.4f, std::min(s.Y(-6.0f), s.Y(-9.6f)), -2.6f, std::max(s.Y(-6.0f), s.Y(-9.6f)), 2.4f);
  Building(m, t.facadeWhite, t.roofFlat, 2.6f, std::min(s.Y(-5.0f), s.Y(-9.6f)), 9.4f, std::max(s.Y(-5.0f), s.Y(-9.6f)), 1.9f);
  return m;
}

// The avenue carried over the sea on a cable-stayed deck; the game draws the sea beneath it.
MeshBuilder Bridge() {
  MeshBuilder m;
  const WaterMaterials w = AddWaterMaterials(m);
  m.UseMaterial(w.deck);
  Ground(m, -1.8f, -10, 1.8f, 10, -0.3f, 1, 10);
  m.UseMaterial(w.concrete);
  TiledBox(m, V(-1.8f, -10, -0.3f), V(1.8f, 10, 0.2f), V(0, 0, -1), 2, "-z");
  for (float x : {-1.9f, 1.8f}) TiledBox(m, V(x, -10, -0.6f), V(x + 0.1f, 10, -0.3f), V(0, 0, -1), 2);
  for (float y : {-6.0f, 6.0f}) TiledBox(m, V(-1.0f, y - 0.4f, 0.2f), V(1.0f, y + 0.4f, 1.0f), V(0, 0, -1), 1);
  // The pylon: two legs from the water, joined above the deck.
  for (float x : {-2.4f, 2.4f}) TiledBox(m, V(x - 0.3f, -0.4f, -5.2f), V(x + 0.3f, 0.4f, 1.0f), V(0, 0, -1), 1);
  TiledBox(m, V(-2.7f, -0.3f, -5.0f), V(2.7f, 0.3f, -4.4f), V(0, 0, -1), 1);
  TiledBox(m, V(-2.7f, -0.3f, 0.2f), V(2.7f, 0.3f, 0.6f), V(0, 0, -1), 1);
  m.UseMaterial(w.cable);
  for (float x : {-2.4f, 2.4f}) {
    for (float y : {-9.8f, -6.5f, -3.2f, 3.2f, 6.5f, 9.8f}) {
      m.Tube(V(x, 0, -4.8f), V(x * 0.78f, y, -0.45f), 0.06f, 0.06f, 4, false, false);
    }
  }
  return m;
}

MeshBuilder SeaPlane() {
  MeshBuilder m;
  m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("sea")));
  Ground(m, -10, -10, 10, 10, 0, 2, 2);
  return m;
}

MeshBuilder City() {
  MeshBuilder m;
  const TownMaterials t = AddTownMaterials(m, SceneryTexture("city"));
  m.UseMaterial(t.ground);
  Ground(m, -10, -10, 10, 10, 0);
  // A few towers standing out of the grid, each on a block of the picture.
  Rng rng(851);
  for (int i = 0; i < 10; ++i) {
    const float cx = -10 + 5 * rng.Int(0, 3) + 2.5f, cy = -10 + 5 * rng.Int(0, 3) + 2.5f;
    const float w = rng.Range(0.6f, 1.4f), d = rng.Range(0.6f, 1.4f);
    Building(m, rng.Int(0, 1) ? t.facadeGlass : t.facadeWhite, t.roofFlat, cx - w, cy - d, cx + w, cy + d, rng.Range(1.0f, 3.0f));
  }
  return m;
}

}  // namespace

void WriteWaterfront(const AssetTarget& target) {
  WriteSceneryTexture(target, "sea", Sea());
  WriteSceneryTexture(target, "coastsea", DoubledLight(Sea()));
  WriteSceneryTexture(target, "stone", Stone());
  WriteSceneryTexture(target, "sand", BeachSand());
  WriteSceneryTexture(target, "coastland", CoastLand(861, Colour::Hex(0xd9cfbd)));
  WriteSceneryTexture(target, "harbourland", CoastLand(862, Colour::Hex(0xb9b3a6)));
  WriteSceneryTexture(target, "bridgedeck", BridgeDeck());
  WriteSceneryTexture(target, "city", CityFromAbove());
  WriteSceneryModel(target, "Sea.x", SeaPlane());
  WriteSceneryModel(target, "Seanearup.x", Beach(1));
  WriteSceneryModel(target, "Seaneardown.x", Beach(-1));
  WriteSceneryModel(target, "Seanearup2.x", Harbour(1));
  WriteSceneryModel(target, "Seaneardown2.x", Harbour(-1));
  WriteSceneryModel(target, "vridge.x", Bridge());
  WriteSceneryModel(target, "city.x", City());
}

void WriteTownScenery(const AssetTarget& target) {
  WriteTownPictures(target);
  WriteTownTiles(target);
  WriteWaterfront(target);
}
