/*
 * Turns parsed X-file data into a drawable mesh, with one material and one optional texture per
 * subset kept in parallel vectors indexed by subset number. The mesh can be drawn plainly, with
 * one colour forced into every material, or through the toon effect. Load parses the file and
 * builds in one step, loading each texture itself. GraphicsDevice::LoadMeshes calls Build directly
 * with textures shared between meshes. MaterialCount is the subset count that every draw loop
 * uses.
 */
#include "gfx/Mesh.h"

#include "gfx/Texture.h"
#include "platform/gl/Device.h"
#include "platform/gl/Effect.h"
#include "platform/system/UnusableFiles.h"

void NameModelLeftOut(const std::string& path, const std::string& why) {
  NameUnusableFile("model", path, "is left out", why);
}

void Mesh::Load(Device& device, const std::string& path) {
  std::string why;
  std::optional<XMeshData> data = LoadXFile(path, &why);
  if (!data) NameModelLeftOut(path, why);
  // Each material loads its own texture here, so two materials that name one file get two separate
  // textures.
  Build(device, std::move(data), [&device](const std::string& file) {
    return std::shared_ptr<DeviceTexture>(LoadTextureFile(device, file));
  });
}

void Mesh::Build(Device& device, std::optional<XMeshData> data, const TextureSource& textureFor) {
  // With no data the mesh is left untouched.
  if (!data) return;
  Object = XMesh::Create(device, *data);
  if (!Object) return;
  MaterialBuffer = std::move(data->materials);
  // MaterialCount, Materials and MeshTextures all end up with the same length, the subset count
  // the draw loops index by.
  MaterialCount = static_cast<std::uint32_t>(MaterialBuffer.size());
  Materials.clear();
  MeshTextures.clear();
  for (const XMaterial& material : MaterialBuffer) {
    Materials.push_back(material.material);
    // An empty texture name gives a null texture, which draws that subset untextured.
    MeshTextures.push_back(material.textureFilename.empty() ? nullptr
                                                            : textureFor(material.textureFilename));
  }
}

void Mesh::Release() {
  Materials.clear();
  MeshTextures.clear();
  MaterialBuffer.clear();
  Object.reset();
  MaterialCount = 0;
}

bool Mesh::DrawsOpaque() const {
  for (std::uint32_t i = 0; i < MaterialCount; ++i) {
    // Any material with a diffuse alpha below 1 makes the mesh count as see-through, before its
    // textures are checked.
    if (Materials[i].Diffuse.a < 1.0f) return false;
  }
  return TexturesOpaque();
}

bool Mesh::TexturesOpaque() const {
  for (std::uint32_t i = 0; i < MaterialCount; ++i) {
    // A subset without a texture does not make the mesh see-through.
    if (MeshTextures[i] && !MeshTextures[i]->Opaque()) return false;
  }
  return true;
}

void Mesh::Draw(Device& device) {
  for (std::uint32_t i = 0; i < MaterialCount; ++i) {
    // Texture and material are set for each subset, so after the loop the device keeps the last
    // subset's.
    device.SetTexture(0, MeshTextures[i].get());
    device.SetMaterial(Materials[i]);
    Object->DrawSubset(i);
  }
}

void Mesh::DrawTinted(Device& device, const D3DXCOLOR& colour) {
  const D3DCOLORVALUE value = {colour.r, colour.g, colour.b, colour.a};
  for (D3DMATERIAL9& material : Materials) {
    // Diffuse and ambient both take the colour, while specular and emissive keep their values.
    material.Diffuse = value;
    material.Ambient = value;
  }
  Draw(device);
}

void Mesh::DrawToon(Device& device, Effect* effect) {
  if (!effect) {
    Draw(device);
    return;
  }
  for (std::uint32_t i = 0; i < MaterialCount; ++i) {
    const D3DCOLORVALUE& d = Materials[i].Diffuse;
    // Diffuse and MeshTex are set before Begin so every pass of this subset sees them. In this
    // path the material reaches the shader only through Diffuse.
    effect->SetVector("Diffuse", D3DXVECTOR4(d.r, d.g, d.b, d.a));
    effect->SetTexture("MeshTex", MeshTextures[i].get());
    unsigned passes = 0;
    // Each subset runs the technique's whole list of passes, so a two-pass technique draws every
    // subset twice.
    effect->Begin(&passes, 0);
    for (unsigned p = 0; p < passes; ++p) {
      effect->BeginPass(p);
      Object->DrawSubset(i);
      effect->EndPass();
    }
    effect->End();
  }
}
