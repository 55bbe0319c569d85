// The ground of the interlude, where the ship rises out of the base: the launch site in the
// middle and desert sand all round, 20 × 20 tiles in the x–y plane seen from −z. Also the three
// desert pieces the game loads but never shows.
#include <cmath>

#include "Noise.h"
#include "models/SceneryKit.h"

namespace {

using V = D3DXVECTOR3;
const Colour kDune = Colour::Hex(0xd9b77a);

// Wind ripples bent by the swell of the dunes; tiles on every side.
Canvas Desert() {
  Canvas c(256, 256);
  c.Paint([](int x, int y) {
    const float swell = FractalNoise(x / 64.0f, y / 64.0f, 3, 701, 4);
    const float bend = FractalNoise(x / 32.0f, y / 32.0f, 2, 702, 8);
    const float ripple = 0.5f + 0.5f * std::sin(2 * kPi * (y / 256.0f * 12 + bend * 2));
    return kDune.Scaled(0.78f + 0.3f * swell + 0.08f * ripple).WithAlpha(1);
  });
  return c;
}

// The launch site: a concrete apron with a ring of hazard marks round the silo, set in the sand.
Canvas LaunchApron() {
  Canvas c = Desert();
  Canvas big(512, 512);
  big.Paint([&](int x, int y) { return c.At(x % 256, y % 256); });
  const float unit = 512 / 20.0f;
  big.FillRect(2 * unit, 2 * unit, 18 * unit, 18 * unit, Colour::Hex(0x9aa0a8));
  for (int i = 0; i < 8; ++i) {
    big.FillRect(2 * unit + i * 2 * unit, 2 * unit, 2 * unit + i * 2 * unit + 1.5f, 18 * unit, Colour::Hex(0x868c95));
    big.FillRect(2 * unit, 2 * unit + i * 2 * unit, 18 * unit, 2 * unit + i * 2 * unit + 1.5f, Colour::Hex(0x868c95));
  }
  big.FillCircle(256, 256, 5.2f * unit, Colour::Hex(0xf2c230));
  big.FillCircle(256, 256, 4.6f * unit, Colour::Hex(0x9aa0a8));
  for (int i = 0; i < 16; ++i) {
    const float a = 2 * kPi * i / 16, b = a + kPi / 16;
    big.FillPolygon({{256 + 4.6f * unit * std::cos(a), 256 + 4.6f * unit * std::sin(a)},
                     {256 + 5.2f * unit * std::cos(a), 256 + 5.2f * unit * std::sin(a)},
                     {256 + 5.2f * unit * std::cos(b), 256 + 5.2f * unit * std::sin(b)},
                     {256 + 4.6f * unit * std::cos(b), 256 + 4.6f * unit * std::sin(b)}},
                    Colour::Hex(0x1c1c22));
  }
  for (float s : {-1.0f, 1.0f}) {
    big.FillPolygon({{256 - 0.8f * unit, 256 + s * 6.2f * unit}, {256 + 0.8f * unit, 256 + s * 6.2f * unit},
                     {256, 256 + s * 7.6f * unit}}, Colour::Hex(0xf4f1e6));
  }
  return big;
}

struct SandMaterials {
  int sand, apron, steel, glow, rock, shaft;
};

SandMaterials AddSandMaterials(MeshBuilder& m, const std::string& ground) {
  // Seen from above under the same light from straight overhead as the town, the walls and
  // rocks are daylit so that their sides keep their colour.
  return {m.AddMaterial(Daylit(Colour::Rgb(1, 1, 1), SceneryTexture("desert"))),
          m.AddMaterial(Daylit(Colour::Rgb(1, 1, 1), ground)),
          m.AddMaterial(Daylit(Colour::Rgb(0.75f, 0.8f, 0.9f), SceneryTexture("basewall"))),
          m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("baselamp"))),
          m.AddMaterial(Daylit(Colour::Hex(0xa8794a))),
          m.AddMaterial(Matte(Colour::Hex(0x12161e)))};
}

void Rocks(MeshBuilder& m, int material, std::uint32_t seed, int count) {
  m.UseMaterial(material);
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const float x = rng.Range(-9, 9), y = rng.Range(-9, 9), r = rng.Range(0.2f, 0.55f);
    m.Sphere(V(x, y, r * 0.3f), r, 6, 4);
  }
}

MeshBuilder Sand() {
  MeshBuilder m;
  const SandMaterials s = AddSandMaterials(m, SceneryTexture("desert"));
  m.UseMaterial(s.sand);
  Ground(m, -10, -10, 10, 10, 0, 2, 2);
  Rocks(m, s.rock, 711, 5);
  return m;
}

MeshBuilder LaunchSite() {
  MeshBuilder m;
  const SandMaterials s = AddSandMaterials(m, SceneryTexture("launchapron"));
  m.UseMaterial(s.apron);
  Ground(m, -10, -10, 10, 10, 0);
  // The silo the ship has just left: a raised collar round a dark shaft, its doors swung open.
  m.UseMaterial(s.steel);
  m.Tube(V(0, 0, 0), V(0, 0, -0.5f), 3.6f, 3.4f, 24, false, false);
  TiledBox(m, V(-3.2f, 3.4f, -0.6f), V(3.2f, 4.0f, 0), V(0, 0, -1), 1);
  TiledBox(m, V(-3.2f, -4.0f, -0.6f), V(3.2f, -3.4f, 0), V(0, 0, -1), 1);
  m.UseMaterial(s.glow);
  m.Tube(V(0, 0, -0.5f), V(0, 0, -0.55f), 3.4f, 2.8f, 24, false, false);
  m.UseMaterial(s.shaft);
  m.Tube(V(0, 0, -0.5f), V(0, 0, -0.56f), 2.8f, 2.8f, 24, false, true);
  // Blast walls and a control tower at the corners of the apron.
  m.UseMaterial(s.steel);
  for (float sx : {-1.0f, 1.0f}) {
    TiledBox(m, V(sx > 0 ? 6.5f : -7.5f, -4, -1.2f), V(sx > 0 ? 7.5f : -6.5f, 4, 0), V(0, 0, -1), 1);
  }
  TiledBox(m, V(6.0f, 6.0f, -3.0f), V(8.0f, 8.0f, 0), V(0, 0, -1), 1);
  TiledBox(m, V(5.6f, 5.6f, -3.6f), V(8.4f, 8.4f, -3.0f), V(0, 0, -1), 1);
  m.UseMaterial(s.glow);
  for (float x : {-7.5f, 7.5f}) {
    for (float y : {-7.5f, 7.5f}) m.Tube(V(x, y, 0), V(x, y, -0.6f), 0.2f, 0.2f, 6, false, true);
  }
  return m;
}

// The pieces the game loads and never shows: a bunker, a radar dish and a rock outcrop on sand.
MeshBuilder Bunker() {
  MeshBuilder m;
  const SandMaterials s = AddSandMaterials(m, SceneryTexture("desert"));
  m.UseMaterial(s.sand);
  Ground(m, -10, -10, 10, 10, 0, 2, 2);
  m.UseMaterial(s.steel);
  m.Tube(V(0, 0, 0), V(0, 0, -1.5f), 4, 2.5f, 16, false, true);
  m.UseMaterial(s.glow);
  TiledBox(m, V(-1.5f, -3.6f, -0.8f), V(1.5f, -3.0f, -0.3f), V(0, 0, -1), 1);
  return m;
}

MeshBuilder Radar() {
  MeshBuilder m;
  const SandMaterials s = AddSandMaterials(m, SceneryTexture("desert"));
  m.UseMaterial(s.sand);
  Ground(m, -10, -10, 10, 10, 0, 2, 2);
  m.UseMaterial(s.steel);
  m.Tube(V(0, 0, 0), V(0, 0, -3), 0.4f, 0.3f, 8, false, false);
  m.Tube(V(0, -0.5f, -3.6f), V(0, 1.0f, -4.6f), 2.2f, 0.2f, 16, true, false);
  Rocks(m, s.rock, 721, 4);
  return m;
}

MeshBuilder Outcrop() {
  MeshBuilder m;
  const SandMaterials s = AddSandMaterials(m, SceneryTexture("desert"));
  m.UseMaterial(s.sand);
  Ground(m, -10, -10, 10, 10, 0, 2, 2);
  m.UseMaterial(s.rock);
  m.Sphere(V(-2, 1, 0.5f), 3.0f, 10, 6);
  m.Sphere(V(2.5f, -1.5f, 0.4f), 2.0f, 10, 6);
  Rocks(m, s.rock, 731, 8);
  return m;
}

}  // namespace

void WriteInterludeScenery(const AssetTarget& target) {
  WriteSceneryTexture(target, "desert", Desert());
  WriteSceneryTexture(target, "launchapron", LaunchApron());
  WriteSceneryModel(target, "suna.x", Sand());
  WriteSceneryModel(target, "scenebase.x", LaunchSite());
  WriteSceneryModel(target, "sunabase.x", Bunker());
  WriteSceneryModel(target, "sunabase2.x", Radar());
  WriteSceneryModel(target, "sunabase3.x", Outcrop());
}
