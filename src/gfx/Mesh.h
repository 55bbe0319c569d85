// A numbered mesh slot: the mesh from its .x file, its materials, and one texture a material.
// The stored materials are the ones drawn; tinting writes into them and they stay tinted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/D3DTypes.h"
#include "platform/gl/DeviceTexture.h"
#include "platform/math/D3DXMath.h"
#include "platform/xfile/XFile.h"
#include "platform/xfile/XMesh.h"

class Device;
class Effect;

// A model the game goes without is named on stderr, once a run (UnusableFiles.h); its slot draws
// nothing.
void NameModelLeftOut(const std::string& path, const std::string& why);

struct Mesh {
  std::unique_ptr<XMesh> Object;
  std::vector<XMaterial> MaterialBuffer;  // the materials as the file gave them
  std::uint32_t MaterialCount = 0;
  // Null where a material has none. Meshes loaded together share the texture of a file they
  // name alike; nothing draws into a mesh's texture, so sharing changes no picture.
  std::vector<std::shared_ptr<DeviceTexture>> MeshTextures;
  std::vector<D3DMATERIAL9> Materials;

  // The device's mesh of the file. A file that is missing or malformed is named and leaves the
  // slot empty: no materials, nothing drawn. Material textures are named relative to the working
  // directory, not to the .x file.
  void Load(Device& device, const std::string& path);
  // The same from a model already read, each material's texture from textureFor (given the name
  // the material stores, never empty).
  using TextureSource = std::function<std::shared_ptr<DeviceTexture>(const std::string&)>;
  void Build(Device& device, std::optional<XMeshData> data, const TextureSource& textureFor);
  void Release();

  // Every subset with its material and texture. An empty slot draws nothing.
  void Draw(Device& device);
  // Writes the colour into every stored material's diffuse and ambient, then draws: the colours
  // stay, so later draws of the slot use them too.
  void DrawTinted(Device& device, const D3DXCOLOR& colour);
  // Every subset comes out at full alpha, lit or unlit, plainly or through the toon effect: each
  // material's diffuse alpha is at least 1 and its texture, if any, has no clear texel. Such a
  // mesh hides what lies behind it whatever the order it is drawn in. An empty slot draws nothing
  // and counts as opaque.
  bool DrawsOpaque() const;
  // No material's texture has a clear texel: opaque whenever the colour it is drawn or tinted
  // with is.
  bool TexturesOpaque() const;
  // Every subset through each pass of the effect's technique, the material's diffuse colour and
  // texture as "Diffuse" and "MeshTex"; without an effect, the plain draw.
  void DrawToon(Device& device, Effect* effect);
};
