// What the scenery families share: where their files go, the materials they use and the few
// shapes that several of them are built from.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Generators.h"
#include "MeshBuilder.h"

// Each family writes its models into X_File/ and the textures they name into Texture/.
void WriteBaseScenery(const AssetTarget& target);
void WriteTownScenery(const AssetTarget& target);
void WriteInterludeScenery(const AssetTarget& target);
void WriteHangarScenery(const AssetTarget& target);
void WriteBackdropScenery(const AssetTarget& target);

// "Texture/scenery_<name>.png": the name a material carries, relative to the game's working
// directory, and kept apart from the texture catalogue's names by its prefix.
std::string SceneryTexture(const std::string& name);
void WriteSceneryTexture(const AssetTarget& target, const std::string& name, const Canvas& picture);
void WriteSceneryModel(const AssetTarget& target, const std::string& file, const MeshBuilder& model);

// A lit surface: the colour comes from the material (times the texture, if any).
MaterialSpec Matte(const Colour& diffuse, const std::string& texture = {});
// A surface in daylight that comes straight down: part of its colour lit, part glowing, so that
// walls facing sideways still show their colour instead of going black.
MaterialSpec Daylit(const Colour& colour, const std::string& texture = {});
// For models the game draws with lighting off, where only the texture gives colour: full
// emission makes the lit gallery show them as the game does.
MaterialSpec SelfLit(const std::string& texture);

// A flat rectangle facing along `normal`, `up` giving the direction of the texture's top row;
// the texture repeats uRepeat × vRepeat times across it.
void Face(MeshBuilder& model, const D3DXVECTOR3& centre, const D3DXVECTOR3& normal,
          const D3DXVECTOR3& up, float halfWidth, float halfHeight, float uRepeat, float vRepeat);
// A box whose faces repeat their texture once every `unit` model units; side faces (±x, ±z when
// `up` is −y; ±x, ±y when `up` is −z) keep the texture's top toward `up`. Faces named in `skip`
// ("+x", "-y" ...) are left out where they would never be seen.
void TiledBox(MeshBuilder& model, const D3DXVECTOR3& low, const D3DXVECTOR3& high,
              const D3DXVECTOR3& up, float unit, const std::string& skip = {});
// A point of a lathe's outline: height along the y axis, distance from it, and the normal there
// (axial and radial parts) pointing into the hollow.
struct LathePoint {
  float h, r, nh, nr;
};
// The outline turned round the y axis, its faces looking inward, for things seen from inside.
// The outline runs from the +y end to the −y end; u runs uRepeat times round from +z, v along
// the outline once every vUnit. Coinciding points make a crease: the empty band between them is
// left out, and so are the triangles that would shrink to the axis at the outline's ends.
void InwardLathe(MeshBuilder& model, const std::vector<LathePoint>& outline, int slices,
                 float uRepeat, float vUnit);
// A sphere whose faces look inward, for skies seen from inside: u runs once round the equator
// starting from +z, v from the +y pole (0) to the −y pole (1).
void InwardSphere(MeshBuilder& model, float radius, int slices, int stacks);

// A quad or triangle wound to face the side `outward` points to, whatever order its corners come
// in; for slopes such as roofs and beaches. uv as FlatQuad gives them.
void QuadFacing(MeshBuilder& model, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                const D3DXVECTOR3& d, const D3DXVECTOR3& outward, float uRepeat = 1, float vRepeat = 1);
void TriangleFacing(MeshBuilder& model, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                    const D3DXVECTOR3& c, const D3DXVECTOR3& outward);
// A flat patch of ground, x0…x1 by y0…y1 at height z, facing −z with the texture's top toward +y.
void Ground(MeshBuilder& model, float x0, float y0, float x1, float y1, float z, float uRepeat = 1,
            float vRepeat = 1);
