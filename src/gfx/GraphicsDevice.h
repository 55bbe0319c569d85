// The one graphics object of the program: the device for the main window, the render-state
// baseline all drawing assumes, every texture, mesh, quad, render target and effect slot, and
// the way back after the device has been lost.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Mesh.h"
#include "gfx/Quad.h"
#include "gfx/RenderTarget.h"
#include "gfx/Texture.h"
#include "platform/gl/D3DTypes.h"
#include "platform/gl/Device.h"
#include "platform/gl/Direct3D.h"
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
  // Each made at its first use (TargetInUse): only the title's first two are ever drawn into.
  std::array<RenderTarget, kRenderTargets> RenderTargets;
  // Only the first, the toon effect, is ever loaded; null when its file is missing or does not
  // compile. The game then does not start; a device in a test draws toon meshes the
  // fixed-function way.
  std::array<std::unique_ptr<Effect>, kEffectSlots> Effects;
  // Why the toon effect did not load, as one line: the game does not start without it.
  std::string ToonEffectFailure;
  // Every frame drawn the straightforward way (UseDrawShortcuts).
  bool PlainDrawing;
  // No frame begins nor is presented, as while the device is lost (HoldFrames).
  bool FramesHeld;
  // The clear each target not yet made is to have when it is.
  std::array<std::optional<D3DCOLOR>, kRenderTargets> WaitingClears;

  Effect* ToonEffect() const { return Effects[0].get(); }

  // 1 on success, 0 on failure (after the error box when no device could be created at all).
  // A device that draws needs a window made for OpenGL; without drawing, the device accepts
  // every call and draws nothing, in any window.
  int Init(Window& window, unsigned width, unsigned height, D3DFORMAT format, int fullScreen,
           bool drawing = true);
  void SetDefaultStates();
  // 0 = the device is usable (or cannot be helped), 1 = still lost: try again next pass.
  int RestoreDevice();
  // The 800 × 600 picture as last drawn, RGBA rows top first, as a screenshot keeps it; empty on
  // a device that draws nothing.
  std::vector<std::uint8_t> ReadPicture() const;
  // The texture catalogue in slot order, then the toon effect.
  void LoadTextures();
  void LoadMeshes();
  // The toon effect, or its failure said in ToonEffectFailure.
  void LoadToonEffect();
  // The target, made at its first use with the clear ClearEveryTarget left waiting for it.
  RenderTarget& TargetInUse(int target);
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
  // A frame's bracket: the scene begun and its target and depth cleared (false when no scene
  // could begin, and nothing should be drawn), then ended; and the picture shown, where a lost
  // device is flagged for the main loop to restore.
  bool BeginFrame();
  bool BeginFrame(D3DCOLOR clearColour);
  void EndFrame();
  void PresentFrame();
  // The transforms of the draws that follow.
  void SetWorld(const D3DXMATRIX& world);
  void SetView(const D3DXMATRIX& view);
  void SetProjection(const D3DXMATRIX& projection);
  // The first texture's coordinates moved by (du, dv), until StopTextureShift.
  void ShiftTexture(float du, float dv);
  void StopTextureShift();
  // Only the rectangle is drawn into, until EndScissor.
  void ScissorTo(const RECT& rectangle);
  void EndScissor();
  // The catalogues' meshes and quads, under the current transforms and states; an empty slot
  // draws nothing. Tinting writes the colour into the slot's materials, where it stays.
  void DrawMesh(int slot);
  void DrawMeshTinted(int slot, const D3DXCOLOR& colour);
  void DrawMeshToon(int slot);
  // The toon effect shades with its own copies of the world, view and projection.
  void PlaceToonMesh(const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection);
  void DrawQuad(int quad, int texture);
  // Whether the slot's picture has no clear texel within the rectangle (its own pixels).
  bool TextureOpaqueIn(int slot, const RECT& rectangle) const;
  // 2D pictures in the sprite batch: each placed by its own transform, the source rectangle in
  // the picture's pixels. Begin is false when the batch could not start.
  bool BeginSprites();
  void FlushSprites();
  void EndSprites();
  void PutSprite(int slot, const D3DXMATRIX& placement, const RECT& source, D3DCOLOR colour);
  void PutText(const D3DXMATRIX& placement, const std::string& text, const RECT& layout,
               D3DCOLOR colour);
  // Render targets by number, drawn into or shown through the sprite batch; and back to the
  // back buffer with its own depth.
  void DrawInto(int target);
  void DrawIntoBackBuffer();
  void ClearTarget(D3DCOLOR colour);
  // Clears every target that is made, and each of the others when it is made; then draws into
  // the back buffer again.
  void ClearEveryTarget(D3DCOLOR colour);
  void PutTarget(int target, const D3DXMATRIX& placement, const RECT& source, D3DCOLOR colour);

  // The ways of drawing a frame for less that leave its picture as it was: the device's program
  // for each state, and the game frame's own (what the HUD hides, the order of the scenery).
  // Off, every frame is drawn the straightforward way, which the shortcuts are checked against.
  void UseDrawShortcuts(bool on);
  bool DrawShortcuts() const { return !PlainDrawing; }
  // Held, no frame begins, nothing is drawn and nothing is presented, as while the device is
  // lost, and the game goes on as ever: the headless runner holds the frames it is not asked to
  // draw.
  void HoldFrames(bool held) { FramesHeld = held; }

 private:
  void ReleaseRenderTargets();
  void MakeTarget(int target);
  void TakeSavedBuffers();
  void CreateSpriteAndFont();
};

extern GraphicsDevice TheGraphicsDevice;
