#include "gfx/Mesh.h"

#include "gfx/Texture.h"

void Mesh::Load(const std::string& path) {
  std::optional<XMeshData> data = LoadXFile(path);
  if (!data) return;
  Object = XMesh::Upload(*data);
  if (!Object) return;
  MaterialBuffer = std::move(data->materials);
  MaterialCount = static_cast<std::uint32_t>(MaterialBuffer.size());
  Materials.clear();
  MeshTextures.clear();
  for (const XMaterial& material : MaterialBuffer) {
    Materials.push_back(material.material);
    MeshTextures.push_back(material.textureFilename.empty()
                               ? nullptr
                               : LoadTextureFile(material.textureFilename));
  }
}

void Mesh::Release() {
  Materials.clear();
  MeshTextures.clear();
  MaterialBuffer.clear();
  Object.reset();
  MaterialCount = 0;
}
