// The five town tiles, each a crossroads with four blocks of its own kind: downtown towers,
// houses with gardens, a park, apartment blocks and a market of halls. Their streets meet those of
// every neighbour, so any mix of them reads as one town.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "models/SceneryKit.h"
#include "models/SceneryTownKit.h"

namespace {

const Colour kPaving = Colour::Hex(0xd9cfbd);
const Colour kGrass = Colour::Hex(0x6fae4a);
const Colour kLot = Colour::Hex(0x8f9196);

// One block of a tile: the quarter with signs (sx, sy), between the streets and the tile's edge.
struct Block {
  // sx and sy are ±1; X and Y mirror an outward distance into the quarter, so one set of
  // along-values serves all four. The inner corner sits at x 2.2, y 1.9, past the asphalt at ±1.5
  // and ±1.2.
  float sx, sy;
  // From the block's inner corner at the crossroads outward, in tile units.
  float X(float along) const { return sx * (2.2f + along); }
  float Y(float along) const { return sy * (1.9f + along); }
};
// Indices 0 and 2 are diagonally opposite quarters, as are 1 and 3; Park and ParkGround split on k
// % 2.
constexpr Block kBlocks[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
// X(7.6) is 9.8 and Y(7.6) is 9.5, just inside the tile's edge at 10.
constexpr float kBlockSpan = 7.6f;

void PaintBlocks(Canvas& c, Colour colour, std::uint32_t seed) {
  for (const Block& b : kBlocks) PaintArea(c, b.X(0), b.Y(0), b.sx * 10, b.sy * 10, colour, seed);
}

// A footprint inside a block: from a0 to a1 across x and b0 to b1 across y, measured outward.
void BlockBuilding(MeshBuilder& m, const Block& b, int facade, int roof, float a0, float b0,
                   float a1, float b1, float height) {
  // In a negative quarter X(a0) exceeds X(a1): sx = −1, a0 = 0.3, a1 = 3.8 give −2.5 and −6.0, so
  // min and max reorder them into Building's low and high corners.
  Building(m, facade, roof, std::min(b.X(a0), b.X(a1)), std::min(b.Y(b0), b.Y(b1)),
           std::max(b.X(a0), b.X(a1)), std::max(b.Y(b0), b.Y(b1)), height);
}

MeshBuilder Downtown() {
  MeshBuilder m;
  const TownMaterials t = AddTownMaterials(m, SceneryTexture("town1ground"));
  m.UseMaterial(t.ground);
  Ground(m, -10, -10, 10, 10, 0);
  // Heights come from one fixed-seed sequence in call order, so the output repeats exactly, but
  // adding or moving any draw changes every later building.
  Rng rng(101);
  const int facades[] = {t.facadeGlass, t.facadeWhite, t.facadeGlass, t.facadeCream};
  int i = 0;
  for (const Block& b : kBlocks) {
    // In quarter (1,1) this tower covers x 2.5…6.0 and y 2.2…5.5.
    BlockBuilding(m, b, facades[i % 4], t.roofFlat, 0.3f, 0.3f, 3.8f, 3.6f, rng.Range(3.5f, 5.5f));
    BlockBuilding(m, b, facades[(i + 1) % 4], t.roofFlat, 4.4f, 0.3f, 7.4f, 3.4f, rng.Range(2.0f, 3.5f));
    BlockBuilding(m, b, facades[(i + 2) % 4], t.roofFlat, 0.3f, 4.2f, 3.2f, 7.4f, rng.Range(2.0f, 4.0f));
    BlockBuilding(m, b, t.facadeCream, t.roofFlat, 3.8f, 4.2f, 7.4f, 7.4f, rng.Range(1.2f, 2.2f));
    ++i;
  }
  return m;
}

MeshBuilder Houses() {
  MeshBuilder m;
  const TownMaterials t = AddTownMaterials(m, SceneryTexture("town2ground"));
  m.UseMaterial(t.ground);
  Ground(m, -10, -10, 10, 10, 0);
  Rng rng(202);
  const int facades[] = {t.facadeWhite, t.facadeCream, t.facadeRose, t.facadeWhite};
  for (const Block& b : kBlocks) {
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 2; ++col) {
        // Cells start 3.8 apart. The tree goes past the house's far corner, clamped to 6.9 to stay
        // in the block: col 1 with w = 2.4 gives 4.3 + 2.4 + 0.6 = 7.3, clamped to 6.9.
        const float a0 = 0.5f + col * 3.8f, b0 = 0.5f + row * 3.8f;
        const float w = rng.Range(2.0f, 2.6f), d = rng.Range(1.8f, 2.4f);
        const float x0 = std::min(b.X(a0), b.X(a0 + w)), x1 = std::max(b.X(a0), b.X(a0 + w));
        const float y0 = std::min(b.Y(b0), b.Y(b0 + d)), y1 = std::max(b.Y(b0), b.Y(b0 + d));
        House(m, facades[rng.Int(0, 3)], t.roofTiles, x0, y0, x1, y1, rng.Range(0.8f, 1.2f), rng.Int(0, 1) == 0);
        Tree(m, t, b.X(std::min(a0 + w + 0.6f, 6.9f)), b.Y(std::min(b0 + d + 0.5f, 6.9f)), rng.Range(0.6f, 0.85f));
      }
    }
  }
  return m;
}

MeshBuilder Park() {
  MeshBuilder m;
  const TownMaterials t = AddTownMaterials(m, SceneryTexture("town3ground"));
  m.UseMaterial(t.ground);
  Ground(m, -10, -10, 10, 10, 0);
  Rng rng(303);
  for (int k = 0; k < 4; ++k) {
    const Block& b = kBlocks[k];
    // Quarters 0 and 2 are parkland with a fountain at 3.8, 3.8; the other two hold buildings.
    if (k % 2 == 0) {
      for (int n = 0; n < 9; ++n) {
        const float a = rng.Range(0.6f, kBlockSpan - 0.6f), c = rng.Range(0.6f, kBlockSpan - 0.6f);
        // Trees inside a 1.4 square round the fountain's centre are dropped to clear the basin of
        // radius 1.0, so a quarter gets at most nine.
        if (std::abs(a - 3.8f) < 1.4f && std::abs(c - 3.8f) < 1.4f) continue;  // the fountain
        Tree(m, t, b.X(a), b.Y(c), rng.Range(0.7f, 1.0f));
      }
      m.UseMaterial(t.roofFlat);
      m.Tube(D3DXVECTOR3(b.X(3.8f), b.Y(3.8f), 0), D3DXVECTOR3(b.X(3.8f), b.Y(3.8f), -0.25f), 1.0f, 1.0f, 16, false, true);
      m.UseMaterial(t.facadeWhite);
      m.Tube(D3DXVECTOR3(b.X(3.8f), b.Y(3.8f), -0.25f), D3DXVECTOR3(b.X(3.8f), b.Y(3.8f), -0.9f), 0.2f, 0.05f, 8, false, false);
    } else {
      BlockBuilding(m, b, t.facadeCream, t.roofFlat, 0.3f, 0.3f, 7.4f, 2.6f, rng.Range(1.5f, 2.2f));
      BlockBuilding(m, b, t.facadeRose, t.roofFlat, 0.3f, 3.2f, 3.4f, 7.4f, rng.Range(1.8f, 2.6f));
      Tree(m, t, b.X(5.5f), b.Y(5.3f), 0.9f);
    }
  }
  return m;
}

MeshBuilder Apartments() {
  MeshBuilder m;
  const TownMaterials t = AddTownMaterials(m, SceneryTexture("town4ground"));
  m.UseMaterial(t.ground);
  Ground(m, -10, -10, 10, 10, 0);
  Rng rng(404);
  const int facades[] = {t.facadeCream, t.facadeRose, t.facadeWhite};
  int i = 0;
  for (const Block& b : kBlocks) {
    // A ring of blocks round a courtyard with a tree in it.
    BlockBuilding(m, b, facades[i % 3], t.roofFlat, 0.3f, 0.3f, 7.4f, 2.2f, rng.Range(1.8f, 2.8f));
    BlockBuilding(m, b, facades[(i + 1) % 3], t.roofFlat, 0.3f, 2.2f, 2.2f, 7.4f, rng.Range(1.5f, 2.5f));
    BlockBuilding(m, b, facades[(i + 2) % 3], t.roofFlat, 5.4f, 2.2f, 7.4f, 7.4f, rng.Range(2.0f, 3.2f));
    // The three blocks form a U: a strip by one street, a column by the other and one at a
    // 5.4…7.4. The courtyard spans a 2.2…5.4 by b 2.2…7.4, and this tree stands at its centre.
    Tree(m, t, b.X(3.8f), b.Y(4.8f), 0.8f);
    ++i;
  }
  return m;
}

MeshBuilder Market() {
  MeshBuilder m;
  const TownMaterials t = AddTownMaterials(m, SceneryTexture("town5ground"));
  m.UseMaterial(t.ground);
  Ground(m, -10, -10, 10, 10, 0);
  Rng rng(505);
  for (const Block& b : kBlocks) {
    BlockBuilding(m, b, t.facadeWhite, t.roofBlue, 0.4f, 0.4f, 7.2f, 2.8f, rng.Range(1.0f, 1.4f));
    BlockBuilding(m, b, t.facadeCream, t.roofBlue, 4.4f, 3.6f, 7.2f, 7.2f, rng.Range(0.9f, 1.3f));
    // A small gabled house at a 0.6…2.4, b 5.2…7.0, beside the second hall.
    House(m, t.facadeRose, t.roofTiles, std::min(b.X(0.6f), b.X(2.4f)), std::min(b.Y(5.2f), b.Y(7.0f)),
          std::max(b.X(0.6f), b.X(2.4f)), std::max(b.Y(5.2f), b.Y(7.0f)), 0.8f, true);
  }
  return m;
}

Canvas DowntownGround() {
  return StreetGrid(110, [](Canvas& c) { PaintBlocks(c, kPaving, 111); });
}

Canvas HousesGround() {
  return StreetGrid(120, [](Canvas& c) { PaintBlocks(c, kGrass, 121); });
}

Canvas ParkGround() {
  return StreetGrid(130, [](Canvas& c) {
    for (int k = 0; k < 4; ++k) {
      const Block& b = kBlocks[k];
      PaintArea(c, b.X(0), b.Y(0), b.sx * 10, b.sy * 10, k % 2 == 0 ? kGrass : kPaving, 131 + k);
      if (k % 2 != 0) continue;
      // Gravel paths crossing at the fountain.
      PaintArea(c, b.X(3.4f), b.Y(0), b.X(4.2f), b.sy * 10, Colour::Hex(0xd8c9a0), 135);
      PaintArea(c, b.X(0), b.Y(3.4f), b.sx * 10, b.Y(4.2f), Colour::Hex(0xd8c9a0), 136);
      // Radii are tile units times pixels per unit: a gravel ring out to 1.3 round water of 0.9,
      // under the model's basin of radius 1.0.
      c.FillCircle(GroundPixelX(b.X(3.8f)), GroundPixelY(b.Y(3.8f)), 1.3f * kGroundPixels / 20, Colour::Hex(0xd8c9a0));
      c.FillCircle(GroundPixelX(b.X(3.8f)), GroundPixelY(b.Y(3.8f)), 0.9f * kGroundPixels / 20, Colour::Hex(0x4aa3d8));
    }
  });
}

Canvas ApartmentsGround() {
  return StreetGrid(140, [](Canvas& c) {
    PaintBlocks(c, kPaving, 141);
    // Grass in the apartments' courtyard, inset 0.2 from the walls at 2.2 and 5.4.
    for (const Block& b : kBlocks) PaintArea(c, b.X(2.4f), b.Y(2.4f), b.X(5.2f), b.Y(7.2f), kGrass, 142);
  });
}

Canvas MarketGround() {
  return StreetGrid(150, [](Canvas& c) {
    PaintBlocks(c, kLot, 151);
    for (const Block& b : kBlocks) {
      // Five lines, at a = 0.6, 1.4, 2.2, 3.0 and 3.8, each 0.05 wide. Pixel rows grow as y falls,
      // so the larger y gives the top edge.
      for (float a = 0.6f; a < 4.0f; a += 0.8f) {
        c.FillRect(GroundPixelX(std::min(b.X(a), b.X(a + 0.05f))), GroundPixelY(std::max(b.Y(3.4f), b.Y(4.8f))),
                   GroundPixelX(std::max(b.X(a), b.X(a + 0.05f))), GroundPixelY(std::min(b.Y(3.4f), b.Y(4.8f))),
                   Colour::Hex(0xf0f0f0));
      }
    }
  });
}

}  // namespace

// Each tile's ground texture name matches the one its model passes to AddTownMaterials; the facade
// and roof textures the models also name come from WriteTownPictures.
void WriteTownTiles(const AssetTarget& target) {
  WriteSceneryTexture(target, "town1ground", DowntownGround());
  WriteSceneryTexture(target, "town2ground", HousesGround());
  WriteSceneryTexture(target, "town3ground", ParkGround());
  WriteSceneryTexture(target, "town4ground", ApartmentsGround());
  WriteSceneryTexture(target, "town5ground", MarketGround());
  WriteSceneryModel(target, "town1.x", Downtown());
  WriteSceneryModel(target, "town2.x", Houses());
  WriteSceneryModel(target, "town3.x", Park());
  WriteSceneryModel(target, "town4.x", Apartments());
  WriteSceneryModel(target, "town5.x", Market());
}
