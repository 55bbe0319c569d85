// The one graphics object of the program: the device for the main window, the render-state
// baseline all drawing assumes, every texture, mesh, quad, render target and effect slot, and
// the way back after the device has been lost.
#pragma once

#include <array>
#include <memory>

#include "gfx/Mesh.h"
#include "gfx/Quad.h"
#include "gfx/RenderTarget.h"
#include "gfx/Texture.h"
#include "platform/D3DTypes.h"
#include "platform/Device.h"

class Window;

struct GraphicsDevice {
  static constexpr int kMeshSlots = 100;
  static constexpr int kTextureSlots = 100;
  static constexpr int kQuadSlots = 100;
  static constexpr int kRenderTargets = 10;

  std::unique_ptr<Direct3D> D3D;
  std::unique_ptr<::Device> Device;
  D3DPRESENT_PARAMETERS PresentParams;
  int DeviceLost;
  std::array<Mesh, kMeshSlots> Meshes;
  std::array<Texture, kTextureSlots> Textures;
  std::array<Quad, kQuadSlots> Quads;
  SurfacePtr SavedBackBuffer;
  SurfacePtr SavedDepthBuffer;
  std::array<RenderTarget, kRenderTargets> RenderTargets;

  // 1 on success, 0 on failure (after the error box when no device could be created at all).
  int Init(Window& window, unsigned width, unsigned height, D3DFORMAT format, int fullScreen);
  void SetDefaultStates();
  // 0 = the device is usable (or cannot be helped), 1 = still lost: try again next pass.
  int RestoreDevice();
  // The texture catalogue in slot order, then the ten render targets.
  void LoadTextures();
  void LoadMeshes();
  void CreateRenderTargets();
  void ReleaseMeshes();
  void ReleaseTextures();
  void Release();

 private:
  void ReleaseRenderTargets();
  void TakeSavedBuffers();
};

extern GraphicsDevice TheGraphicsDevice;
