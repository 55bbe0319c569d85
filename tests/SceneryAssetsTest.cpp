// The scenery models as the game will load them: each through our .x parser, with its materials
// and the textures they name, at the size and facing the drawing code relies on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Generators.h"
#include "TextPainter.h"
#include "models/Models.h"
#include "platform/xfile/XFile.h"

namespace {

namespace fs = std::filesystem;

fs::path GenerateScenery(const std::string& name) {
  const fs::path root = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Texture");
  fs::create_directories(root / "X_File");
  TextPainter text;
  WriteSceneryModels(AssetTarget{root, text});
  return root;
}

// The models the build wrote into the runnable folder: written once, not again for every test.
class SceneryAssets : public ::testing::Test {
 protected:
  static XMeshData Load(const std::string& file) {
    const auto mesh = LoadXFile((Built() / "X_File" / file).string());
    EXPECT_TRUE(mesh) << file;
    return mesh ? *mesh : XMeshData{};
  }
  static fs::path Built() { return ORVANTE_RUN_DIR; }
};

const char* const kSceneryFiles[] = {
    "town1.x",     "town2.x",       "town3.x",      "town4.x",       "town5.x",     "Seanearup.x",
    "Seaneardown.x", "Seanearup2.x", "Seaneardown2.x", "vridge.x",    "base.x",      "base2.x",
    "basewith.x",  "baseright.x",   "baseleft.x",   "scenebase.x",   "suna.x",      "sunabase.x",
    "sunabase2.x", "sunabase3.x",   "d_up.x",       "d_down.x",      "d_left.x",    "d_right.x",
    "bb.x",        "galaxy.x",      "Kiti.x",       "mapkabe.x",     "katapa.x",    "kdaekid.x",
    "city.x",      "back_graund.x", "Sea.x"};

struct Extent {
  D3DXVECTOR3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
};

Extent Measure(const XMeshData& mesh) {
  Extent e;
  for (const XVertex& v : mesh.vertices) {
    e.low = {std::min(e.low.x, v.position.x), std::min(e.low.y, v.position.y), std::min(e.low.z, v.position.z)};
    e.high = {std::max(e.high.x, v.position.x), std::max(e.high.y, v.position.y), std::max(e.high.z, v.position.z)};
  }
  return e;
}

D3DXVECTOR3 FaceNormal(const XMeshData& mesh, std::size_t t) {
  const D3DXVECTOR3& a = mesh.vertices[mesh.indices[t]].position;
  const D3DXVECTOR3& b = mesh.vertices[mesh.indices[t + 1]].position;
  const D3DXVECTOR3& c = mesh.vertices[mesh.indices[t + 2]].position;
  const D3DXVECTOR3 ab = b - a, ac = c - a;
  D3DXVECTOR3 n;
  D3DXVec3Cross(&n, &ab, &ac);
  return n;
}

TEST_F(SceneryAssets, EveryModelLoadsWithMaterialsWhoseTexturesExist) {
  for (const char* file : kSceneryFiles) {
    SCOPED_TRACE(file);
    const XMeshData mesh = Load(file);
    ASSERT_FALSE(mesh.materials.empty());
    EXPECT_FALSE(mesh.indices.empty());
    for (const XMaterial& m : mesh.materials) {
      if (m.textureFilename.empty()) continue;
      EXPECT_TRUE(fs::is_regular_file(Built() / m.textureFilename)) << m.textureFilename;
      // Named relative to the working directory, apart from the texture catalogue's names.
      EXPECT_EQ(m.textureFilename.rfind("Texture/scenery_", 0), 0u) << m.textureFilename;
    }
  }
}

TEST_F(SceneryAssets, EveryTriangleFacesTheWayItsNormalsPoint) {
  for (const char* file : kSceneryFiles) {
    SCOPED_TRACE(file);
    const XMeshData mesh = Load(file);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const D3DXVECTOR3 n = FaceNormal(mesh, t);
      ASSERT_GT(D3DXVec3Dot(&n, &mesh.vertices[mesh.indices[t]].normal), 0.0f) << "triangle " << t / 3;
    }
  }
}

// Tiles the game lays on a 200-unit grid at scale 10 must span exactly 20 × 20 model units: the
// town and interlude tiles across x and y, the base tiles across x and z.
struct TileCase {
  const char* file;
  bool xz;  // the base run's tiles lie across x and z
};

TEST_F(SceneryAssets, TilesSpanTwentyByTwenty) {
  const TileCase cases[] = {
      {"town1.x", false},       {"town2.x", false},        {"town3.x", false},     {"town4.x", false},
      {"town5.x", false},       {"Seanearup.x", false},    {"Seaneardown.x", false}, {"Seanearup2.x", false},
      {"Seaneardown2.x", false}, {"Sea.x", false},         {"city.x", false},      {"scenebase.x", false},
      {"suna.x", false},        {"base.x", true},          {"base2.x", true},      {"basewith.x", true},
      {"baseright.x", true},    {"baseleft.x", true}};
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Extent e = Measure(Load(c.file));
    EXPECT_NEAR(e.low.x, -10, 1e-3);
    EXPECT_NEAR(e.high.x, 10, 1e-3);
    EXPECT_NEAR(c.xz ? e.low.z : e.low.y, -10, 1e-3);
    EXPECT_NEAR(c.xz ? e.high.z : e.high.y, 10, 1e-3);
  }
  // The bridge carries the avenue the whole length of its tile.
  const Extent bridge = Measure(Load("vridge.x"));
  EXPECT_NEAR(bridge.low.y, -10, 1e-3);
  EXPECT_NEAR(bridge.high.y, 10, 1e-3);
}

// Town and interlude tiles stand on the ground plane z 0 and rise toward −z, the scenery camera's
// side; only water lies below the plane, one unit down, where the game draws its sea.
TEST_F(SceneryAssets, GroundTilesRiseTowardMinusZ) {
  for (const char* file : {"town1.x", "town2.x", "town3.x", "town4.x", "town5.x", "Seanearup.x",
                           "Seaneardown.x", "Seanearup2.x", "Seaneardown2.x", "vridge.x", "city.x",
                           "scenebase.x"}) {
    SCOPED_TRACE(file);
    const Extent e = Measure(Load(file));
    EXPECT_LT(e.low.z, -0.5f);
    EXPECT_LE(e.high.z, 1.4f + 1e-3f);
  }
}

TEST_F(SceneryAssets, SeaIsOneFlatPlaneFacingTheCameraWithWholeTextureRepeats) {
  const XMeshData sea = Load("Sea.x");
  float uMin = 1e9f, uMax = -1e9f;
  for (const XVertex& v : sea.vertices) {
    EXPECT_FLOAT_EQ(v.position.z, 0.0f);
    uMin = std::min(uMin, v.u);
    uMax = std::max(uMax, v.u);
  }
  for (std::size_t t = 0; t < sea.indices.size(); t += 3) EXPECT_LT(FaceNormal(sea, t).z, 0.0f);
  // The texture scrolls by whole tiles' worth without a seam only when the plane holds whole repeats.
  EXPECT_FLOAT_EQ(uMax - uMin, std::round(uMax - uMin));
  EXPECT_GE(uMax - uMin, 1.0f);
}

// The shell of the base, the star sphere and the sky are seen from inside: every face must look
// toward the centre, or the game culls them all.
TEST_F(SceneryAssets, ThingsSeenFromInsideFaceInward) {
  for (const char* file : {"bb.x", "galaxy.x", "back_graund.x"}) {
    SCOPED_TRACE(file);
    const XMeshData mesh = Load(file);
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const D3DXVECTOR3 centroid = (mesh.vertices[mesh.indices[t]].position +
                                    mesh.vertices[mesh.indices[t + 1]].position +
                                    mesh.vertices[mesh.indices[t + 2]].position) * (1.0f / 3);
      const D3DXVECTOR3 n = FaceNormal(mesh, t);
      ASSERT_LT(D3DXVec3Dot(&n, &centroid), 0.0f) << "triangle " << t / 3;
    }
  }
}

// The star sphere is drawn at scale 1000; it must stay inside the far plane (2000) and hold the
// distant base at 900.
TEST_F(SceneryAssets, StarSphereFitsItsScene) {
  const Extent galaxy = Measure(Load("galaxy.x"));
  EXPECT_LT(galaxy.high.x * 1000, 2000);
  EXPECT_GT(galaxy.high.x * 1000, 1100);
}

constexpr float kHalfTurn = 3.14159265f;

// One face of a model as the game places it: a corner and the unit normal of its front side.
struct PlacedFace {
  D3DXVECTOR3 corner, normal;
};

PlacedFace PlaceFace(const XMeshData& mesh, std::size_t t, const D3DXMATRIX& world) {
  D3DXVECTOR3 a, b, c, n;
  D3DXVec3TransformCoord(&a, &mesh.vertices[mesh.indices[t]].position, &world);
  D3DXVec3TransformCoord(&b, &mesh.vertices[mesh.indices[t + 1]].position, &world);
  D3DXVec3TransformCoord(&c, &mesh.vertices[mesh.indices[t + 2]].position, &world);
  const D3DXVECTOR3 ab = b - a, ac = c - a;
  D3DXVec3Cross(&n, &ab, &ac);
  D3DXVec3Normalize(&n, &n);
  return {a, n};
}

D3DXMATRIX Placed(float scale, float turnX, const D3DXVECTOR3& at) {
  D3DXMATRIX s, r, t;
  D3DXMatrixScaling(&s, scale, scale, scale);
  D3DXMatrixRotationX(&r, turnX);
  D3DXMatrixTranslation(&t, at.x, at.y, at.z);
  return s * r * t;
}

// The base run draws the sky first and the shell over it, both with depth: the shell must lie
// wholly inside the sky, or the sky hides it, and must hold the scenery camera on its whole path
// and the trench ahead of it, or the camera sees past it.
TEST_F(SceneryAssets, BaseShellLiesInsideTheSkyAndHoldsTheCamera) {
  const D3DXVECTOR3 skyCentre(0, 0, -500);
  const XMeshData sky = Load("back_graund.x");
  const D3DXMATRIX skyWorld = Placed(500, -kHalfTurn / 2, skyCentre);
  float skyInside = 1e9f;  // the nearest any face plane of the sky comes to its centre
  for (std::size_t t = 0; t < sky.indices.size(); t += 3) {
    const PlacedFace face = PlaceFace(sky, t, skyWorld);
    const D3DXVECTOR3 toCentre = face.corner - skyCentre;
    skyInside = std::min(skyInside, std::fabs(D3DXVec3Dot(&toCentre, &face.normal)));
  }
  ASSERT_GT(skyInside, 400.0f);

  const XMeshData shell = Load("bb.x");
  const D3DXMATRIX shellWorld = Placed(50, kHalfTurn, D3DXVECTOR3(0, 0, -900));
  for (const XVertex& v : shell.vertices) {
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &v.position, &shellWorld);
    const D3DXVECTOR3 fromCentre = p - skyCentre;
    ASSERT_LT(D3DXVec3Length(&fromCentre), skyInside) << p.x << ' ' << p.y << ' ' << p.z;
  }

  // The shell is convex, so a point is inside when it lies behind no face.
  const D3DXVECTOR3 held[] = {{0, -90, -160}, {0, 0, -160},     {-100, -80, -160},
                              {100, -80, -160}, {-100, 100, -800}, {100, 100, -800}};
  for (std::size_t t = 0; t < shell.indices.size(); t += 3) {
    const PlacedFace face = PlaceFace(shell, t, shellWorld);
    for (const D3DXVECTOR3& point : held) {
      const D3DXVECTOR3 toPoint = point - face.corner;
      ASSERT_GE(D3DXVec3Dot(&toPoint, &face.normal), 0.0f) << "triangle " << t / 3 << ", point " << point.z;
    }
  }
}

// The base tiles scroll through the scenery camera along the run, so only where a model lies
// across the run (x and y) decides whether it ever meets the camera. The camera keeps to the
// middle of the trench, x 0, from the rim (y −90 at scale 10) down to half way (y 0).
struct Flat {
  float x, y;
};

// An axis-aligned rectangle across the run, in model units.
struct Region {
  float x0, y0, x1, y1;
};

float DistanceToSegment(Flat p, Flat a, Flat b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

float DistanceToRegion(Flat p, const Region& r) {
  const float dx = std::max({r.x0 - p.x, 0.0f, p.x - r.x1});
  const float dy = std::max({r.y0 - p.y, 0.0f, p.y - r.y1});
  return std::hypot(dx, dy);
}

bool InTriangle(Flat p, const Flat (&t)[3]) {
  float sign[3];
  for (int i = 0; i < 3; ++i) {
    const Flat a = t[i], b = t[(i + 1) % 3];
    sign[i] = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  }
  return (sign[0] > 0 && sign[1] > 0 && sign[2] > 0) || (sign[0] < 0 && sign[1] < 0 && sign[2] < 0);
}

// How near any triangle of the model, seen along the run, comes to the region: two convex shapes
// apart are nearest at a corner of one against an edge of the other, and overlap when an edge of
// the one passes through the other.
float Clearance(const XMeshData& mesh, const Region& r) {
  const Flat corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
  float nearest = 1e9f;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    Flat tri[3];
    for (int i = 0; i < 3; ++i) {
      const D3DXVECTOR3& v = mesh.vertices[mesh.indices[t + i]].position;
      tri[i] = {v.x, v.y};
    }
    for (int i = 0; i < 3; ++i) {
      nearest = std::min(nearest, DistanceToRegion(tri[i], r));
      for (const Flat& c : corners) {
        nearest = std::min(nearest, DistanceToSegment(c, tri[i], tri[(i + 1) % 3]));
        if (InTriangle(c, tri)) nearest = 0;
      }
    }
  }
  return nearest;
}

// A door piece slides one way by DoorOffset, 0 to 125 (12.5 model units), so the path it must keep
// clear of is the camera's path drawn back along the slide: a line for the pieces that move across
// it, a band for the side pieces that move along x. The slit leaves 2 units either side of it.
TEST_F(SceneryAssets, DoorPiecesNeverSweepThroughTheSceneryCameraPath) {
  struct DoorCase {
    const char* file;
    Region pathAgainstPiece;
  };
  const DoorCase cases[] = {{"d_up.x", {0, -21.5f, 0, 0}},
                            {"d_down.x", {0, -9, 0, 12.5f}},
                            {"d_left.x", {0, -9, 12.5f, 0}},
                            {"d_right.x", {-12.5f, -9, 0, 0}}};
  for (const DoorCase& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_GE(Clearance(Load(c.file), c.pathAgainstPiece), 1.5f);
  }
}

// And every tile of the trench leaves its middle open along that path: no beam across the open
// side, no machinery nearer than the lamps that hang 3.2 units to either side.
TEST_F(SceneryAssets, TheTrenchLeavesTheSceneryCameraPathOpen) {
  for (const char* file : {"base.x", "base2.x", "basewith.x", "baseright.x", "baseleft.x"}) {
    SCOPED_TRACE(file);
    EXPECT_GE(Clearance(Load(file), {0, -9, 0, 0}), 3.0f);
  }
}

// Rails are repeated every 4 world units at scale 3: a segment 4/3 long meets the next one.
TEST_F(SceneryAssets, RailSegmentsMeetEndToEnd) {
  const Extent rail = Measure(Load("katapa.x"));
  EXPECT_NEAR((rail.high.y - rail.low.y) * 3, 4.0f, 1e-3);
}

// Written again, every file is the build's byte for byte.
TEST(SceneryAssetsOutput, SameBytesOnEveryRun) {
  const fs::path again = GenerateScenery("orvante-scenery-again");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(again)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), again));
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const fs::path built(ORVANTE_RUN_DIR);
  for (const fs::path& file : files) EXPECT_EQ(bytes(again / file), bytes(built / file)) << file;
  fs::remove_all(again);
}

}  // namespace
