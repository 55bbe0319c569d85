/*
 * Writes the craft models once per test process, then loads each generated .x file and checks it
 * against the way the game uses it: textured materials, power-of-two PNG textures, triangle
 * winding against vertex normals, texture coordinates inside [0, 1], overall sizes, nose
 * direction, symmetry and the ships' twin engines. kCraft lists each model with its kind and
 * expected size. Measure and WidthNear reduce a mesh's vertices to the bounds and widths that the
 * tests compare. The last test writes the whole set a second time into another folder and compares
 * every file byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TextPainter.h"
#include "models/Models.h"
#include "platform/xfile/XFile.h"

namespace {

namespace fs = std::filesystem;

// Each test process writes into a folder of its own: ctest runs them side by side.
fs::path WriteCraftInto(const std::string& name) {
  // The process id in the folder name keeps test processes that run side by side apart, and any
  // folder left from an earlier run is removed first.
  const fs::path root = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  TextPainter text;
  WriteCraftModels(AssetTarget{root, text});
  return root;
}

const fs::path& CraftRoot() {
  // A function-local static writes the models only on first use, so every test in the process
  // reads the same folder.
  static const fs::path root = WriteCraftInto("orvante-craft-assets");
  return root;
}

enum class Kind { Ship, Missile, Enemy, Boss, Sphere };

struct CraftCase {
  const char* file;
  Kind kind;
  float size;  // ships and missiles: length along y; the others: reach from the centre
};

// Sizes the game's draws expect: ship and missile lengths, the hit radius of each enemy, the
// bosses' reach and the unit hit sphere.
const CraftCase kCraft[] = {
    {"Jiki.x", Kind::Ship, 3.5f},       {"Jiki2.x", Kind::Ship, 3.5f},
    {"Missile.x", Kind::Missile, 1.5f}, {"BomMissile.x", Kind::Missile, 3.0f},
    {"que.x", Kind::Sphere, 1.0f},      {"vianku.x", Kind::Enemy, 1.5f},
    {"ususu.x", Kind::Enemy, 2.0f},     {"toretto.x", Kind::Enemy, 1.5f},
    {"morun.x", Kind::Enemy, 1.0f},     {"BOSS2.x", Kind::Enemy, 1.5f},
    {"syarin.x", Kind::Enemy, 1.5f},    {"turupeta.x", Kind::Enemy, 1.5f},
    {"gyauru.x", Kind::Enemy, 2.5f},    {"tyu-boss.x", Kind::Boss, 4.25f},
    {"rori.x", Kind::Boss, 5.25f},
};

struct Extent {
  D3DXVECTOR3 low, high;
  float reach = 0;  // farthest vertex from the origin, where the game puts the craft
};

Extent Measure(const XMeshData& mesh) {
  // Both corners start at the first vertex, so the mesh must hold at least one; reach starts at 0
  // and only grows.
  Extent e{mesh.vertices[0].position, mesh.vertices[0].position};
  for (const XVertex& v : mesh.vertices) {
    const D3DXVECTOR3& p = v.position;
    e.low = {std::min(e.low.x, p.x), std::min(e.low.y, p.y), std::min(e.low.z, p.z)};
    e.high = {std::max(e.high.x, p.x), std::max(e.high.y, p.y), std::max(e.high.z, p.z)};
    e.reach = std::max(e.reach, D3DXVec3Length(&p));
  }
  return e;
}

XMeshData Load(const char* file) {
  const auto mesh = LoadXFile((CraftRoot() / "X_File" / file).string());
  // A failed load adds a non-fatal failure and returns an empty mesh, so the caller's own checks
  // still run and report.
  if (!mesh) ADD_FAILURE() << file << " does not load";
  return mesh.value_or(XMeshData{});
}

// Widest |x| among the vertices within `band` of the given y.
float WidthNear(const XMeshData& mesh, float y, float band) {
  // Stays 0 when no vertex falls in the band; a check that needs the nose narrower than half the
  // tail then fails, because nothing is less than 0.
  float width = 0;
  for (const XVertex& v : mesh.vertices) {
    if (std::abs(v.position.y - y) <= band) width = std::max(width, std::abs(v.position.x));
  }
  return width;
}

std::vector<unsigned char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Clearing the lowest set bit leaves zero only when a single bit is set: 64 & 63 is 0, but 96 & 95
// is 64.
bool PowerOfTwo(unsigned n) { return n != 0 && (n & (n - 1)) == 0; }

TEST(CraftAssets, EveryModelLoadsWithTexturedMaterials) {
  for (const CraftCase& c : kCraft) {
    SCOPED_TRACE(c.file);
    const XMeshData mesh = Load(c.file);
    ASSERT_FALSE(mesh.indices.empty());
    // The game paints ships and enemies white before drawing them, so their colours must live in
    // the textures: every material names one that exists.
    ASSERT_GE(mesh.materials.size(), c.kind == Kind::Sphere ? 1u : 3u);
    for (const XMaterial& m : mesh.materials) {
      ASSERT_FALSE(m.textureFilename.empty());
      EXPECT_TRUE(fs::is_regular_file(CraftRoot() / m.textureFilename)) << m.textureFilename;
      // rfind from position 0 can only match at the start, so this checks that the name begins
      // with Texture/.
      EXPECT_EQ(m.textureFilename.rfind("Texture/", 0), 0u) << m.textureFilename;
    }
    for (const XSubset& s : mesh.subsets) EXPECT_GT(s.triangleCount, 0u);
  }
}

TEST(CraftAssets, TexturesArePowersOfTwoSoCoordinatesSurviveThePadding) {
  std::set<std::string> textures;
  for (const CraftCase& c : kCraft) {
    for (const XMaterial& m : Load(c.file).materials) textures.insert(m.textureFilename);
  }
  ASSERT_FALSE(textures.empty());
  for (const std::string& t : textures) {
    SCOPED_TRACE(t);
    const std::vector<unsigned char> png = Bytes(CraftRoot() / t);
    // PNG stores the width and height as big-endian 32-bit words at bytes 16 and 20, after the
    // 8-byte signature and the IHDR chunk's length and type, so the file must be longer than 24
    // bytes.
    ASSERT_GT(png.size(), 24u);
    // Builds one 32-bit word from four bytes, most significant first.
    auto word = [&](std::size_t at) {
      return unsigned(png[at]) << 24 | unsigned(png[at + 1]) << 16 | unsigned(png[at + 2]) << 8 |
             unsigned(png[at + 3]);
    };
    EXPECT_TRUE(PowerOfTwo(word(16))) << "width " << word(16);
    EXPECT_TRUE(PowerOfTwo(word(20))) << "height " << word(20);
  }
}

TEST(CraftAssets, FacesWindClockwiseTowardTheirNormalsWithCoordinatesInTheTexture) {
  for (const CraftCase& c : kCraft) {
    SCOPED_TRACE(c.file);
    const XMeshData mesh = Load(c.file);
    int backwards = 0;
    D3DXVECTOR3 firstBackwards;
    // Steps through one triangle of three indices at a time; a trailing group of fewer than three
    // indices is skipped.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const XVertex& a = mesh.vertices[mesh.indices[t]];
      const XVertex& b = mesh.vertices[mesh.indices[t + 1]];
      const XVertex& d = mesh.vertices[mesh.indices[t + 2]];
      const D3DXVECTOR3 ab = b.position - a.position, ad = d.position - a.position;
      D3DXVECTOR3 face;
      D3DXVec3Cross(&face, &ab, &ad);
      // The cross product of the two edges from the first corner must point to the same side as
      // that corner's normal. A zero or negative dot product counts as backwards, and only the
      // first such corner is kept for the message.
      if (D3DXVec3Dot(&face, &a.normal) <= 0 && backwards++ == 0) firstBackwards = a.position;
    }
    EXPECT_EQ(backwards, 0) << "first at " << firstBackwards.x << ", " << firstBackwards.y << ", "
                            << firstBackwards.z;
    for (const XVertex& v : mesh.vertices) {
      ASSERT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1) << v.u << ", " << v.v;
    }
  }
}

TEST(CraftAssets, SizesMatchHowTheGameDrawsThem) {
  for (const CraftCase& c : kCraft) {
    SCOPED_TRACE(c.file);
    const Extent e = Measure(Load(c.file));
    switch (c.kind) {
      case Kind::Ship:
      case Kind::Missile:
        // The length along y must be within 12% of the size, e.g. 3.5 ± 0.42 for a ship, and must
        // exceed the width and the depth.
        EXPECT_NEAR(e.high.y - e.low.y, c.size, 0.12f * c.size);
        EXPECT_LT(std::max(e.high.x - e.low.x, e.high.z - e.low.z), e.high.y - e.low.y);
        break;
      case Kind::Sphere:
        EXPECT_NEAR(e.reach, 1.0f, 0.01f);
        EXPECT_NEAR(e.low.x, -1.0f, 0.02f);
        EXPECT_NEAR(e.high.z, 1.0f, 0.02f);
        break;
      case Kind::Enemy:
        // The reach may be 15% short of the hit radius or 25% beyond it: for gyauru's 2.5 that
        // means 2.125 to 3.125.
        EXPECT_GE(e.reach, 0.85f * c.size);
        EXPECT_LE(e.reach, 1.25f * c.size);
        break;
      case Kind::Boss:
        // Bosses get a fixed allowance instead of a share: rori's 5.25 accepts a reach from 4.5 to
        // 6.0.
        EXPECT_NEAR(e.reach, c.size, 0.75f);
        break;
    }
  }
}

TEST(CraftAssets, ShipsFlyNoseUpWithTwinEnginesAtTheTail) {
  for (const char* file : {"Jiki.x", "Jiki2.x"}) {
    SCOPED_TRACE(file);
    const XMeshData mesh = Load(file);
    const Extent e = Measure(mesh);
    EXPECT_NEAR(e.low.y, -2.05f, 0.15f);
    EXPECT_GT(e.high.y, 1.3f);
    // A pointed nose at +y, a broad tail with the two engines at −y.
    EXPECT_LT(WidthNear(mesh, e.high.y, 0.3f), 0.5f * WidthNear(mesh, e.low.y, 0.3f));
    int nozzles[2] = {0, 0};
    for (const XVertex& v : mesh.vertices) {
      // Takes tail vertices below y −1.9 whose |x| lies between 0.35 and 0.65. The bool x > 0
      // counts right-hand vertices at index 1 and the rest at index 0, so each side needs at least
      // one.
      if (v.position.y < -1.9f && std::abs(std::abs(v.position.x) - 0.5f) < 0.15f) {
        ++nozzles[v.position.x > 0];
      }
    }
    EXPECT_GT(nozzles[0], 0);
    EXPECT_GT(nozzles[1], 0);
    // The canopy and fins rise toward the camera, at −z.
    EXPECT_GT(-e.low.z, 1.5f * e.high.z);
  }
}

TEST(CraftAssets, MissilesPointAlongPlusY) {
  for (const char* file : {"Missile.x", "BomMissile.x"}) {
    SCOPED_TRACE(file);
    const XMeshData mesh = Load(file);
    const Extent e = Measure(mesh);
    const float length = e.high.y - e.low.y;
    // The band is a tenth of the length, e.g. 0.15 for a missile 1.5 long, so the check scales
    // with each model.
    const float band = 0.1f * length;
    EXPECT_LT(WidthNear(mesh, e.high.y, band), 0.5f * WidthNear(mesh, e.low.y, band));
  }
}

TEST(CraftAssets, EnemiesLeadWithTheirNoseTowardMinusY) {
  for (const CraftCase& c : kCraft) {
    if (c.kind != Kind::Enemy && c.kind != Kind::Boss) continue;
    SCOPED_TRACE(c.file);
    const Extent e = Measure(Load(c.file));
    // The model must reach more than 5% farther toward −y than toward +y: with high.y at 1, low.y
    // must lie below −1.05.
    EXPECT_LT(e.low.y, -1.05f * e.high.y);
    // Mirrored x bounds sum to about zero; the allowance is 5% of the reach.
    EXPECT_LT(std::abs(e.high.x + e.low.x), 0.05f * e.reach) << "not symmetric about x = 0";
  }
}

TEST(CraftAssets, CraftSeenUpsideDownAreBuiltAlikeOnBothFaces) {
  // The last boss rolls over on its x axis and its parts are also spawned upside down.
  for (const char* file : {"rori.x", "turupeta.x"}) {
    SCOPED_TRACE(file);
    const Extent e = Measure(Load(file));
    // The z bounds must mirror each other within 2% of the reach, so the craft looks the same from
    // either face.
    EXPECT_NEAR(e.high.z, -e.low.z, 0.02f * e.reach);
  }
}

TEST(CraftAssets, WritingTwiceGivesTheSameBytes) {
  // The second write goes to a folder of its own, so each file can be compared with its twin under
  // the same relative path.
  const fs::path again = WriteCraftInto("orvante-craft-assets-again");
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(CraftRoot())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path relative = fs::relative(entry.path(), CraftRoot());
    EXPECT_EQ(Bytes(entry.path()), Bytes(again / relative)) << relative;
  }
  // At least one file for each listed model, 15 in all, so an empty walk cannot pass.
  EXPECT_GE(files, std::size(kCraft));
  // Only the second copy is removed; the first folder stays for the rest of the process.
  fs::remove_all(again);
}

}  // namespace
