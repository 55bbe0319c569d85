// The player's craft: two fighters, their missiles and the hit-sphere display. Ships and missiles
// point their nose along +y with their top toward −z, the way the play camera sees them; the
// engines sit at the tail near y −2, x ±0.5, where the game hangs the exhaust flames.
#include "models/CraftFamilies.h"
#include "models/CraftKit.h"

namespace {

// Bands of Texture/craft_player.png.
enum PlayerBand {
  // Each enumerator is the index of a band in the list PlayerSkin passes to CraftSkin, so the two
  // must stay in the same order; inserting or moving an entry in one but not the other repaints
  // every part that uses the later bands.
  kGunmetal,
  kSteel,
  kCyan,
  kOrange,
  kCanopy,
  kCyanGlow,
  kNozzle,
  kPearl,
  kGraphite,
  kOrangeGlow,
  kWarhead,
  kMissileWhite,
};

// Builds the twelve bands in PlayerBand order: kCanopy is the one Glass band, kCyanGlow and
// kOrangeGlow are Glow, and the rest take the default Plated finish.
CraftSkin PlayerSkin() {
  return CraftSkin("Texture/craft_player.png",
                   {
                       {Colour::Hex(0x4c5868)},
                       {Colour::Hex(0x8f9cab)},
                       {Colour::Hex(0x1cc8ee)},
                       {Colour::Hex(0xff8a24)},
                       {Colour::Hex(0x2a7fa8), SkinFinish::Glass},
                       {Colour::Hex(0x5cecff), SkinFinish::Glow},
                       {Colour::Hex(0x2c3038)},
                       {Colour::Hex(0xc8d0da)},
                       {Colour::Hex(0x343a44)},
                       {Colour::Hex(0xffa040), SkinFinish::Glow},
                       {Colour::Hex(0xdc4a2c)},
                       {Colour::Hex(0xdde0e4)},
                   },
                   0xC0FFEEu);
}

// An engine at x, ending at the tail: a nacelle, its nozzle ring and the glowing throat.
void Engine(CraftModel& model, const CraftMaterials& m, float x, float z, float front, float radius,
            int band) {
  // The nacelle is a smoothed hull body that starts as a point at `front`, reaches 0.65 of the
  // radius 0.15 behind it and full radius 0.45 behind it, then runs straight to the tail; for Jiki
  // (front −0.25, radius 0.2) that is 0.13 at y −0.4 and 0.2 from y −0.7 to −1.86.
  model.Paint(m.hull, band, true);
  model.Lathe({{front, 0},
               {front - 0.15f, radius * 0.65f},
               {front - 0.45f, radius},
               {-1.86f, radius},
               {-1.94f, radius * 0.96f}},
              10, x, z);
  // The nozzle ring starts at −1.92, inside the nacelle's last station at −1.94, and at 1.04 of
  // the radius, so it overlaps the nacelle and stands proud of it rather than leaving a gap.
  model.Paint(m.trim, kNozzle);
  model.Lathe({{-1.92f, radius * 1.04f}, {-2.1f, radius * 0.86f}}, 10, x, z);
  // The throat disc sits at 0.6–0.64 of the radius, inside the ring's narrowest opening of 0.86,
  // and ends at y −2.12 whatever `front` is, so every engine ends at the same tail.
  model.Paint(m.glow, kCyanGlow, true);
  model.Lathe({{-2.08f, radius * 0.64f}, {-2.12f, radius * 0.6f}}, 10, x, z);
}

// Jiki: a sleek arrow interceptor in gunmetal, swept wings edged in cyan, orange-tipped fins.
void WriteJiki(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  // The glow colour matches the kCyanGlow band, 0x5cecff.
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0x5cecff));
  model.Paint(m.hull, kGunmetal);
  // The fuselage starts from a zero-width station at the nose tip, y 1.65, and is widest near y
  // −0.8; squareness 0.3 gives slightly boxy sections.
  model.Loft({{1.65f, 0, 0, 0},
              {1.25f, 0.12f, 0.1f, 0.08f},
              {0.7f, 0.24f, 0.2f, 0.15f},
              {0.0f, 0.33f, 0.27f, 0.2f},
              {-0.8f, 0.36f, 0.28f, 0.22f},
              {-1.5f, 0.3f, 0.22f, 0.2f},
              {-1.85f, 0.22f, 0.16f, 0.16f}},
             8, 0.3f);
  model.Paint(m.glass, kCanopy, true);
  // Every canopy station is centred at a negative z, lifting it onto the hull's top (−z); the last
  // station keeps a small width, so that end is capped.
  model.Loft({{0.98f, 0, 0, 0, 0, -0.1f},
              {0.7f, 0.11f, 0.12f, 0, 0, -0.15f},
              {0.25f, 0.16f, 0.2f, 0, 0, -0.2f},
              {-0.25f, 0.14f, 0.17f, 0, 0, -0.21f},
              {-0.6f, 0.04f, 0.04f, 0, 0, -0.2f}},
             10);
  model.Paint(m.hull, kGunmetal);
  // The spine starts at y −0.55, just ahead of the canopy's end at −0.6, so the two overlap.
  model.Loft({{-0.55f, 0.05f, 0.06f, 0, 0, -0.22f}, {-1.7f, 0.07f, 0.1f, 0, 0, -0.2f}}, 4);
  // Unit scale, no rotation and no offset: the wing parts are built as drawn on the starboard side
  // and again through MirrorX.
  BothSides(model, Placed({1, 1, 1}, {0, 0, 0}, {0, 0, 0}), [&] {
    model.Paint(m.hull, kGunmetal);
    // The wing is 0.07 thick at its root corner (0.3, 0.3) and thins to 0.025 at its farthest
    // corner.
    model.Plate({{0.3f, 0.3f}, {1.7f, -1.0f}, {1.76f, -1.35f}, {0.3f, -1.45f}}, 0.05f, 0.07f,
                0.025f);
    model.Paint(m.trim, kCyan);
    // The cyan strip is centred 0.05 nearer the top than the wing's mid-plane, so its upper face
    // clears the wing's along the leading edge.
    model.Plate({{0.4f, 0.12f}, {1.66f, -1.0f}, {1.7f, -1.1f}, {0.46f, 0.0f}}, 0.0f, 0.03f, 0.03f);
    model.Paint(m.trim, kOrange, true);
    // The orange pod runs along the wingtip at x 1.74, pointed at y −0.55.
    model.Lathe({{-0.55f, 0}, {-0.7f, 0.055f}, {-1.5f, 0.055f}}, 6, 1.74f, 0.04f);
    model.Paint(m.hull, kSteel);
    model.Plate({{0.14f, 0.98f}, {0.5f, 0.66f}, {0.5f, 0.55f}, {0.14f, 0.62f}}, -0.02f, 0.03f,
                0.015f);
  });
  // Upright turns the fin outline's x axis toward the top, so the fins rise from x 0.24, z −0.14
  // and lean 22° outward.
  BothSides(model, Upright(0.24f, -0.14f, 22), [&] {
    model.Paint(m.hull, kSteel);
    model.Plate({{0, -0.75f}, {0.58f, -1.42f}, {0.62f, -1.76f}, {0, -1.8f}}, 0, 0.03f, 0.02f);
    model.Paint(m.trim, kOrange);
    // The orange tip is thicker than the fin (0.04 against 0.03 to 0.02), so it covers the fin's
    // outer trailing corner.
    model.Plate({{0.44f, -1.24f}, {0.6f, -1.44f}, {0.64f, -1.76f}, {0.46f, -1.77f}}, 0, 0.04f,
                0.04f);
  });
  // The engines are placed twice by hand rather than through BothSides; a lathed body is the same
  // under MirrorX.
  Engine(model, m, 0.5f, 0.02f, -0.25f, 0.2f, kSteel);
  Engine(model, m, -0.5f, 0.02f, -0.25f, 0.2f, kSteel);
  model.Write(file);
}

// Jiki2: a heavier twin-boom fighter, pearl grey with graphite booms, forward-swept wings and
// orange fins.
void WriteJiki2(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const CraftMaterials m = AddCraftMaterials(model, Colour::Hex(0x5cecff));
  model.Paint(m.hull, kPearl);
  // Squareness 0.6 makes the hull boxier than Jiki's; its last station keeps width 0.14, so the
  // tail is capped.
  model.Loft({{1.62f, 0, 0, 0},
              {1.3f, 0.14f, 0.12f, 0.1f},
              {0.8f, 0.26f, 0.22f, 0.17f},
              {0.0f, 0.3f, 0.26f, 0.2f},
              {-0.8f, 0.26f, 0.2f, 0.18f},
              {-1.3f, 0.14f, 0.12f, 0.12f}},
             8, 0.6f);
  model.Paint(m.glass, kCanopy, true);
  // Here the canopy closes to zero width at both ends.
  model.Loft({{1.1f, 0, 0, 0, 0, -0.1f},
              {0.8f, 0.13f, 0.13f, 0, 0, -0.15f},
              {0.35f, 0.17f, 0.2f, 0, 0, -0.19f},
              {-0.1f, 0.13f, 0.15f, 0, 0, -0.2f},
              {-0.35f, 0.0f, 0.0f, 0, 0, -0.2f}},
             10);
  model.Paint(m.trim, kOrange);
  model.Loft({{-0.3f, 0.07f, 0.06f, 0, 0, -0.2f}, {-1.1f, 0.09f, 0.08f, 0, 0, -0.14f}}, 4, 0.5f);
  BothSides(model, Placed({1, 1, 1}, {0, 0, 0}, {0, 0, 0}), [&] {
    model.Paint(m.hull, kPearl);
    // The tip corners reach y 0.4, ahead of the root's leading edge at −0.15, so the wing sweeps
    // forward.
    model.Plate({{0.2f, -0.15f}, {1.55f, 0.4f}, {1.78f, 0.22f}, {1.7f, -0.3f}, {0.2f, -1.05f}},
                0.04f, 0.07f, 0.03f);
    model.Paint(m.trim, kOrange);
    model.Plate({{0.8f, 0.12f}, {1.55f, 0.43f}, {1.62f, 0.35f}, {0.8f, 0.02f}}, 0.0f, 0.035f,
                0.03f);
    model.Paint(m.hull, kGraphite);
    // The tailplane runs from the centreline to x 0.62, just past the boom engines at 0.58.
    model.Plate({{0.0f, -1.45f}, {0.62f, -1.45f}, {0.62f, -1.82f}, {0.0f, -1.82f}}, 0.0f, 0.05f,
                0.04f);
    model.Paint(m.glow, kCyanGlow);
    model.Plate({{0.3f, 0.35f}, {0.4f, 0.3f}, {0.4f, -0.5f}, {0.3f, -0.45f}}, 0.0f, 0.05f,
                0.05f);
  });
  // The fins stand on the booms, at the engines' x.
  BothSides(model, Upright(0.58f, -0.15f, 8), [&] {
    model.Paint(m.trim, kOrange);
    model.Plate({{0, -0.85f}, {0.5f, -1.45f}, {0.56f, -1.86f}, {0, -1.9f}}, 0, 0.035f, 0.025f);
  });
  BothSides(model, Upright(1.74f, -0.02f, 15), [&] {
    model.Paint(m.hull, kGraphite);
    model.Plate({{0, 0.15f}, {0.3f, -0.05f}, {0.32f, -0.3f}, {0, -0.32f}}, 0, 0.025f, 0.02f);
  });
  // With front at 1.05 the nacelles run about three units to the tail, forming the twin booms.
  Engine(model, m, 0.58f, 0.0f, 1.05f, 0.21f, kGraphite);
  Engine(model, m, -0.58f, 0.0f, 1.05f, 0.21f, kGraphite);
  model.Write(file);
}

// Four fins round the tail, set diagonally so none hides behind the body from above.
void TailFins(CraftModel& model, const std::vector<std::pair<float, float>>& outline,
              float halfThickness) {
  for (int k = 0; k < 4; ++k) {
    // The angles 45°, 135°, 225° and 315° put each fin on a diagonal, none straight up (−z).
    model.SetTransform(Placed({1, 1, 1}, {0, 45.0f + 90.0f * k, 0}, {0, 0, 0}));
    model.Plate(outline, 0, halfThickness, halfThickness * 0.6f);
  }
  // Reset, or any part added later would keep the last fin's rotation.
  model.ResetTransform();
}

// Missile: a slim white dart, red warhead, cyan fins, orange exhaust; 1.5 long.
void WriteMissile(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const int hull = model.AddMaterial(HullFinish()), trim = model.AddMaterial(TrimFinish());
  // The missiles add only these three finishes; the glow matches the kOrangeGlow band.
  const int glow = model.AddMaterial(GlowFinish(Colour::Hex(0xffa040)));
  model.Paint(trim, kWarhead, true);
  // The nose runs from y 0.75 and the exhaust ends at −0.75, giving the 1.5 length; each body
  // starts at the station where the last one ended.
  model.Lathe({{0.75f, 0}, {0.62f, 0.05f}, {0.48f, 0.08f}, {0.44f, 0.085f}}, 8);
  model.Paint(hull, kMissileWhite, true);
  model.Lathe({{0.44f, 0.085f}, {-0.6f, 0.085f}}, 8);
  model.Paint(hull, kNozzle, true);
  model.Lathe({{-0.6f, 0.085f}, {-0.72f, 0.066f}}, 8);
  model.Paint(glow, kOrangeGlow);
  model.Lathe({{-0.7f, 0.05f}, {-0.75f, 0.05f}}, 8);
  model.Paint(trim, kCyan);
  // The fin roots at 0.06 lie inside the 0.085 body radius, so no gap shows at the root.
  TailFins(model, {{0.06f, -0.28f}, {0.22f, -0.52f}, {0.22f, -0.7f}, {0.06f, -0.7f}}, 0.014f);
  model.Write(file);
}

// BomMissile: a heavy graphite bomb with an orange warhead and banding, four tail fins, four
// canards and a glowing nozzle; 3 long before the game stretches it along y.
void WriteBomMissile(const CraftSkin& skin, const std::filesystem::path& file) {
  CraftModel model(skin);
  const int hull = model.AddMaterial(HullFinish()), trim = model.AddMaterial(TrimFinish());
  const int glow = model.AddMaterial(GlowFinish(Colour::Hex(0xffa040)));
  model.Paint(trim, kOrange, true);
  model.Lathe({{1.5f, 0}, {1.35f, 0.11f}, {1.1f, 0.24f}, {0.8f, 0.31f}, {0.75f, 0.32f}}, 12);
  model.Paint(hull, kGraphite, true);
  model.Lathe({{0.75f, 0.32f}, {0.35f, 0.32f}}, 12);
  model.Paint(trim, kWarhead, true);
  // The band's radius of 0.335 is slightly over the 0.32 body, so it stands proud.
  model.Lathe({{0.35f, 0.335f}, {0.12f, 0.335f}}, 12);
  model.Paint(hull, kGraphite, true);
  model.Lathe({{0.12f, 0.32f}, {-1.1f, 0.32f}}, 12);
  model.Paint(hull, kNozzle, true);
  model.Lathe({{-1.1f, 0.32f}, {-1.4f, 0.24f}}, 12);
  model.Paint(glow, kOrangeGlow);
  model.Lathe({{-1.38f, 0.18f}, {-1.46f, 0.17f}}, 12);
  model.Paint(trim, kSteel);
  TailFins(model, {{0.28f, -0.55f}, {0.62f, -1.02f}, {0.64f, -1.44f}, {0.28f, -1.4f}}, 0.03f);
  model.Paint(trim, kOrange);
  // The same four-fin helper places the canards, with an outline near the nose (y 0.2 … 0.55).
  TailFins(model, {{0.3f, 0.55f}, {0.46f, 0.36f}, {0.46f, 0.2f}, {0.3f, 0.24f}}, 0.02f);
  model.Write(file);
}

// que.x: a translucent red sphere of radius 1 with a latitude–longitude grid, the size of every
// hit sphere once the game scales it.
void WriteHitSphere(const std::filesystem::path& root) {
  const std::string textureFile = "Texture/craft_hitsphere.png";
  Canvas grid(128, 128);
  grid.Paint([](int x, int y) {
    // A cell's last column (15) and the next cell's first (0) are both line, so inner lines are
    // two pixels wide; lines are opaque and cells half transparent.
    const bool line = x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15;
    return line ? Colour{1.0f, 0.85f, 0.6f, 1.0f} : Colour{1.0f, 0.3f, 0.2f, 0.5f};
  });
  grid.WritePng((root / textureFile).string());
  // This mesh uses MeshBuilder directly and does not wear the player skin.
  MeshBuilder sphere;
  MaterialSpec shell;
  shell.diffuse = Colour{1.0f, 0.45f, 0.35f, 1.0f};
  shell.power = 20;
  shell.specular = {0.4f, 0.4f, 0.4f};
  // The emissive term keeps the shell red where the lighting is dark.
  shell.emissive = {0.45f, 0.12f, 0.08f};
  shell.texture = textureFile;
  sphere.AddMaterial(shell);
  sphere.Sphere({0, 0, 0}, 1.0f, 24, 16);
  sphere.Write((root / "X_File/que.x").string());
}

}  // namespace

void WritePlayerCraft(const std::filesystem::path& root) {
  // The folders are made before any texture or model is written into them.
  std::filesystem::create_directories(root / "Texture");
  std::filesystem::create_directories(root / "X_File");
  const CraftSkin skin = PlayerSkin();
  // The skin texture is written once and shared by all four models; the hit sphere writes its own.
  skin.Write(root);
  WriteJiki(skin, root / "X_File/Jiki.x");
  WriteJiki2(skin, root / "X_File/Jiki2.x");
  WriteMissile(skin, root / "X_File/Missile.x");
  WriteBomMissile(skin, root / "X_File/BomMissile.x");
  WriteHitSphere(root);
}
