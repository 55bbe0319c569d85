// The ordinary enemies. They fly nose first toward the player, so their nose points along −y and
// their top toward −z; the game turns them about z to their heading and spins some about y. Each
// reaches about as far from its centre as the radius the game hits it with.
#include <cmath>

#include "models/CraftFamilies.h"
#include "models/CraftKit.h"

namespace {

// Bands of Texture/craft_enemy.png.
enum EnemyBand {
  // Each enumerator is the index of its band in EnemySkin's list, so both must keep the same
  // order; faces pick their texture rows by this index through CraftSkin::Uv.
  kCrimson,
  kCarapace,
  kPurple,
  kToxicGreen,
  kDarkGreen,
  kRedGlow,
  kVioletGlow,
  kGreenGlow,
  kGunmetal,
  kAmber,
  kMagenta,
  kRedLens,
  kVioletLens,
};

// Thirteen bands make the texture 128 × 16 = 2048 rows tall, PowerOfTwoAtLeast rounding 13 up to
// 16, so the last three bands stay black. The seed only feeds the grime noise of plated bands;
// Glow and Glass bands are shaded by formula.
CraftSkin EnemySkin() {
  return CraftSkin("Texture/craft_enemy.png",
                   {
                       {Colour::Hex(0xa4222e)},
                       {Colour::Hex(0x3a2634)},
                       {Colour::Hex(0x7038a8)},
                       {Colour::Hex(0x5cc844)},
                       {Colour::Hex(0x2a5a3c)},
                       {Colour::Hex(0xff4030), SkinFinish::Glow},
                       {Colour::Hex(0xd060ff), SkinFinish::Glow},
                       {Colour::Hex(0x90ff70), SkinFinish::Glow},
                       {Colour::Hex(0x5c5a68)},
                       {Colour::Hex(0xd49c3c)},
                       {Colour::Hex(0xcc3278)},
                       {Colour::Hex(0xc02028), SkinFinish::Glass},
                       {Colour::Hex(0x7040d0), SkinFinish::Glass},
                   },
                   0xBADF00Du);
}

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

// vianku: a crimson arrowhead drone with forward-hooked dark mandibles and one red eye.
void WriteVianku(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  // Hull, trim, glass and glow materials, in that order; the glow's emissive is 0.75 plus a
  // quarter of each channel of the colour passed here, and materials no face uses are left out of
  // the written mesh.
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0xff4030));
  model.Paint(m.hull, kCrimson);
  // Sections run nose to tail along +y: the nose at y = −1.45 has zero width, so it gets no cap
  // and ends in a point, while the tail at 1.2 is capped. Squareness 0.2 gives the ring exponent 1
  // − 0.75 × 0.2 = 0.85, squaring the section slightly.
  model.Loft({{-1.45f, 0, 0, 0},
              {-1.0f, 0.18f, 0.14f, 0.12f},
              {-0.2f, 0.38f, 0.3f, 0.22f},
              {0.5f, 0.42f, 0.28f, 0.22f},
              {1.0f, 0.28f, 0.2f, 0.16f},
              {1.2f, 0.16f, 0.1f, 0.1f}},
             6, 0.2f);
  // Smooth painting puts the eye in its own smoothing group, since each shape call opens a new
  // group; its normals blend across the ellipsoid but never with the hull's. The same paint then
  // colours the short ring at the tail.
  model.Paint(m.glow, kRedGlow, true);
  model.Ellipsoid({0, -0.55f, -0.2f}, {0.13f, 0.24f, 0.09f}, 8, 6);
  model.Lathe({{1.18f, 0.12f}, {1.24f, 0.1f}}, 8);
  BothSides(model, Identity(), [&] {
    model.Paint(m.trim, kCarapace);
    // Thickness tapers with distance from the first outline point: 0.08 at (0.3, 0.7), down to
    // 0.03 at (1.32, −0.72), the farthest point at about 1.75.
    model.Plate({{0.3f, 0.7f}, {1.3f, 0.0f}, {1.32f, -0.72f}, {1.05f, -0.4f}, {0.32f, -0.3f}},
                0.02f, 0.08f, 0.03f);
    model.Paint(m.glow, kRedGlow);
    model.Plate({{1.18f, -0.1f}, {1.3f, -0.2f}, {1.31f, -0.62f}, {1.2f, -0.45f}}, 0.02f, 0.06f,
                0.05f);
  });
  // Upright(0, −0.22, 0) turns 90° about y, so the outline's x becomes height toward −z and the
  // crest stands on the centre line over the hull's top.
  model.SetTransform(Upright(0, -0.22f, 0));
  model.Paint(m.trim, kCarapace);
  model.Plate({{0, 0.95f}, {0.38f, 0.7f}, {0.3f, -0.1f}, {0, -0.35f}}, 0, 0.04f, 0.02f);
  model.Write(file);
}

// ususu: a purple saucer with a glassy violet dome, rim lights and three prongs reaching forward.
void WriteUsusu(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0xd060ff));
  model.Paint(m.hull, kPurple, true);
  model.Ellipsoid({0, 0, 0}, {1.55f, 1.4f, 0.32f}, 16, 10);
  model.Paint(m.trim, kGunmetal, true);
  model.Ellipsoid({0, 0, 0.05f}, {1.15f, 1.05f, 0.42f}, 12, 8);
  model.Paint(m.glass, kVioletLens, true);
  model.Ellipsoid({0, 0.15f, -0.3f}, {0.55f, 0.6f, 0.36f}, 12, 8);
  model.Paint(m.glow, kVioletGlow, true);
  for (int k = 0; k < 10; ++k) {
    // The half step puts the ten lights at 18°, 54° and so on, none on the nose or tail axis; the
    // ring sits just inside the hull's 1.55 × 1.4 rim, so each 0.1 ball reaches past its edge.
    const float a = 2 * kPi * (k + 0.5f) / 10;
    model.Ellipsoid({1.5f * std::cos(a), 1.36f * std::sin(a), -0.05f}, {0.1f, 0.1f, 0.1f}, 6, 4);
  }
  model.Paint(m.trim, kMagenta);
  model.Plate({{-0.16f, -1.1f}, {0.16f, -1.1f}, {0.05f, -1.98f}, {-0.05f, -1.98f}}, -0.05f, 0.08f,
              0.03f);
  BothSides(model, Identity(), [&] {
    model.Paint(m.trim, kMagenta);
    model.Plate({{0.55f, -1.05f}, {0.95f, -0.85f}, {0.82f, -1.72f}, {0.72f, -1.74f}}, -0.02f,
                0.07f, 0.03f);
  });
  // Upright(0.5, −0.2, 30) turns 60° about y, so these fins rise from x = 0.5 leaning 30° off
  // vertical rather than standing straight.
  BothSides(model, Upright(0.5f, -0.2f, 30), [&] {
    model.Paint(m.trim, kGunmetal);
    model.Plate({{0, 0.3f}, {0.35f, 0.8f}, {0.35f, 1.15f}, {0, 1.0f}}, 0, 0.04f, 0.02f);
  });
  model.Write(file);
}

// toretto: a green beetle: a glossy shell over a dark body, glowing eyes, forward claws and legs.
void WriteToretto(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0x90ff70));
  // Each Ellipsoid opens its own smoothing group, so the body and the head meet at a hard edge
  // even though both are painted smooth.
  model.Paint(m.hull, kDarkGreen, true);
  model.Ellipsoid({0, 0.1f, 0.02f}, {0.45f, 0.82f, 0.3f}, 10, 8);
  model.Ellipsoid({0, -0.82f, -0.04f}, {0.32f, 0.36f, 0.24f}, 10, 6);
  model.Paint(m.glow, kGreenGlow, true);
  BothSides(model, Identity(), [&] {
    model.Paint(m.glow, kGreenGlow, true);
    model.Ellipsoid({0.15f, -1.0f, -0.14f}, {0.08f, 0.1f, 0.07f}, 6, 4);
    model.Paint(m.trim, kCarapace, true);
    // Each leg is two tubes sharing a knee point; a zero end radius turns the second into a cone
    // whose end gets no cap, so the leg ends in a point.
    model.Tube({0.3f, -0.5f, 0.05f}, {0.85f, -0.75f, 0.12f}, 0.09f, 0.07f, 6);
    model.Tube({0.85f, -0.75f, 0.12f}, {0.82f, -1.3f, 0.02f}, 0.07f, 0.0f, 6);
    model.Tube({0.35f, 0.15f, 0.08f}, {1.0f, 0.25f, 0.18f}, 0.07f, 0.05f, 6);
    model.Tube({1.0f, 0.25f, 0.18f}, {1.1f, 0.8f, 0.1f}, 0.05f, 0.0f, 6);
    model.Tube({0.3f, 0.55f, 0.08f}, {0.75f, 0.95f, 0.16f}, 0.06f, 0.0f, 6);
    model.Paint(m.hull, kToxicGreen);
    model.Plate({{0.02f, -0.45f}, {0.5f, -0.2f}, {0.56f, 0.55f}, {0.3f, 0.95f}, {0.02f, 0.95f}},
                -0.28f, 0.06f, 0.03f);
    model.Paint(m.glow, kGreenGlow);
    model.Plate({{0.3f, -0.1f}, {0.4f, -0.05f}, {0.42f, 0.55f}, {0.32f, 0.6f}}, -0.34f, 0.02f,
                0.02f);
  });
  model.Write(file);
}

// morun: a small spiked mine, a dark red ball with a burning eye and spikes all round, the
// longest to the front.
void WriteMorun(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0xff4030));
  model.Paint(m.hull, kCrimson, true);
  model.Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 12, 8);
  model.Paint(m.trim, kGunmetal, true);
  model.Ellipsoid({0, 0, 0}, {0.56f, 0.2f, 0.56f}, 12, 4);
  model.Paint(m.glow, kRedGlow, true);
  model.Ellipsoid({0, -0.12f, -0.42f}, {0.2f, 0.2f, 0.12f}, 8, 6);
  model.Paint(m.trim, kAmber, true);
  // Eight spikes round the equator in the x–y plane and four more tilted toward −z and +z; each
  // direction is normalised before use.
  const D3DXVECTOR3 spikes[] = {{0, -1, 0},         {0.7f, -0.7f, 0},  {1, 0, 0},
                                {0.7f, 0.7f, 0},    {0, 1, 0},         {-0.7f, 0.7f, 0},
                                {-1, 0, 0},         {-0.7f, -0.7f, 0}, {0.5f, 0, -0.85f},
                                {-0.5f, 0, -0.85f}, {0, 0.55f, 0.85f}, {0, -0.55f, 0.85f}};
  for (const D3DXVECTOR3& direction : spikes) {
    D3DXVECTOR3 d;
    D3DXVec3Normalize(&d, &direction);
    // Only (0, −1, 0) passes the y < −0.99 test, so the forward spike reaches 1.02 while the rest
    // stop at 0.86; all start at 0.4, inside the 0.5 ball.
    const float reach = direction.y < -0.99f ? 1.02f : 0.86f;
    model.Tube(d * 0.4f, d * reach, 0.12f, 0.0f, 6);
  }
  model.Write(file);
}

// BOSS2: an armoured gun pod in gunmetal and purple with twin cannons and a violet slit eye.
void WriteBoss2(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0xd060ff));
  model.Paint(m.hull, kGunmetal);
  // Squareness 0.8 gives the exponent 0.4, a nearly boxy section; both end sections have width, so
  // both ends are capped flat.
  model.Loft({{-0.8f, 0.3f, 0.2f, 0.2f},
              {-0.5f, 0.6f, 0.38f, 0.3f},
              {0.6f, 0.65f, 0.4f, 0.32f},
              {1.0f, 0.4f, 0.25f, 0.22f}},
             8, 0.8f);
  model.Paint(m.glow, kVioletGlow);
  model.Plate({{-0.4f, -0.72f}, {0.4f, -0.72f}, {0.3f, -0.82f}, {-0.3f, -0.82f}}, -0.15f, 0.05f,
              0.05f);
  BothSides(model, Identity(), [&] {
    model.Paint(m.trim, kPurple);
    model.Plate({{0.5f, -0.6f}, {1.25f, -0.3f}, {1.3f, 0.6f}, {0.55f, 0.9f}}, 0.0f, 0.12f, 0.06f);
    model.Paint(m.trim, kCarapace, true);
    model.Tube({0.32f, -0.6f, -0.1f}, {0.32f, -1.45f, -0.1f}, 0.1f, 0.08f, 8);
    model.Paint(m.glow, kVioletGlow, true);
    model.Tube({0.32f, -1.42f, -0.1f}, {0.32f, -1.47f, -0.1f}, 0.06f, 0.06f, 8);
    model.Paint(m.glow, kVioletGlow);
    model.Plate({{1.18f, -0.2f}, {1.3f, -0.15f}, {1.32f, 0.5f}, {1.2f, 0.55f}}, 0.0f, 0.14f,
                0.14f);
  });
  model.Paint(m.trim, kPurple);
  model.SetTransform(Upright(0, -0.38f, 0));
  model.Plate({{0, 0.9f}, {0.35f, 0.6f}, {0.3f, -0.2f}, {0, -0.3f}}, 0, 0.05f, 0.03f);
  model.Write(file);
}

// syarin: a saw wheel: a magenta rim of hooked amber blades round a glowing hub, a sensor spike
// leading.
void WriteSyarin(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0xff4030));
  model.Paint(m.hull, kCarapace, true);
  model.Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.3f}, 12, 8);
  model.Paint(m.glow, kRedGlow, true);
  model.Ellipsoid({0, 0, -0.22f}, {0.28f, 0.28f, 0.14f}, 10, 6);
  model.Ellipsoid({0, 0, 0.22f}, {0.28f, 0.28f, 0.14f}, 10, 6);
  constexpr int kRim = 16;
  auto rim = [](int k, float r) {
    const float a = 2 * kPi * k / kRim;
    return D3DXVECTOR3(r * std::cos(a), r * std::sin(a), 0);
  };
  model.Paint(m.hull, kMagenta, true);
  // rim(16) lands where rim(0) does, so the sixteen tubes close the ring.
  for (int k = 0; k < kRim; ++k) model.Tube(rim(k, 1.0f), rim(k + 1, 1.0f), 0.14f, 0.14f, 6);
  model.Paint(m.trim, kGunmetal);
  for (int k = 0; k < 4; ++k) {
    model.Tube(rim(4 * k + 1, 0.4f), rim(4 * k + 1, 0.95f), 0.07f, 0.07f, 4);
  }
  model.Paint(m.trim, kAmber);
  for (int k = 0; k < 6; ++k) {
    // Each blade is the same outline turned about z, to 15°, 75° and on to 315°, reaching from the
    // rim at 1.0 out to 1.45.
    model.SetTransform(Placed({1, 1, 1}, {0, 0, 60.0f * k + 15}, {0, 0, 0}));
    model.Plate({{1.0f, -0.15f}, {1.45f, 0.1f}, {1.38f, 0.3f}, {1.0f, 0.25f}}, 0, 0.05f, 0.02f);
  }
  // Without this the sensor spike would be built under the last blade's 315° turn.
  model.ResetTransform();
  model.Paint(m.trim, kGunmetal, true);
  model.Tube({0, -0.95f, 0}, {0, -1.55f, 0}, 0.1f, 0.0f, 6);
  model.Write(file);
}

// turupeta: the last boss's crystal pod, a magenta diamond with four petals and violet cores on
// both faces, since the boss's parts are also seen upside down.
void WriteTurupeta(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  // With both faces lit, Build tones each normal turned toward +z as if it faced −z, so the belly
  // shows the same shading as the top.
  model.LightBothSides();
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0xd060ff));
  model.Paint(m.hull, kMagenta);
  // Both end sections have zero width, so the diamond closes to points at y = −1.5 and 1.1 with no
  // caps.
  model.Loft({{-1.5f, 0, 0, 0},
              {-0.35f, 0.5f, 0.42f, 0.42f},
              {0.45f, 0.46f, 0.38f, 0.38f},
              {1.1f, 0, 0, 0}},
             6);
  model.Paint(m.glow, kVioletGlow, true);
  model.Ellipsoid({0, -0.1f, -0.33f}, {0.22f, 0.32f, 0.12f}, 8, 6);
  // Matching cores at z = ±0.33; with their 0.12 depth they reach 0.45, past the hull's 0.42, so
  // one shows on each face.
  model.Ellipsoid({0, -0.1f, 0.33f}, {0.22f, 0.32f, 0.12f}, 8, 6);
  BothSides(model, Identity(), [&] {
    model.Paint(m.trim, kPurple);
    model.Plate({{0.3f, -0.35f}, {1.1f, -0.95f}, {1.3f, -0.55f}, {1.2f, 0.1f}, {0.35f, 0.35f}}, 0,
                0.07f, 0.025f);
    model.Plate({{0.25f, 0.3f}, {0.95f, 0.55f}, {0.7f, 1.05f}, {0.2f, 0.85f}}, 0, 0.06f, 0.02f);
    model.Paint(m.glow, kVioletGlow);
    model.Plate({{1.05f, -0.8f}, {1.22f, -0.6f}, {1.16f, -0.1f}, {1.08f, -0.3f}}, 0, 0.09f,
                0.09f);
  });
  model.Write(file);
}

// gyauru: a heavy green gunship with broad wings, two long cannons and a triple engine; also set
// as a giant decoration in the base.
void WriteGyauru(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0x90ff70));
  model.Paint(m.hull, kDarkGreen);
  model.Loft({{-2.45f, 0, 0, 0},
              {-1.9f, 0.35f, 0.28f, 0.22f},
              {-0.7f, 0.72f, 0.5f, 0.4f},
              {0.8f, 0.78f, 0.52f, 0.4f},
              {1.6f, 0.52f, 0.36f, 0.3f},
              {1.9f, 0.32f, 0.22f, 0.2f}},
             8, 0.5f);
  model.Paint(m.glass, kRedLens, true);
  // The sixth value of a section is its z, here −0.22 to −0.38, lifting the canopy above the
  // hull's centre line; both end sections have zero width, so it tapers to points with no caps.
  model.Loft({{-1.75f, 0, 0, 0, 0, -0.22f},
              {-1.4f, 0.22f, 0.16f, 0, 0, -0.3f},
              {-0.8f, 0.28f, 0.2f, 0, 0, -0.38f},
              {-0.4f, 0.0f, 0.0f, 0, 0, -0.38f}},
             8);
  model.Paint(m.trim, kToxicGreen);
  model.Loft({{-0.5f, 0.3f, 0.3f, 0, 0, -0.42f}, {1.2f, 0.36f, 0.28f, 0, 0, -0.35f}}, 6, 0.6f);
  model.Paint(m.glow, kGreenGlow, true);
  for (float x : {-0.32f, 0.0f, 0.32f}) model.Lathe({{1.88f, 0.13f}, {1.95f, 0.12f}}, 8, x, 0);
  BothSides(model, Identity(), [&] {
    model.Paint(m.trim, kToxicGreen);
    model.Plate({{0.6f, 0.9f}, {2.35f, 0.3f}, {2.4f, -0.35f}, {0.6f, -0.7f}}, 0.05f, 0.12f, 0.05f);
    model.Paint(m.hull, kCarapace);
    model.Plate({{1.2f, 0.65f}, {2.38f, 0.26f}, {2.4f, 0.05f}, {1.2f, 0.35f}}, 0.0f, 0.1f, 0.06f);
    model.Paint(m.trim, kGunmetal, true);
    // The profile runs backward in y, from 0.7 to −1.0; AddFace turns every face away from the
    // loft's inside point, so the section order does not flip the winding.
    model.Lathe({{0.7f, 0.2f}, {-0.5f, 0.24f}, {-1.0f, 0.16f}}, 8, 1.45f, 0.05f);
    model.Paint(m.hull, kCarapace, true);
    model.Tube({1.45f, -0.9f, 0.05f}, {1.45f, -1.95f, 0.05f}, 0.1f, 0.1f, 8);
    model.Paint(m.glow, kGreenGlow, true);
    model.Tube({1.45f, -1.93f, 0.05f}, {1.45f, -1.99f, 0.05f}, 0.07f, 0.07f, 8);
    model.Paint(m.glow, kGreenGlow);
    model.Plate({{2.2f, 0.28f}, {2.36f, 0.25f}, {2.38f, -0.3f}, {2.22f, -0.3f}}, 0.05f, 0.13f,
                0.13f);
  });
  model.Write(file);
}

}  // namespace

// One skin, written once, serves all eight models, since each material takes the skin's file as
// its texture; the result of each Write is ignored, so a model with no faces is simply not
// written.
void WriteEnemyCraft(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "Texture");
  std::filesystem::create_directories(root / "X_File");
  const CraftSkin skin = EnemySkin();
  skin.Write(root);
  WriteVianku(skin, root / "X_File/vianku.x");
  WriteUsusu(skin, root / "X_File/ususu.x");
  WriteToretto(skin, root / "X_File/toretto.x");
  WriteMorun(skin, root / "X_File/morun.x");
  WriteBoss2(skin, root / "X_File/BOSS2.x");
  WriteSyarin(skin, root / "X_File/syarin.x");
  WriteTurupeta(skin, root / "X_File/turupeta.x");
  WriteGyauru(skin, root / "X_File/gyauru.x");
}
