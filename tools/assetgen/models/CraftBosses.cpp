// The two bosses, nose toward the player (−y), top toward −z. The mid boss is a cruiser seen
// from above only; the last boss rolls over on its x axis during the fight, so it is armoured
// and lit alike on both faces.
#include <cmath>

#include "models/CraftFamilies.h"
#include "models/CraftKit.h"

namespace {

// Bands of Texture/craft_boss.png.
enum BossBand {
  kPlum,
  kCrimson,
  kPurple,
  kBronze,
  kGunmetal,
  kRedGlow,
  kVioletGlow,
  kGreenGlow,
  kCoreGlass,
  kBone,
};

CraftSkin BossSkin() {
  return CraftSkin("Texture/craft_boss.png",
                   {
                       {Colour::Hex(0x46304a)},
                       {Colour::Hex(0xa82430)},
                       {Colour::Hex(0x6430a0)},
                       {Colour::Hex(0xb8843e)},
                       {Colour::Hex(0x5e6672)},
                       {Colour::Hex(0xff4030), SkinFinish::Glow},
                       {Colour::Hex(0xc860ff), SkinFinish::Glow},
                       {Colour::Hex(0x7dff6a), SkinFinish::Glow},
                       {Colour::Hex(0xd02838), SkinFinish::Glass},
                       {Colour::Hex(0xc8bca4)},
                   },
                   0x0B055EDu);
}

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

// A small turret on the top deck: a dome and two barrels pointing forward.
void Turret(CraftModel& model, const CraftMaterials& m, float x, float y, float deck) {
  model.Paint(m.trim, kGunmetal, true);
  model.Ellipsoid({x, y, deck}, {0.32f, 0.32f, 0.22f}, 8, 6);
  model.Paint(m.hull, kPlum, true);
  for (float side : {-0.1f, 0.1f}) {
    model.Tube({x + side, y - 0.1f, deck - 0.1f}, {x + side, y - 0.85f, deck - 0.1f}, 0.05f,
               0.045f, 6);
  }
}

// tyu-boss: a crimson battle cruiser, a long armoured hull between two gun pods on plum wings,
// a burning red core on its back, turrets fore and aft and violet engines.
void WriteTyuBoss(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0xff4030));
  model.Paint(m.hull, kCrimson);
  model.Loft({{-3.7f, 0, 0, 0},
              {-3.0f, 0.5f, 0.4f, 0.35f},
              {-1.5f, 1.1f, 0.8f, 0.6f},
              {0.8f, 1.3f, 0.9f, 0.7f},
              {2.2f, 1.0f, 0.7f, 0.5f},
              {2.7f, 0.7f, 0.5f, 0.4f}},
             8, 0.5f);
  model.Paint(m.trim, kGunmetal);
  model.Loft({{-1.0f, 0.55f, 0.35f, 0, 0, -0.6f},
              {0.2f, 0.7f, 0.55f, 0, 0, -0.7f},
              {1.4f, 0.6f, 0.4f, 0, 0, -0.65f}},
             8, 0.7f);
  model.Paint(m.glass, kCoreGlass, true);
  model.Ellipsoid({0, -0.2f, -1.15f}, {0.45f, 0.55f, 0.35f}, 12, 8);
  model.Paint(m.glow, kRedGlow, true);
  model.Ellipsoid({0, -2.6f, -0.32f}, {0.2f, 0.45f, 0.12f}, 8, 6);
  model.Paint(m.glow, kVioletGlow, true);
  for (float x : {-0.55f, 0.0f, 0.55f}) model.Lathe({{2.6f, 0.28f}, {2.78f, 0.26f}}, 10, x, 0);
  Turret(model, m, 0, -1.6f, -0.7f);
  Turret(model, m, 0, 1.6f, -0.62f);
  BothSides(model, Identity(), [&] {
    model.Paint(m.hull, kPlum);
    model.Plate({{0.8f, -1.3f}, {3.3f, -0.9f}, {3.55f, 0.7f}, {0.8f, 2.0f}}, 0.05f, 0.22f, 0.1f);
    model.Paint(m.glow, kRedGlow);
    model.Plate({{3.25f, -0.75f}, {3.45f, -0.72f}, {3.6f, 0.55f}, {3.4f, 0.58f}}, 0.05f, 0.12f,
                0.12f);
    model.Paint(m.trim, kBronze);
    model.Plate({{1.0f, -1.15f}, {2.45f, -1.55f}, {2.45f, -1.25f}, {1.0f, -0.9f}}, -0.1f, 0.1f,
                0.1f);
    model.Paint(m.hull, kCrimson, true);
    model.Lathe({{-2.5f, 0}, {-2.1f, 0.35f}, {-1.2f, 0.55f}, {1.4f, 0.55f}, {1.9f, 0.45f}}, 10,
                2.6f, 0);
    model.Paint(m.trim, kGunmetal, true);
    model.Tube({2.6f, -2.2f, 0}, {2.6f, -3.3f, 0}, 0.16f, 0.14f, 8);
    model.Paint(m.glow, kRedGlow, true);
    model.Tube({2.6f, -3.28f, 0}, {2.6f, -3.34f, 0}, 0.1f, 0.1f, 8);
    model.Paint(m.glow, kVioletGlow, true);
    model.Lathe({{1.85f, 0.36f}, {1.95f, 0.34f}}, 10, 2.6f, 0);
    Turret(model, m, 1.7f, 0.3f, -0.28f);
  });
  BothSides(model, Upright(0.5f, -0.65f, 25), [&] {
    model.Paint(m.trim, kBronze);
    model.Plate({{0, 1.0f}, {0.7f, 1.6f}, {0.75f, 2.5f}, {0, 2.5f}}, 0, 0.06f, 0.03f);
  });
  model.Write(file);
}

// rori: the last boss, a dreadnought built round a great red core inside a purple ring, its
// bone-white ram reaching forward and two crescent wings sweeping forward to glowing tips.
// Top and belly are the same, since it turns over in the fight.
void WriteRori(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  model.LightBothSides();
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0xff4030));
  model.Paint(m.glass, kCoreGlass, true);
  model.Ellipsoid({0, 0, 0}, {1.3f, 1.3f, 1.1f}, 16, 12);
  model.Paint(m.glow, kRedGlow, true);
  model.Ellipsoid({0, 0, 0}, {0.9f, 0.9f, 1.28f}, 12, 8);
  constexpr int kRing = 20;
  auto ring = [](int k, float r) {
    const float a = 2 * kPi * k / kRing;
    return D3DXVECTOR3(r * std::cos(a), r * std::sin(a), 0);
  };
  model.Paint(m.hull, kPurple, true);
  for (int k = 0; k < kRing; ++k) model.Tube(ring(k, 2.05f), ring(k + 1, 2.05f), 0.38f, 0.38f, 8);
  model.Paint(m.trim, kGunmetal);
  for (int k = 0; k < 6; ++k) {
    model.Tube(ring(kRing * k / 6 + 2, 1.15f), ring(kRing * k / 6 + 2, 1.8f), 0.16f, 0.16f, 6);
  }
  model.Paint(m.hull, kBone);
  model.Loft({{-5.3f, 0, 0, 0},
              {-4.3f, 0.32f, 0.3f, 0.3f},
              {-3.0f, 0.6f, 0.5f, 0.5f},
              {-2.2f, 0.72f, 0.55f, 0.55f}},
             6);
  model.Paint(m.hull, kPlum);
  model.Loft({{2.2f, 0.8f, 0.55f, 0.55f},
              {3.2f, 0.7f, 0.45f, 0.45f},
              {3.9f, 0.45f, 0.3f, 0.3f},
              {4.2f, 0.2f, 0.15f, 0.15f}},
             8, 0.5f);
  model.Paint(m.glow, kVioletGlow, true);
  model.Lathe({{4.18f, 0.16f}, {4.25f, 0.14f}}, 8);
  model.Paint(m.glow, kRedGlow);
  for (float z : {-0.56f, 0.56f}) {
    model.Plate({{-0.12f, -2.5f}, {0.12f, -2.5f}, {0.06f, -4.2f}, {-0.06f, -4.2f}}, z, 0.03f,
                0.03f);
  }
  BothSides(model, Identity(), [&] {
    model.Paint(m.hull, kCrimson);
    model.Plate({{1.9f, 1.3f}, {3.4f, 1.1f}, {4.3f, -0.6f}, {2.2f, -0.6f}}, 0, 0.32f, 0.14f);
    model.Plate({{2.2f, -0.6f}, {4.3f, -0.6f}, {4.35f, -2.4f}, {3.6f, -3.0f}}, 0, 0.2f, 0.08f);
    model.Paint(m.trim, kBronze);
    model.Plate({{3.2f, 1.15f}, {3.55f, 1.1f}, {4.55f, -0.6f}, {4.25f, -0.6f}}, 0, 0.22f, 0.18f);
    model.Plate({{4.25f, -0.6f}, {4.55f, -0.6f}, {4.5f, -2.5f}, {4.3f, -2.5f}}, 0, 0.16f, 0.12f);
    model.Paint(m.glow, kRedGlow, true);
    model.Ellipsoid({3.9f, -2.9f, 0}, {0.28f, 0.4f, 0.22f}, 8, 6);
    model.Paint(m.hull, kPlum, true);
    model.Lathe({{-1.4f, 0}, {-1.1f, 0.3f}, {0.6f, 0.36f}, {1.3f, 0.28f}}, 8, 2.9f, 0);
    model.Paint(m.glow, kVioletGlow, true);
    model.Lathe({{1.26f, 0.2f}, {1.34f, 0.18f}}, 8, 2.9f, 0);
    model.Paint(m.trim, kGunmetal);
    model.Plate({{0.6f, -1.9f}, {1.5f, -1.5f}, {1.2f, -2.6f}, {0.5f, -3.2f}}, 0, 0.18f, 0.06f);
  });
  model.Write(file);
}

}  // namespace

void WriteBossCraft(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "Texture");
  std::filesystem::create_directories(root / "X_File");
  const CraftSkin skin = BossSkin();
  skin.Write(root);
  WriteTyuBoss(skin, root / "X_File/tyu-boss.x");
  WriteRori(skin, root / "X_File/rori.x");
}
