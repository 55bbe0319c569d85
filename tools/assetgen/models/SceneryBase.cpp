// The base run: corridor and structure tiles (20 × 20 across x and z, the run going along −z), the
// four door pieces, the shell round the whole base, and the unused wall piece.
//
// Every tile is a trench cut into the base: its floor at y +8 faces −y, where the scenery camera
// hangs above it at the start of the run, and its open side (−y) is where that camera sinks into
// at the end of the run to look straight along it. Lamps sit where the game draws its glows: x ±4,
// y ±7 of every structure tile.
//
// The scenery camera flies down the middle of the trench, x 0, from y −9 at the rim to y 0 half
// way down, while the tiles scroll through it. Nothing spans the trench's open side, and the
// doors close round a slit along that path: whatever passes close to the camera would fill the
// picture, and would hide the ship, which is drawn before the scenery.
#include <cmath>
#include <vector>

#include "Noise.h"
#include "models/SceneryKit.h"

namespace {

using V = D3DXVECTOR3;
const V kUp(0, -1, 0);  // the trench's open side, the top of every wall texture

const Colour kSteel = Colour::Hex(0x3b4c6b);
const Colour kCyan = Colour::Hex(0x48e8ff);

// Plates of blue steel with seams, bevels and rivets; tiles seamlessly.
Canvas SteelPlates(int size, int platesX, int platesY, Colour base, std::uint32_t seed) {
  Canvas c(size, size);
  const float pw = float(size) / platesX, ph = float(size) / platesY;
  c.Paint([&](int x, int y) {
    const float grain = FractalNoise(x * 16.0f / size, y * 16.0f / size, 4, seed, 16);
    const int cell = int(x / pw) + 7 * int(y / ph);
    const float plate = 0.9f + 0.2f * ValueNoise(float(cell), 0.5f, seed + 9);
    const float fx = std::fmod(x, pw), fy = std::fmod(y, ph);
    const float edge = std::min(std::min(fx, pw - 1 - fx), std::min(fy, ph - 1 - fy));
    float shade = plate * (0.85f + 0.3f * grain);
    if (edge < 1.5f) shade *= 0.35f;                 // seam
    else if (edge < 4.0f) shade *= fx < 4 || fy < 4 ? 1.25f : 0.8f;  // bevel lit from the top left
    return base.Scaled(shade).WithAlpha(1);
  });
  for (int py = 0; py < platesY; ++py) {
    for (int px = 0; px < platesX; ++px) {
      for (float rx : {7.0f, pw - 7.0f}) {
        for (float ry : {7.0f, ph - 7.0f}) {
          c.FillCircle(px * pw + rx, py * ph + ry, 1.8f, base.Scaled(1.6f));
        }
      }
    }
  }
  return c;
}

Canvas Floor() {
  Canvas c = SteelPlates(256, 2, 2, kSteel.Scaled(1.4f), 11);
  // A guide line down the middle of each plate and vents across it, so the scroll reads.
  for (float x : {64.0f, 192.0f}) c.FillRect(x - 3, 0, x + 3, 256, kCyan.Scaled(0.55f));
  for (int i = 0; i < 6; ++i) c.FillRect(92, 20.0f + i * 8, 164, 24.0f + i * 8, Colour::Hex(0x10141e));
  for (int i = 0; i < 6; ++i) c.FillRect(92, 148.0f + i * 8, 164, 152.0f + i * 8, Colour::Hex(0x10141e));
  return c;
}

Canvas Wall() {
  Canvas c = SteelPlates(256, 1, 2, kSteel, 23);
  c.FillRect(0, 40, 256, 50, Colour::Hex(0x141a28));
  c.FillRect(0, 43, 256, 47, kCyan.Scaled(0.9f));
  for (int i = 0; i < 8; ++i) c.FillRect(20.0f + i * 28, 170, 34.0f + i * 28, 230, Colour::Hex(0x1a2233));
  return c;
}

Canvas Hazard() {
  Canvas c(128, 128);
  c.Paint([](int x, int y) {
    const bool yellow = ((x + y) / 32) % 2 == 0;
    return yellow ? Colour::Hex(0xf2c230) : Colour::Hex(0x1c1c22);
  });
  return c;
}

// A glowing strip: white-hot in the middle, cyan at the rims.
Canvas Lamp() {
  Canvas c(64, 64);
  c.Paint([](int, int y) {
    const float d = std::abs(y - 31.5f) / 32.0f;
    return Mix(Colour::Rgb(0.9f, 1, 1), kCyan, std::min(1.0f, d * 1.6f));
  });
  return c;
}

// The door pieces are drawn unlit, so their texture carries all the shading.
Canvas Door() {
  Canvas c = SteelPlates(256, 2, 2, Colour::Hex(0x4a5d80), 37);
  for (int i = 0; i < 4; ++i) c.FillRect(24.0f + i * 56, 116, 56.0f + i * 56, 140, Colour::Hex(0x1b2232));
  for (int i = 0; i < 4; ++i) c.FillRect(34.0f + i * 56, 124, 46.0f + i * 56, 132, kCyan);
  return c;
}

// The shell is drawn tinted nearly black and fogged: large panels with a few lit windows.
Canvas Shell() {
  Canvas c = SteelPlates(256, 8, 4, Colour::Hex(0x55627a), 41);
  Rng rng(43);
  for (int i = 0; i < 60; ++i) {
    const float x = float(rng.Int(0, 255)), y = float(rng.Int(0, 255));
    c.FillRect(x, y, x + 6, y + 3, Colour::Hex(0xbfefff));
  }
  return c;
}

struct BaseMaterials {
  int floor, wall, hazard, lamp;
};

BaseMaterials AddBaseMaterials(MeshBuilder& m) {
  return {m.AddMaterial(Matte(Colour::Rgb(0.85f, 0.9f, 1), SceneryTexture("basefloor"))),
          m.AddMaterial(Matte(Colour::Rgb(0.9f, 0.95f, 1), SceneryTexture("basewall"))),
          m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("basehazard"))),
          m.AddMaterial(Matte(Colour::Rgb(1, 1, 1), SceneryTexture("baselamp")))};
}

// Floor, the two side walls with their rims and the lamp lines on the floor.
void Trench(MeshBuilder& m, const BaseMaterials& mat) {
  m.UseMaterial(mat.floor);
  TiledBox(m, V(-8, 8, -10), V(8, 10, 10), kUp, 4);
  m.UseMaterial(mat.wall);
  TiledBox(m, V(-10, -8, -10), V(-8, 10, 10), kUp, 6);
  TiledBox(m, V(8, -8, -10), V(10, 10, 10), kUp, 6);
  m.UseMaterial(mat.lamp);
  for (float x : {-5.5f, 5.5f}) TiledBox(m, V(x - 0.15f, 7.8f, -10), V(x + 0.15f, 8, 10), kUp, 20, "-z+z+y");
}

// A box on one side of the trench (side −1 the left, +1 the right), between x = side·x0 and
// x = side·x1.
void SideBox(MeshBuilder& m, float side, float x0, float y0, float z0, float x1, float y1, float z1,
             float unit) {
  TiledBox(m, V(std::min(side * x0, side * x1), y0, z0), V(std::max(side * x0, side * x1), y1, z1),
           kUp, unit);
}

// How far the brackets on the walls' tops reach over the trench, leaving its middle open.
constexpr float kBracketReach = 5.0f;
constexpr float kLampBracketReach = 3.2f;  // out to the inner side of the hanging lamps

// A frame at the walls: a post on each and a bracket reaching in from each wall's top.
void Rib(MeshBuilder& m, int material, float z, float depth, float reach = kBracketReach) {
  m.UseMaterial(material);
  for (float side : {-1.0f, 1.0f}) {
    SideBox(m, side, 7, -8, z - depth, 8, 8, z + depth, 4);
    SideBox(m, side, reach, -9.5f, z - depth, 10, -8, z + depth, 4);
  }
}

// The housings of the four glows the game draws at x ±4, y ±7: hanging under the brackets and
// standing on the floor.
void LampHousings(MeshBuilder& m, const BaseMaterials& mat) {
  Rib(m, mat.wall, 0, 0.6f, kLampBracketReach);
  for (float x : {-4.0f, 4.0f}) {
    m.UseMaterial(mat.wall);
    TiledBox(m, V(x - 0.8f, -8, -0.7f), V(x + 0.8f, -7.6f, 0.7f), kUp, 2);
    TiledBox(m, V(x - 0.8f, 7.6f, -0.7f), V(x + 0.8f, 8, 0.7f), kUp, 2);
    m.UseMaterial(mat.lamp);
    TiledBox(m, V(x - 0.5f, -7.6f, -0.4f), V(x + 0.5f, -7.3f, 0.4f), kUp, 2);
    TiledBox(m, V(x - 0.5f, 7.3f, -0.4f), V(x + 0.5f, 7.6f, 0.4f), kUp, 2);
  }
}

// Pipes running along a wall at x = side·7.4.
void WallPipes(MeshBuilder& m, int material, float side) {
  m.UseMaterial(material);
  for (float y : {-3.0f, 2.0f, 3.2f}) {
    m.Tube(V(side * 7.5f, y, -10), V(side * 7.5f, y, 10), 0.45f, 0.45f, 8, false, false);
  }
}

MeshBuilder CorridorCell() {
  MeshBuilder m;
  const BaseMaterials mat = AddBaseMaterials(m);
  Trench(m, mat);
  // The door line at z 0 … −1: a sill in the floor for the piece that rises, jambs hiding the
  // side pieces, and hoods on the walls' tops for the leaves that come down.
  m.UseMaterial(mat.hazard);
  TiledBox(m, V(-8, 7.4f, -1.8f), V(8, 8, 0.8f), kUp, 2);
  for (float side : {-1.0f, 1.0f}) SideBox(m, side, kBracketReach, -10, -1.8f, 10, -8, 0.8f, 2);
  m.UseMaterial(mat.wall);
  TiledBox(m, V(-8, -8, -1.8f), V(-7.2f, 7.4f, 0.8f), kUp, 4);
  TiledBox(m, V(7.2f, -8, -1.8f), V(8, 7.4f, 0.8f), kUp, 4);
  WallPipes(m, mat.wall, -1);
  WallPipes(m, mat.wall, 1);
  return m;
}

MeshBuilder StructureCell() {
  MeshBuilder m;
  const BaseMaterials mat = AddBaseMaterials(m);
  Trench(m, mat);
  LampHousings(m, mat);
  Rib(m, mat.wall, -7, 0.8f);
  Rib(m, mat.wall, 7, 0.8f);
  m.UseMaterial(mat.hazard);
  for (float z : {-7.0f, 7.0f}) {
    for (float side : {-1.0f, 1.0f}) SideBox(m, side, kBracketReach, -10, z - 0.4f, 10, -9.5f, z + 0.4f, 1);
  }
  WallPipes(m, mat.wall, -1);
  WallPipes(m, mat.wall, 1);
  return m;
}

// The hall where two turrets (drawn by the game at x ±5, 2 units ahead) hang from pylons.
MeshBuilder TurretHall() {
  MeshBuilder m;
  const BaseMaterials mat = AddBaseMaterials(m);
  Trench(m, mat);
  LampHousings(m, mat);
  for (float side : {-1.0f, 1.0f}) {
    m.UseMaterial(mat.wall);
    SideBox(m, side, 6.6f, -1.2f, -3.5f, 8, 1.2f, -0.5f, 2);
    m.UseMaterial(mat.hazard);
    SideBox(m, side, 7.2f, -2, -4.5f, 8, 2, 0.5f, 2);
    m.UseMaterial(mat.lamp);
    m.Tube(V(side * 6.6f, 0, -2), V(side * 6.2f, 0, -2), 0.7f, 0.5f, 10, false, true);
  }
  Rib(m, mat.wall, -8.5f, 0.6f);
  Rib(m, mat.wall, 8.5f, 0.6f);
  return m;
}

// A structure cell whose trench is narrowed on one side (side +1: the right, +x) by a block of
// machinery with stacks rising out of it.
MeshBuilder FlankedCell(float side) {
  MeshBuilder m;
  const BaseMaterials mat = AddBaseMaterials(m);
  Trench(m, mat);
  LampHousings(m, mat);
  auto box = [&](float x0, float y0, float z0, float x1, float y1, float z1, float unit) {
    SideBox(m, side, x0, y0, z0, x1, y1, z1, unit);
  };
  m.UseMaterial(mat.wall);
  box(5.2f, -5.5f, -9, 8, 8, 9, 4);
  box(5.6f, -7.5f, -6, 7.6f, -5.5f, -2, 2);
  box(5.6f, -7.5f, 2, 7.6f, -5.5f, 6, 2);
  m.UseMaterial(mat.hazard);
  box(5.0f, -5.7f, -9.2f, 5.2f, 8, 9.2f, 1);
  m.UseMaterial(mat.lamp);
  for (float z : {-7.5f, 0.0f, 7.5f}) m.Tube(V(side * 6.6f, -5.5f, z), V(side * 6.6f, -6.3f, z), 0.5f, 0.5f, 8, false, true);
  return m;
}

// The doors close round a slit down the middle of the trench, from its open side to a little
// past half way: the scenery camera's path, with room to spare. Each piece slides along one
// axis, so any part of it that came into the slit would, some frame, meet the camera.
constexpr float kSlitHalfWidth = 2.0f;
constexpr float kSlitBottom = 2.0f;  // y, a fifth of the way from the middle to the floor
constexpr float kDoorSide = 7.2f;    // x of the pieces' outer edges, inside the jambs
constexpr float kDoorTop = -8.0f;
constexpr float kDoorBottom = 7.4f;
constexpr float kEdge = 0.5f;        // the lit and striped rims along the pieces' leading edges

struct Slab {
  float x0, y0, x1, y1;
};

enum DoorMaterial { kPlate, kHazardRim, kGlowRim };

// A door piece: slabs of plate, thickness ±halfDepth about z = 0, with rims a little proud of
// them. The rims along the slit glow, so that the slit reads from afar.
MeshBuilder DoorPiece(float halfDepth, std::initializer_list<Slab> plates,
                      std::initializer_list<Slab> hazardRims, std::initializer_list<Slab> glowRims) {
  MeshBuilder m;
  m.AddMaterial(SelfLit(SceneryTexture("basedoor")));
  m.AddMaterial(SelfLit(SceneryTexture("basehazard")));
  m.AddMaterial(SelfLit(SceneryTexture("baselamp")));
  const auto slabs = [&](DoorMaterial material, std::initializer_list<Slab> list, float depth, float unit) {
    m.UseMaterial(material);
    for (const Slab& b : list) TiledBox(m, V(b.x0, b.y0, -depth), V(b.x1, b.y1, depth), kUp, unit);
  };
  slabs(kPlate, plates, halfDepth, 8);
  slabs(kHazardRim, hazardRims, halfDepth + 0.1f, 1);
  slabs(kGlowRim, glowRims, halfDepth + 0.1f, 2);
  return m;
}

// Rising from the floor: the whole width below the slit.
MeshBuilder DoorFromFloor() {
  return DoorPiece(0.4f, {{-kDoorSide, kSlitBottom + kEdge, kDoorSide, kDoorBottom}},
                   {{-kDoorSide, kSlitBottom, -kSlitHalfWidth, kSlitBottom + kEdge},
                    {kSlitHalfWidth, kSlitBottom, kDoorSide, kSlitBottom + kEdge}},
                   {{-kSlitHalfWidth, kSlitBottom, kSlitHalfWidth, kSlitBottom + kEdge}});
}

// Coming down from above the trench: a leaf on either side of the slit.
MeshBuilder DoorFromAbove() {
  const float s = kSlitHalfWidth;
  return DoorPiece(0.4f,
                   {{-kDoorSide, kDoorTop, -s - kEdge, kSlitBottom - kEdge},
                    {s + kEdge, kDoorTop, kDoorSide, kSlitBottom - kEdge}},
                   {{-kDoorSide, kSlitBottom - kEdge, -s - kEdge, kSlitBottom},
                    {s + kEdge, kSlitBottom - kEdge, kDoorSide, kSlitBottom}},
                   {{-s - kEdge, kDoorTop, -s, kSlitBottom}, {s, kDoorTop, s + kEdge, kSlitBottom}});
}

// Sliding in from one wall (side −1 the left, +1 the right): beside the slit down to its bottom,
// and under it to the middle, where it meets the other side's piece.
MeshBuilder DoorFromWall(float side) {
  const float s = kSlitHalfWidth;
  const auto slab = [side](float x0, float y0, float x1, float y1) {
    return Slab{std::min(side * x0, side * x1), y0, std::max(side * x0, side * x1), y1};
  };
  return DoorPiece(0.3f,
                   {slab(s + kEdge, kDoorTop, kDoorSide, kSlitBottom + kEdge),
                    slab(kEdge, kSlitBottom + kEdge, kDoorSide, kDoorBottom)},
                   {slab(0, kSlitBottom + kEdge, kEdge, kDoorBottom)},
                   {slab(s, kDoorTop, s + kEdge, kSlitBottom + kEdge), slab(0, kSlitBottom, s, kSlitBottom + kEdge)});
}

// Seen from inside: the hull round the whole base. The game draws it at scale 50, turned half a
// turn about x, with its origin 900 units down the run, and draws the sky (a sphere of radius 500
// round the point 500 down the run) before it. So the hull is a tube along the run that holds the
// camera and the trench, with a shallow dome at the far end, all of it inside the sky: the sky
// shows only where the hull fades out at the end of the run. It ends just behind the camera,
// where the sky narrows again, since the camera never looks back.
MeshBuilder ShellAroundBase() {
  constexpr float kRadius = 6, kDomeBase = -0.4f, kDomeDepth = 1.2f, kBack = -15.6f;
  constexpr int kDomeRings = 8;
  std::vector<LathePoint> outline;
  for (int k = 0; k <= kDomeRings; ++k) {
    const float phi = kPi / 2 * k / kDomeRings;
    const float nh = std::cos(phi) / kDomeDepth, nr = std::sin(phi) / kRadius;
    const float length = std::hypot(nh, nr);
    outline.push_back({kDomeBase + kDomeDepth * std::cos(phi), kRadius * std::sin(phi), -nh / length,
                       -nr / length});
  }
  outline.push_back({kBack, kRadius, 0, -1});
  outline.push_back({kBack, kRadius, 1, 0});
  outline.push_back({kBack, 0, 1, 0});

  MeshBuilder m;
  m.AddMaterial(Matte(Colour::Rgb(0.7f, 0.75f, 0.85f), SceneryTexture("baseshell")));
  // Built round y, then stood along z: the dome at +z, which the game's half turn sends down the run.
  D3DXMATRIX alongZ;
  m.SetTransform(*D3DXMatrixRotationX(&alongZ, kPi / 2));
  InwardLathe(m, outline, 32, 9, 4);
  return m;
}

MeshBuilder WallPiece() {
  MeshBuilder m;
  const BaseMaterials mat = AddBaseMaterials(m);
  m.UseMaterial(mat.wall);
  TiledBox(m, V(-10, -10, -1), V(10, 10, 1), kUp, 5);
  m.UseMaterial(mat.hazard);
  TiledBox(m, V(-10, -10.5f, -1.2f), V(10, -10, 1.2f), kUp, 1);
  return m;
}

}  // namespace

void WriteBaseScenery(const AssetTarget& target) {
  WriteSceneryTexture(target, "basefloor", Floor());
  WriteSceneryTexture(target, "basewall", Wall());
  WriteSceneryTexture(target, "basehazard", Hazard());
  WriteSceneryTexture(target, "baselamp", Lamp());
  WriteSceneryTexture(target, "basedoor", Door());
  WriteSceneryTexture(target, "baseshell", Shell());

  WriteSceneryModel(target, "base.x", CorridorCell());
  WriteSceneryModel(target, "base2.x", StructureCell());
  WriteSceneryModel(target, "basewith.x", TurretHall());
  WriteSceneryModel(target, "baseright.x", FlankedCell(1));
  WriteSceneryModel(target, "baseleft.x", FlankedCell(-1));
  // Closed, each pair shuts the trench but for the slit: up rises from the floor and down comes
  // from above the trench, left and right slide in from the walls one unit further along the run.
  WriteSceneryModel(target, "d_up.x", DoorFromFloor());
  WriteSceneryModel(target, "d_down.x", DoorFromAbove());
  WriteSceneryModel(target, "d_left.x", DoorFromWall(-1));
  WriteSceneryModel(target, "d_right.x", DoorFromWall(1));
  WriteSceneryModel(target, "bb.x", ShellAroundBase());
  WriteSceneryModel(target, "mapkabe.x", WallPiece());
}
