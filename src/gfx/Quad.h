// Quads: four vertices drawn as a triangle fan, the billboards of the 3D scenes (shots, sparks,
// explosions, beams). A quad is built once with its size, colour and texture window and placed
// by the world transform when drawn.
#pragma once

#include <array>

#include "platform/gl/D3DTypes.h"

// x, y, z; the normal, always (0, 0, −1); colour; u, v (FVF 0x152, 36 bytes).
struct QuadVertex {
  float x, y, z;
  float nx, ny, nz;
  D3DCOLOR colour;
  float u, v;
};
static_assert(sizeof(QuadVertex) == 36);

constexpr DWORD kQuadFvf = 0x152;

struct Quad {
  std::array<QuadVertex, 4> vertices;
};

// A square of side 2h centred on the origin in the z = 0 plane; (u, v, du, dv) is the texture
// window, one cell of a sprite sheet.
void BuildQuad(Quad& quad, float h, D3DCOLOR colour, float u, float v, float du, float dv);
// The white quad of half-size 1 showing one cell of a sheet of eight columns: cell c is column
// c mod 8 and row c div 8, each row cellHeight high in texture coordinates.
void BuildSheetCell(Quad& quad, int cell, float cellHeight);
// A 2h·sx by 2h·sy rectangle, its corners wound the other way round.
void BuildScaledQuad(Quad& quad, float h, D3DCOLOR colour, float u, float v, float du, float dv,
                     float sx, float sy);
