/*
 * Shared pieces of the town tiles: the mapping from tile units to ground-texture pixels,
 * noise-tinted area painting, the street grid, facade and roof pictures, the town materials, and
 * building, house and tree geometry. StreetGrid paints kerb colour over the whole tile, lets the
 * caller fill the blocks, then lays streets and markings on top. Building, House and Tree take
 * material indices, so AddTownMaterials must run first on the same MeshBuilder.
 */
#include "models/SceneryTownKit.h"

#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "Noise.h"
#include "models/SceneryKit.h"

const Colour kAsphalt = Colour::Hex(0x45484f);

namespace {

using V = D3DXVECTOR3;
constexpr float kPixelsPerUnit = kGroundPixels / 20.0f;

const Colour kKerb = Colour::Hex(0xd7d0c2);
const Colour kMarking = Colour::Hex(0xf4f1e6);

// One bay of a facade: a wall with a window, the window's frame and sill.
Canvas Facade(Colour wall, Colour glass, bool shutters, std::uint32_t seed) {
  // One window per picture; TiledBox repeats it once per unit, so each unit of wall shows one
  // window: frame at 14…50, glass at 17…47, a mullion at 31…33 and the sill at 52…56.
  Canvas c(64, 64);
  c.Paint([&](int x, int y) {
    const float n = FractalNoise(x / 16.0f, y / 16.0f, 3, seed, 4);
    return wall.Scaled(0.92f + 0.12f * n).WithAlpha(1);
  });
  c.FillRect(14, 14, 50, 52, wall.Scaled(0.7f));
  c.VerticalGradient(17, 17, 47, 49, Mix(glass, Colour::Rgb(1, 1, 1), 0.45f), glass.Scaled(0.7f));
  c.FillRect(31, 17, 33, 49, wall.Scaled(0.8f));
  c.FillRect(12, 52, 52, 56, wall.Scaled(1.1f));
  if (shutters) {
    c.FillRect(5, 15, 13, 51, Colour::Hex(0x2f7fb8));
    c.FillRect(51, 15, 59, 51, Colour::Hex(0x2f7fb8));
  }
  return c;
}

Canvas GlassFacade() {
  Canvas c(64, 64);
  c.Paint([](int x, int y) {
    // sky is 1 on the top row and falls toward 0; right of x = 40 its weight drops to 0.6, so the
    // top row mixes 0.75 on the left and 0.55 on the right.
    const float sky = 1.0f - y / 64.0f;
    return Mix(Colour::Hex(0x1d4f74), Colour::Hex(0x8fd0ee), 0.25f + 0.5f * sky * (x < 40 ? 1.0f : 0.6f));
  });
  c.FillRect(0, 0, 64, 5, Colour::Hex(0xd9dde2));
  c.FillRect(0, 0, 3, 64, Colour::Hex(0xb9c0c8));
  c.FillRect(61, 0, 64, 64, Colour::Hex(0xb9c0c8));
  return c;
}

Canvas FlatRoof() {
  Canvas c(128, 128);
  c.Paint([](int x, int y) {
    const float n = FractalNoise(x / 8.0f, y / 8.0f, 3, 71, 16);
    return Colour::Hex(0xb8b4ab).Scaled(0.85f + 0.25f * n).WithAlpha(1);
  });
  c.FillRect(0, 0, 128, 5, Colour::Hex(0xe2ded6));
  c.FillRect(0, 123, 128, 128, Colour::Hex(0x8c8880));
  c.FillRect(0, 0, 5, 128, Colour::Hex(0xe2ded6));
  c.FillRect(123, 0, 128, 128, Colour::Hex(0x8c8880));
  c.FillRect(30, 40, 58, 70, Colour::Hex(0x9aa3ab));
  c.FillRect(34, 44, 54, 66, Colour::Hex(0x6d757d));
  return c;
}

// Rows of clay tiles, the rows running along u.
Canvas RoofTiles() {
  Canvas c(128, 128);
  c.Paint([](int x, int y) {
    // Rows are 16 pixels tall, shaded from 0.75 up to about 1.08; odd rows shift by 8 pixels, so
    // at y = 20 (row 1) x = 0 has col 0.5. The first 0.08 of each tile is darkened as a joint, and
    // n is constant over each tile.
    const float row = std::fmod(float(y), 16.0f) / 16.0f;
    const float col = std::fmod(x + ((y / 16) % 2) * 8.0f, 16.0f) / 16.0f;
    const float n = ValueNoise(float((x + (y / 16 % 2) * 8) / 16), float(y / 16), 73);
    float shade = 0.75f + 0.35f * row;
    if (col < 0.08f) shade *= 0.75f;
    return Colour::Hex(0xc4583a).Scaled(shade * (0.9f + 0.2f * n)).WithAlpha(1);
  });
  return c;
}

Canvas MetalRoof() {
  Canvas c(128, 128);
  c.Paint([](int x, int) {
    const float rib = std::fmod(float(x), 16.0f) < 3 ? 1.25f : 1.0f;
    return Colour::Hex(0x3f79b0).Scaled(rib).WithAlpha(1);
  });
  return c;
}

}  // namespace

// x = −10 maps to column 0 and 10 to kGroundPixels; rows are flipped so y = 10 is the top row,
// matching Ground's texture top toward +y.
float GroundPixelX(float x) { return (x + 10) * kPixelsPerUnit; }
float GroundPixelY(float y) { return (10 - y) * kPixelsPerUnit; }

void PaintArea(Canvas& c, float x0, float y0, float x1, float y1, Colour colour, std::uint32_t seed) {
  // Corners may come in any order; min and max sort them, the larger y giving the top row. Pixels
  // run from the truncated start up to, but not including, the truncated end.
  const int px0 = int(GroundPixelX(std::min(x0, x1))), px1 = int(GroundPixelX(std::max(x0, x1)));
  const int py0 = int(GroundPixelY(std::max(y0, y1))), py1 = int(GroundPixelY(std::min(y0, y1)));
  for (int y = py0; y < py1; ++y) {
    for (int x = px0; x < px1; ++x) {
      // Noise is sampled at the absolute pixel, so areas painted with one seed join without a
      // seam.
      const float n = FractalNoise(x / 24.0f, y / 24.0f, 3, seed, 0);
      c.Set(x, y, colour.Scaled(0.9f + 0.18f * n).WithAlpha(1));
    }
  }
}

Canvas StreetGrid(std::uint32_t seed, const std::function<void(Canvas&)>& fillBlocks) {
  Canvas c(kGroundPixels, kGroundPixels);
  PaintArea(c, -10, -10, 10, 10, kKerb, seed);
  fillBlocks(c);
  // Streets are painted after fillBlocks, so they win wherever it spills over.
  PaintArea(c, -1.5f, -10, 1.5f, 10, kAsphalt, seed + 1);
  PaintArea(c, -10, -1.2f, 10, 1.2f, kAsphalt, seed + 2);
  // Lane markings: a dashed line down each street, zebra crossings at the junction.
  for (float y = -9.5f; y < 10; y += 2) {
    // Dashes start at −9.5 every 2 units, each 0.8 long; |y| > 2.2 drops those at −1.5 and 0.5 in
    // the junction, and the dash at 2.5 clears the crossing's edge at 2.25.
    if (std::abs(y) > 2.2f) c.FillRect(GroundPixelX(-0.06f), GroundPixelY(y + 0.8f), GroundPixelX(0.06f), GroundPixelY(y), kMarking);
  }
  for (float x = -9.5f; x < 10; x += 2) {
    // The wider threshold also drops x = 2.5, whose dash would start inside the crossing band
    // 1.85…2.55.
    if (std::abs(x) > 2.6f) c.FillRect(GroundPixelX(x), GroundPixelY(0.06f), GroundPixelX(x + 0.8f), GroundPixelY(-0.06f), kMarking);
  }
  // t takes −1.3, −0.9, … 1.1: seven stripes 0.2 wide per crossing, each 0.7 deep, centred at ±1.9
  // and ±2.2.
  for (float t = -1.3f; t < 1.3f; t += 0.4f) {
    for (float side : {-1.0f, 1.0f}) {
      c.FillRect(GroundPixelX(t), GroundPixelY(side * 1.9f + 0.35f), GroundPixelX(t + 0.2f), GroundPixelY(side * 1.9f - 0.35f), kMarking);
      c.FillRect(GroundPixelX(side * 2.2f - 0.35f), GroundPixelY(t + 0.2f), GroundPixelX(side * 2.2f + 0.35f), GroundPixelY(t), kMarking);
    }
  }
  return c;
}

// The game lights the town with one light from straight above and no ambient, so its walls are
// daylit: they keep their facades at about half light while roofs and streets stay fully lit.
TownMaterials AddTownMaterials(MeshBuilder& m, const std::string& groundTexture) {
  const Colour white = Colour::Rgb(1, 1, 1);
  TownMaterials t{};
  t.ground = m.AddMaterial(Daylit(white, groundTexture));
  t.facadeWhite = m.AddMaterial(Daylit(white, SceneryTexture("facadewhite")));
  t.facadeGlass = m.AddMaterial(Daylit(white, SceneryTexture("facadeglass")));
  t.facadeCream = m.AddMaterial(Daylit(white, SceneryTexture("facadecream")));
  t.facadeRose = m.AddMaterial(Daylit(white, SceneryTexture("facaderose")));
  t.roofFlat = m.AddMaterial(Daylit(white, SceneryTexture("roofflat")));
  t.roofTiles = m.AddMaterial(Daylit(white, SceneryTexture("rooftiles")));
  t.roofBlue = m.AddMaterial(Daylit(white, SceneryTexture("roofblue")));
  t.foliage = m.AddMaterial(Daylit(Colour::Hex(0x4f9a3a)));
  t.trunk = m.AddMaterial(Daylit(Colour::Hex(0x6b4a2f)));
  return t;
}

void WriteTownPictures(const AssetTarget& target) {
  WriteSceneryTexture(target, "facadewhite", Facade(Colour::Hex(0xf2efe8), Colour::Hex(0x3d6f9a), true, 61));
  WriteSceneryTexture(target, "facadecream", Facade(Colour::Hex(0xeedcb3), Colour::Hex(0x35506a), false, 62));
  WriteSceneryTexture(target, "facaderose", Facade(Colour::Hex(0xe9a990), Colour::Hex(0x304a63), false, 63));
  WriteSceneryTexture(target, "facadeglass", GlassFacade());
  WriteSceneryTexture(target, "roofflat", FlatRoof());
  WriteSceneryTexture(target, "rooftiles", RoofTiles());
  WriteSceneryTexture(target, "roofblue", MetalRoof());
}

void Building(MeshBuilder& m, int facade, int roof, float x0, float y0, float x1, float y1,
              float height) {
  m.UseMaterial(facade);
  // Walls run from z 0 up to −height; skipping "-z+z" leaves out the box's top and bottom, and the
  // roof is laid as its own patch.
  TiledBox(m, V(x0, y0, -height), V(x1, y1, 0), V(0, 0, -1), 1, "-z+z");
  m.UseMaterial(roof);
  Ground(m, x0, y0, x1, y1, -height, 1, 1);
}

void House(MeshBuilder& m, int facade, int roof, float x0, float y0, float x1, float y1,
           float height, bool alongX) {
  m.UseMaterial(facade);
  TiledBox(m, V(x0, y0, -height), V(x1, y1, 0), V(0, 0, -1), 1, "-z+z");
  m.UseMaterial(roof);
  const float overhang = 0.15f;
  const float a0 = (alongX ? x0 : y0) - overhang, a1 = (alongX ? x1 : y1) + overhang;
  const float b0 = (alongX ? y0 : x0) - overhang, b1 = (alongX ? y1 : x1) + overhang;
  // a runs along the ridge and b across, both widened by the overhang; the ridge rises 0.45 of the
  // roof's width, so walls 2 wide make b span 2.3 and lift the ridge 1.035 above the eaves.
  const float mid = (b0 + b1) / 2, ridge = -height - 0.45f * (b1 - b0);
  // p(along, across, z) in the house's own axes.
  auto p = [&](float a, float b, float z) { return alongX ? V(a, b, z) : V(b, a, z); };
  auto dir = [&](float a, float b, float z) { return alongX ? V(a, b, z) : V(b, a, z); };
  // Each slope faces out and up, (0,∓1,−1) in house axes, and QuadFacing fixes the winding.
  QuadFacing(m, p(a0, b0, -height), p(a1, b0, -height), p(a1, mid, ridge), p(a0, mid, ridge), dir(0, -1, -1), 2, 1);
  QuadFacing(m, p(a0, b1, -height), p(a1, b1, -height), p(a1, mid, ridge), p(a0, mid, ridge), dir(0, 1, -1), 2, 1);
  m.UseMaterial(facade);
  // Gables are inset by the overhang so they stand on the end walls, reaching the full ridge.
  TriangleFacing(m, p(a0 + overhang, b0 + overhang, -height), p(a0 + overhang, b1 - overhang, -height), p(a0 + overhang, mid, ridge), dir(-1, 0, 0));
  TriangleFacing(m, p(a1 - overhang, b0 + overhang, -height), p(a1 - overhang, b1 - overhang, -height), p(a1 - overhang, mid, ridge), dir(1, 0, 0));
}

void Tree(MeshBuilder& m, const TownMaterials& mat, float x, float y, float size) {
  m.UseMaterial(mat.trunk);
  m.Tube(V(x, y, 0), V(x, y, -size), 0.12f * size, 0.08f * size, 5, false, false);
  m.UseMaterial(mat.foliage);
  // The crown spans −0.7 to −2.1 times size, so the trunk's top at −size is hidden inside it.
  m.Sphere(V(x, y, -size * 1.4f), size * 0.7f, 8, 5);
}
