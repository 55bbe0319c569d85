// The ship-select hangar: the star sphere round everything (seen from inside), the distant base
// turning in the sky, the deck under both ships and the launch-rail segment. The game draws the
// deck and rails turned by RotationX(π/2), so in these models −z is up and +y is forward.
#include <cmath>

#include "Noise.h"
#include "models/SceneryKit.h"

namespace {

using V = D3DXVECTOR3;
const Colour kHangarCyan = Colour::Hex(0x48e8ff);

// The sky round the hangar, 2:1 round the sphere: stars, a milky band and a spiral galaxy ahead
// of the ships, above the distant base.
Canvas Stars() {
  constexpr int kW = 1024, kH = 512;
  Canvas c(kW, kH);
  c.Paint([&](int x, int y) {
    const float band = std::exp(-std::pow((y - kH * (0.5f + 0.12f * std::sin(2 * kPi * x / kW))) / 50.0f, 2.0f));
    const float cloud = FractalNoise(x * 16.0f / kW, y * 8.0f / kH, 5, 601, 16);
    const float glow = band * (0.3f + 0.7f * cloud);
    return Mix(Colour::Hex(0x02030a), Colour::Hex(0x3a3f7a), glow * 0.8f).WithAlpha(1);
  });
  Rng rng(602);
  for (int i = 0; i < 1600; ++i) {
    const float x = rng.Range(0, kW), y = rng.Range(0, kH), b = rng.Unit();
    const Colour tint = Mix(Colour::Hex(0xbfd4ff), Colour::Hex(0xfff0d0), rng.Unit());
    c.Add(int(x), int(y), tint.WithAlpha(0.3f + 0.7f * b * b));
    if (b > 0.93f) c.FillCircle(x, y, 1.6f, tint.WithAlpha(0.6f), 1.5f);
  }
  // The galaxy: two arms of soft dots round a bright core, a little to the right of straight ahead.
  const float gx = kW * 0.06f, gy = kH * 0.36f;
  for (int arm = 0; arm < 2; ++arm) {
    for (int i = 0; i < 260; ++i) {
      const float t = i / 260.0f * 3.2f;
      const float r = 6 + 14 * t + rng.Range(-3, 3);
      const float a = t * 1.9f + arm * kPi;
      c.FillCircle(gx + r * std::cos(a) * 1.6f, gy + r * std::sin(a) * 0.8f, rng.Range(1.5f, 4),
                   Mix(Colour::Hex(0x9fb8ff), Colour::Hex(0xff9fd8), t / 3.2f).WithAlpha(0.35f), 2);
    }
  }
  c.FillCircle(gx, gy, 9, Colour::Hex(0xfff4dc).WithAlpha(0.9f), 8);
  return c;
}

// Hull plates with rows of lit windows; the distant base is drawn unlit.
Canvas StationHull() {
  Canvas c(256, 256);
  c.Paint([](int x, int y) {
    const float n = FractalNoise(x / 32.0f, y / 32.0f, 3, 611, 8);
    const bool seam = x % 64 < 2 || y % 32 < 2;
    return Colour::Hex(0x8a97b0).Scaled((seam ? 0.55f : 0.9f) + 0.2f * n).WithAlpha(1);
  });
  Rng rng(612);
  for (int row = 0; row < 8; ++row) {
    for (int i = 0; i < 20; ++i) {
      if (rng.Int(0, 3) == 0) continue;
      c.FillRect(6.0f + i * 12.5f, row * 32 + 13.0f, 12.0f + i * 12.5f, row * 32 + 19.0f,
                 rng.Int(0, 4) == 0 ? kHangarCyan : Colour::Hex(0xffe6a8));
    }
  }
  return c;
}

Canvas Deck() {
  Canvas c(256, 256);
  c.Paint([](int x, int y) {
    const float n = FractalNoise(x / 16.0f, y / 16.0f, 3, 621, 16);
    const bool seam = x % 128 < 2 || y % 128 < 2;
    return Colour::Hex(0x56647e).Scaled((seam ? 0.5f : 0.95f) + 0.15f * n).WithAlpha(1);
  });
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      c.FillCircle(i * 128 + 64.0f, j * 128 + 64.0f, 20, Colour::Hex(0x48536a));
      c.Ring(i * 128 + 64.0f, j * 128 + 64.0f, 20, 3, Colour::Hex(0x6b7892));
    }
  }
  return c;
}

struct HangarMaterials {
  int deck, steel, hazard, glow, dark;
};

HangarMaterials AddHangarMaterials(MeshBuilder& m) {
  return {m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("hangardeck"))),
          m.AddMaterial(Matte(Colour::Rgb(0.85f, 0.9f, 1), SceneryTexture("basewall"))),
          m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("basehazard"))),
          m.AddMaterial(SelfLit(SceneryTexture("baselamp"))),
          m.AddMaterial(Matte(Colour::Hex(0x1a2030)))};
}

MeshBuilder Galaxy() {
  MeshBuilder m;
  m.AddMaterial(SelfLit(SceneryTexture("stars")));
  InwardSphere(m, 1.5f, 48, 24);
  return m;
}

// A ring station round a long spindle, with spokes, solar wings and docking lights.
MeshBuilder DistantBase() {
  MeshBuilder m;
  const int hull = m.AddMaterial(SelfLit(SceneryTexture("stationhull")));
  const int glow = m.AddMaterial(SelfLit(SceneryTexture("baselamp")));
  const int wing = m.AddMaterial(SelfLit(SceneryTexture("stationwing")));
  m.UseMaterial(hull);
  m.Tube(V(0, -1.3f, 0), V(0, 1.1f, 0), 0.16f, 0.16f, 12, true, true);
  m.Sphere(V(0, 0, 0), 0.34f, 16, 10);
  m.Tube(V(0, 1.1f, 0), V(0, 1.35f, 0), 0.16f, 0.0f, 12, false, false);
  constexpr int kSegments = 32;
  auto ring = [](int i, float radius) {
    const float a = 2 * kPi * i / kSegments;
    return V(radius * std::cos(a), 0, radius * std::sin(a));
  };
  for (int i = 0; i < kSegments; ++i) m.Tube(ring(i, 1.0f), ring(i + 1, 1.0f), 0.11f, 0.11f, 8, false, false);
  for (int i = 0; i < 4; ++i) m.Tube(ring(i * 8 + 4, 0.3f), ring(i * 8 + 4, 0.92f), 0.04f, 0.04f, 6, false, false);
  m.UseMaterial(glow);
  for (int i = 0; i < kSegments; i += 2) m.Sphere(ring(i, 1.0f) + V(0, -0.1f, 0), 0.035f, 6, 4);
  m.Tube(V(0, -1.3f, 0), V(0, -1.5f, 0), 0.12f, 0.05f, 8, false, true);
  m.UseMaterial(wing);
  for (float side : {-1.0f, 1.0f}) {
    TiledBox(m, V(side > 0 ? 0.2f : -1.0f, 0.7f, -0.05f), V(side > 0 ? 1.0f : -0.2f, 0.95f, 0.05f), V(0, -1, 0), 10);
  }
  return m;
}

// The deck under both ships: plates, a bay under each ship, rails of light along the edges and
// a control block between the bays. Centred between the ships, which stand 11 units (3.67 here)
// either side of it.
MeshBuilder HangarDeck() {
  MeshBuilder m;
  const HangarMaterials h = AddHangarMaterials(m);
  m.UseMaterial(h.deck);
  TiledBox(m, V(-7.5f, -5, 0), V(7.5f, 16, 0.6f), V(0, 0, -1), 2.5f);
  for (float x : {-3.67f, 3.67f}) {
    m.UseMaterial(h.dark);
    TiledBox(m, V(x - 1.3f, -3, -0.02f), V(x + 1.3f, 16, 0), V(0, 0, -1), 4);
    m.UseMaterial(h.hazard);
    for (float e : {-1.45f, 1.3f}) TiledBox(m, V(x + e, -3, -0.03f), V(x + e + 0.15f, 16, 0), V(0, 0, -1), 0.6f);
  }
  m.UseMaterial(h.steel);
  for (float x : {-7.5f, 7.1f}) TiledBox(m, V(x, -5, -0.9f), V(x + 0.4f, 16, 0), V(0, 0, -1), 2);
  TiledBox(m, V(-1.2f, -4.5f, -2.4f), V(1.2f, -2.5f, 0), V(0, 0, -1), 1.2f);
  m.UseMaterial(h.glow);
  for (float x : {-7.45f, 7.35f}) TiledBox(m, V(x, -5, -0.98f), V(x + 0.1f, 16, -0.9f), V(0, 0, -1), 21);
  TiledBox(m, V(-1.0f, -2.55f, -2.1f), V(1.0f, -2.45f, -1.5f), V(0, 0, -1), 2);
  return m;
}

// One rail segment, 4/3 long (repeated every 4 world units at scale 3), its top 1 unit above
// the deck: two rails on a sled bed, light strips at its sides, a pillar down to the deck.
MeshBuilder RailSegment() {
  MeshBuilder m;
  const HangarMaterials h = AddHangarMaterials(m);
  const float half = 2.0f / 3.0f;
  m.UseMaterial(h.steel);
  TiledBox(m, V(-0.95f, -half, 0), V(0.95f, half, 0.2f), V(0, 0, -1), 0.7f);
  TiledBox(m, V(-0.3f, -0.25f, 0.2f), V(0.3f, 0.25f, 1.0f), V(0, 0, -1), 0.5f);
  m.UseMaterial(h.dark);
  TiledBox(m, V(-0.12f, -half, -0.05f), V(0.12f, half, 0), V(0, 0, -1), 1);
  m.UseMaterial(h.hazard);
  for (float x : {-0.56f, 0.44f}) TiledBox(m, V(x, -half, -0.14f), V(x + 0.12f, half, 0), V(0, 0, -1), 0.3f);
  m.UseMaterial(h.glow);
  for (float x : {-0.92f, 0.8f}) TiledBox(m, V(x, -half + 0.05f, -0.06f), V(x + 0.12f, half - 0.05f, 0), V(0, 0, -1), 2);
  return m;
}

Canvas SolarWing() {
  Canvas c(64, 64, Colour::Hex(0x1d3f8a));
  for (int i = 0; i < 64; i += 8) {
    c.FillRect(float(i), 0, i + 1.0f, 64, Colour::Hex(0x9fb0d0));
    c.FillRect(0, float(i), 64, i + 1.0f, Colour::Hex(0x9fb0d0));
  }
  return c;
}

}  // namespace

void WriteHangarScenery(const AssetTarget& target) {
  WriteSceneryTexture(target, "stars", Stars());
  WriteSceneryTexture(target, "stationhull", StationHull());
  WriteSceneryTexture(target, "stationwing", SolarWing());
  WriteSceneryTexture(target, "hangardeck", Deck());
  WriteSceneryModel(target, "galaxy.x", Galaxy());
  WriteSceneryModel(target, "Kiti.x", DistantBase());
  WriteSceneryModel(target, "kdaekid.x", HangarDeck());
  WriteSceneryModel(target, "katapa.x", RailSegment());
}
