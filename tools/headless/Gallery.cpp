/*
 * Goes through every texture slot and then every mesh slot of the device and turns each loaded one
 * into an RGBA picture. Each picture is written as a numbered PNG and added to a contact sheet,
 * which is written last as contact.png. Textures are read back as they stand. Meshes are drawn one
 * at a time into the back buffer's top-left square, framed by their bounding sphere, and copied
 * out row by row. That drawing changes the viewport, transforms and lights, so the default states
 * are restored once the mesh loop ends. A PNG that fails is remembered, and the remaining files
 * are still written.
 */
#include "Gallery.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "ContactSheet.h"
#include "gfx/Catalogue.h"
#include "gfx/GraphicsDevice.h"
#include "platform/image/ImageFile.h"

namespace {

// Side of the square viewport that meshes are drawn into. The rows are copied from the back
// buffer's top-left corner, so this must fit within the back buffer.
constexpr unsigned kMeshPicture = 400;  // pixels a side
constexpr D3DCOLOR kMeshBackground = 0xFF2A3440u;
// Vertical field of view in radians. It sets both the projection and the distance needed to fit
// the bounding sphere.
constexpr float kFieldOfView = 0.8f;

// The first catalogue entry for the slot gives the file name. When the slot is not listed the name
// is empty, and the second label line is blank.
std::string SlotFile(std::span<const CatalogueEntry> catalogue, int slot) {
  for (const CatalogueEntry& e : catalogue) {
    if (e.slot == slot) return e.file;
  }
  return {};
}

// For example, ("mesh-", 7, ".png") gives "mesh-07.png", while a slot of 100 or more prints three
// digits; snprintf cuts text longer than the buffer.
std::string Numbered(const char* prefix, int slot, const char* suffix) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%02d%s", prefix, slot, suffix);
  return text;
}

// The texture's pixels are taken in the order ReadPixels returns them, at the texture's own size.
RgbaImage TexturePicture(const DeviceTexture& texture) {
  return {texture.Width(), texture.Height(), texture.ReadPixels()};
}

// Seen from the front, a little from above and to the right, far enough back that the whole
// bounding sphere fits; lit by a key light and a weaker fill from the other side.
void FrameMesh(GraphicsDevice& graphics, const XMesh& mesh) {
  Device& d = *graphics.Device;
  const D3DXVECTOR3 centre = mesh.BoundsCentre();
  // The radius floor keeps the distance, and with it the near plane, above zero for a mesh with
  // degenerate bounds.
  const float radius = std::max(mesh.BoundsRadius(), 0.001f);
  // This is the distance at which a sphere of this radius fills the field of view, plus 5%. For
  // example, radius 1 gives 1 / sin(0.4) × 1.05 ≈ 2.70.
  const float distance = radius / std::sin(kFieldOfView / 2) * 1.05f;
  // Offset from the centre to the eye: to the right, upward, and toward negative z, which is in
  // front in this left-handed setup.
  D3DXVECTOR3 direction(0.45f, 0.55f, -1.0f);
  D3DXVec3Normalize(&direction, &direction);
  const D3DXVECTOR3 eye = centre + direction * distance, up(0, 1, 0);
  D3DXMATRIX view, projection, world;
  D3DXMatrixLookAtLH(&view, &eye, &centre, &up);
  // Aspect ratio 1 matches the square viewport. The near and far planes at 1% and 3× the distance
  // bracket the whole sphere.
  D3DXMatrixPerspectiveFovLH(&projection, kFieldOfView, 1.0f, distance * 0.01f, distance * 3);
  D3DXMatrixIdentity(&world);
  d.SetTransform(D3DTS_VIEW, view);
  d.SetTransform(D3DTS_PROJECTION, projection);
  d.SetTransform(D3DTS_WORLD, world);
  graphics.SetDirectionalLight(0, D3DXVECTOR3(-0.4f, -0.8f, 0.6f), D3DXCOLOR(1, 1, 1, 0),
                               D3DXCOLOR(0, 0, 0, 0), D3DXCOLOR(0.6f, 0.6f, 0.6f, 0));
  graphics.SetDirectionalLight(1, D3DXVECTOR3(0.6f, 0.3f, 0.4f), D3DXCOLOR(0.35f, 0.35f, 0.4f, 0),
                               D3DXCOLOR(0, 0, 0, 0), D3DXCOLOR(0, 0, 0, 0));
}

RgbaImage MeshPicture(GraphicsDevice& graphics, Mesh& mesh) {
  Device& d = *graphics.Device;
  // The viewport limits both the clear and the drawing to the picture square. Depth clears to 1 so
  // the mesh's own faces sort correctly.
  d.SetViewport({0, 0, kMeshPicture, kMeshPicture, 0.0f, 1.0f});
  d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kMeshBackground, 1.0f, 0);
  FrameMesh(graphics, *mesh.Object);
  mesh.Draw(d);
  const auto screen = d.ReadBackBuffer();
  RgbaImage picture{kMeshPicture, kMeshPicture, {}};
  for (unsigned y = 0; y < kMeshPicture; ++y) {
    // The back buffer comes back as rows of kBackBufferWidth pixels at four bytes each. Only the
    // first kMeshPicture pixels of the first kMeshPicture rows are kept.
    const auto row = screen.begin() + std::ptrdiff_t(y) * Device::kBackBufferWidth * 4;
    picture.rgba.insert(picture.rgba.end(), row, row + kMeshPicture * 4);
  }
  return picture;
}

}  // namespace

bool WriteGallery(GraphicsDevice& graphics, const std::string& dir) {
  namespace fs = std::filesystem;
  // An error from create_directories is dropped; a folder that cannot be made shows up as failed
  // WritePng calls.
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  const fs::path folder(dir);
  ContactSheet sheet;
  bool ok = true;

  for (int slot = 0; slot < GraphicsDevice::kTextureSlots; ++slot) {
    const DeviceTexture* texture = graphics.Textures[slot].object.get();
    if (!texture) continue;
    const RgbaImage picture = TexturePicture(*texture);
    // WritePng comes before && ok, so every file is still attempted after an earlier failure.
    ok = WritePng((folder / Numbered("texture-", slot, ".png")).string(), picture.width,
                  picture.height, picture.rgba) && ok;
    sheet.Add(picture, Numbered("texture ", slot, ""), SlotFile(TextureCatalogue(), slot));
  }

  for (int slot = 0; slot < GraphicsDevice::kMeshSlots; ++slot) {
    Mesh& mesh = graphics.Meshes[slot];
    if (!mesh.Object) continue;
    const RgbaImage picture = MeshPicture(graphics, mesh);
    ok = WritePng((folder / Numbered("mesh-", slot, ".png")).string(), picture.width,
                  picture.height, picture.rgba) && ok;
    sheet.Add(picture, Numbered("mesh ", slot, ""), SlotFile(MeshCatalogue(), slot));
  }
  // Restores the device states after the mesh loop changed the viewport, transforms and lights.
  graphics.SetDefaultStates();

  const RgbaImage contact = sheet.Compose();
  return WritePng((folder / "contact.png").string(), contact.width, contact.height,
                  contact.rgba) && ok;
}
