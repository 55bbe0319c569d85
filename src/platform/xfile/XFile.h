// Our loader of DirectX text .x models, standing in for D3DXLoadMeshFromXA on the CPU side: it
// turns a file into vertices, triangles grouped by material, and the materials, ready for the
// graphics device to upload.
//
// Frames are flattened: every Mesh, at the top level or inside nested frames, is carried through
// its frames' transforms (innermost first) and merged into one mesh, each Mesh appending its own
// materials. A Mesh without a material list gets one default material, a mid grey, because D3DX
// hands back one default material for such meshes and the game only draws meshes that came with
// materials.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/D3DTypes.h"
#include "platform/math/D3DXMath.h"

struct XVertex {
  D3DXVECTOR3 position;
  // Unit length, or zero when the file gives the mesh no normals.
  D3DXVECTOR3 normal;
  float u = 0.0f;
  float v = 0.0f;
};

struct XMaterial {
  // Diffuse, Power, Specular and Emissive from the file; Ambient stays zero, as D3DX leaves it.
  D3DMATERIAL9 material{};
  // Exactly as written in the file, empty when the material names none.
  std::string textureFilename;
};

// The triangles of one material: triangles firstTriangle … firstTriangle + triangleCount − 1.
struct XSubset {
  std::uint32_t firstTriangle = 0;
  std::uint32_t triangleCount = 0;
};

struct XMeshData {
  std::vector<XVertex> vertices;
  // Three vertex indices a triangle, triangles grouped by material in material order, and within a
  // material in the order the file lists their faces.
  std::vector<std::uint32_t> indices;
  std::vector<std::uint32_t> triangleMaterials;  // the material of each triangle
  std::vector<XSubset> subsets;                  // one per material, possibly empty
  std::vector<XMaterial> materials;
};

// Nothing, with why, when the text is not a well-formed text .x file (binary and compressed files
// included) or holds no triangles.
std::optional<XMeshData> ParseXText(std::string_view text, std::string* why = nullptr);
// Nothing, with why, when the file cannot be read, is empty, or ParseXText refuses it.
std::optional<XMeshData> LoadXFile(const std::string& path, std::string* why = nullptr);
