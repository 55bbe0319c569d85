// Direct3D's null reference device: it accepts every call the game makes and draws nothing. It
// keeps every state, transform, target and viewport it is given, so that each query answers what
// was set, and it gets lost and reset with its window like any device; but it has no OpenGL
// context, no back buffer's pixels, and reads no picture further than its header. What it makes
// to draw with are records of what the game may ask of them (NullRecords.h).
//
// Runs that need the game and not its pictures (orvante-headless --no-drawing) use it: the
// game's state comes out as it would while drawing, for far less.
#pragma once

#include "platform/gl/Device.h"

class NullDevice final : public Device {
 public:
  explicit NullDevice(Window& window);

  HRESULT Clear(DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                          UINT stride) override;
  void FlushBatch() override {}
  std::vector<std::uint8_t> ReadBackBuffer() override { return {}; }
  std::vector<float> ReadBackDepth() override { return {}; }
  const char* RendererName() const override { return "none (the null device)"; }

  std::optional<PaddedImage> ReadTextureFile(const std::string& path,
                                             std::string* why) const override;
  std::unique_ptr<DeviceTexture> CreateTexture(unsigned width, unsigned height,
                                               const std::uint8_t* rgba) override;
  SurfacePtr CreateDepthStencilSurface(unsigned width, unsigned height, bool d16) override;
  std::unique_ptr<XMesh> CreateMesh(const XMeshData& data) override;
  std::unique_ptr<Effect> CreateEffect(EffectDescription description,
                                       std::string* error) override;

 private:
  void BindTarget() override {}
  void ApplyViewport() override {}
  // Nothing is shown, but the window's overlay still runs its frame: its menus and boxes answer
  // the keys and the mouse as they do over a picture.
  void PresentToWindow() override;
};
