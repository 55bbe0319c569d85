// The pieces the town tiles, the coast and the bridge share: the street grid painted on their
// ground, the town's materials, buildings, houses and trees. Tiles lie in the x–y plane (x, y in
// −10 … 10, the run going toward +y) with the ground at z 0 and everything built rising toward −z.
#pragma once

#include <functional>

#include "Canvas.h"
#include "Generators.h"
#include "MeshBuilder.h"

// The streets' surface, on the town tiles and along the coast alike.
extern const Colour kAsphalt;

// Ground pictures map the whole tile: 512 pixels for 20 units, +y at the top.
constexpr int kGroundPixels = 512;
float GroundPixelX(float x);
float GroundPixelY(float y);

// The avenue along y at x 0 and the cross street along x at y 0 that every town tile carries, so
// that streets run on from tile to tile. `fillBlock` paints the four blocks between them.
Canvas StreetGrid(std::uint32_t seed, const std::function<void(Canvas&)>& fillBlocks);
// Paving with a little noise, painted over a rectangle given in tile units.
void PaintArea(Canvas& c, float x0, float y0, float x1, float y1, Colour colour, std::uint32_t seed);

struct TownMaterials {
  int ground, facadeWhite, facadeGlass, facadeCream, facadeRose, roofFlat, roofTiles, roofBlue,
      foliage, trunk;
};
// Adds the town's materials, the ground first, textured with `groundTexture`.
TownMaterials AddTownMaterials(MeshBuilder& m, const std::string& groundTexture);
// Writes the pictures the town materials name (the ground pictures excepted).
void WriteTownPictures(const AssetTarget& target);

// A flat-roofed building on x0…x1, y0…y1 rising to −height; one window bay per unit.
void Building(MeshBuilder& m, int facade, int roof, float x0, float y0, float x1, float y1,
              float height);
// A house with a gable roof whose ridge runs along x (alongX) or y.
void House(MeshBuilder& m, int facade, int roof, float x0, float y0, float x1, float y1,
           float height, bool alongX);
void Tree(MeshBuilder& m, const TownMaterials& mat, float x, float y, float size);

// town1.x … town5.x and their ground pictures.
void WriteTownTiles(const AssetTarget& target);
// The sea plane, the four coast tiles, the bridge and the far city, with their pictures.
void WriteWaterfront(const AssetTarget& target);
