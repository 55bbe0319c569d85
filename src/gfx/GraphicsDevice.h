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
#include "platform/gl/D3DTypes.h"
#include "platform/gl/Direct3D.h"
#include "platform/gl/Device.h"
#include "platform/gl/Effect.h"
#include "platform/gl/Sprite.h"
#include "platform/text/Font.h"

class Window;

struct GraphicsDevice {
  static constexpr int kMeshSlots = 100;
  static constexpr int kTextureSlots = 100;
  static constexpr int kQuadSlots = 100;
  static constexpr int kRenderTargets = 10;
  static constexpr int kEffectSlots = 10;
  static constexpr int kFontHeight = 40;

  std::unique_ptr<Direct3D> D3D;
  std::unique_ptr<::Device> Device;
  D3DPRESENT_PARAMETERS PresentParams;
  std::unique_ptr<::Sprite> Sprite;
  std::unique_ptr<::Font> Font;
  int DeviceLost;
  std::array<Mesh, kMeshSlots> Meshes;
  std::array<Texture, kTextureSlots> Textures;
  std::array<Quad, kQuadSlots> Quads;
  SurfacePtr SavedBackBuffer;
  SurfacePtr SavedDepthBuffer;
  std::array<RenderTarget, kRenderTargets> RenderTargets;
  // Only the first, the toon effect, is ever loaded; null when its file is missing or does not
  // compile, and toon drawing then falls back to the fixed-function draw.
  std::array<std::unique_ptr<Effect>, kEffectSlots> Effects;
  // Every frame drawn the straightforward way (UseDrawShortcuts).
  bool PlainDrawing;

  Effect* ToonEffect() const { return Effects[0].get(); }

  // 1 on success, 0 on failure (after the error box when no device could be created at all).
  // A device that draws needs a window made for OpenGL; without drawing, the device accepts
  // every call and draws nothing, in any window.
  int Init(Window& window, unsigned width, unsigned height, D3DFORMAT format, int fullScreen,
           bool drawing = true);
  void SetDefaultStates();
  // 0 = the device is usable (or cannot be helped), 1 = still lost: try again next pass.
  int RestoreDevice();
  // The texture catalogue in slot order, then the ten render targets, then the toon effect.
  void LoadTextures();
  void LoadMeshes();
  void CreateRenderTargets();
  void ReleaseMeshes();
  void ReleaseTextures();
  void Release();

  void SetAlphaBlend();
  void SetAdditiveBlend();
  void DepthOn();
  void DepthOff();
  void DepthReadOnly();
  void SetLighting(bool on);
  void SetAlphaTest(bool on);
  // The states of glowing quads (sparks, smoke, flames, blasts): no light and no alpha test,
  // depth tested but not written; the blend is the caller's. EndGlowQuads puts back the
  // baseline: normal blending, depth writes, alpha test and light.
  void BeginGlowQuads();
  void EndGlowQuads();
  // Light `index` as a directional light along the normalised direction, with lighting and
  // specular highlights switched on.
  void SetDirectionalLight(DWORD index, const D3DXVECTOR3& direction, const D3DXCOLOR& diffuse,
                           const D3DXCOLOR& ambient, const D3DXCOLOR& specular);
  void EnableFog(float start, float end, D3DCOLOR colour);
  void DisableFog();
  // The ways of drawing a frame for less that leave its picture as it was: the device's program
  // for each state, and the game frame's own (what the HUD hides, the order of the scenery).
  // Off, every frame is drawn the straightforward way, which the shortcuts are checked against.
  void UseDrawShortcuts(bool on);
  bool DrawShortcuts() const { return !PlainDrawing; }

 private:
  void ReleaseRenderTargets();
  void TakeSavedBuffers();
  void CreateSpriteAndFont();
};

extern GraphicsDevice TheGraphicsDevice;
