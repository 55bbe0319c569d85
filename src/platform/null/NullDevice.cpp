/*
 * Implements the device hooks with no drawing: clears, flushes and presents do no rendering, and
 * what it creates are size-only records from NullRecords.
 */
#include "platform/null/NullDevice.h"

#include "platform/null/NullRecords.h"
#include "platform/system/Window.h"

NullDevice::NullDevice(Window& window) : Device(window) {
  // Both back-buffer surfaces get the fixed back-buffer size, so size queries answer without any
  // real buffer.
  backBufferSurface_ = SurfaceRecord(Surface::Colour, kBackBufferWidth, kBackBufferHeight);
  backBufferDepthSurface_ = SurfaceRecord(Surface::Depth, kBackBufferWidth, kBackBufferHeight);
}

HRESULT NullDevice::Clear(DWORD, D3DCOLOR, float, DWORD) { return D3D_OK; }

HRESULT NullDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE, UINT, const void* vertices, UINT) {
  // Rejects a draw when no valid vertex format is set or vertices is null; otherwise nothing is
  // drawn.
  return state_.vertexFormatValid && vertices ? D3D_OK : D3DERR_INVALIDCALL;
}

void NullDevice::PresentToWindow() { window_.DrawOverlay(); }

std::optional<PaddedImage> NullDevice::ReadTextureFile(const std::string& path,
                                                       std::string* why) const {
  // Reads only the header, so callers get sizes with an empty rgba.
  return ReadPaddedImageSize(path, why);
}

std::unique_ptr<DeviceTexture> NullDevice::CreateTexture(unsigned width, unsigned height,
                                                         const std::uint8_t*) {
  // A zero width or height returns null; the pixels are never read.
  if (width == 0 || height == 0) return nullptr;
  return std::make_unique<TextureRecord>(width, height);
}

SurfacePtr NullDevice::CreateDepthStencilSurface(unsigned width, unsigned height, bool) {
  return SurfaceRecord(Surface::Depth, width, height);
}

std::unique_ptr<XMesh> NullDevice::CreateMesh(const XMeshData& data) {
  return std::make_unique<MeshRecord>(data);
}

// error is left untouched, because making the record cannot fail.
std::unique_ptr<Effect> NullDevice::CreateEffect(EffectDescription description, std::string*) {
  return std::make_unique<EffectRecord>(*this, std::move(description));
}
