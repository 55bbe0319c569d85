// A numbered mesh slot: the mesh from its .x file, its materials, and one texture a material.
// The stored materials are the ones drawn; tinting writes into them and they stay tinted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/D3DTypes.h"
#include "platform/DeviceTexture.h"
#include "platform/XFile.h"
#include "platform/XMesh.h"

struct Mesh {
  std::unique_ptr<XMesh> Object;
  std::vector<XMaterial> MaterialBuffer;  // the materials as the file gave them
  std::uint32_t MaterialCount = 0;
  std::vector<std::unique_ptr<DeviceTexture>> MeshTextures;  // null where a material has none
  std::vector<D3DMATERIAL9> Materials;

  // A file that is missing or malformed leaves the slot empty: no materials, nothing drawn.
  // Material textures are named relative to the working directory, not to the .x file.
  void Load(const std::string& path);
  void Release();
};
