// The graphics device: Direct3D 9's device as the game uses it, over an OpenGL 3.3 core context.
// It keeps every render, texture-stage and sampler state by its Direct3D number and value, the
// four transforms, the viewport and the current render target, and draws into an 800 × 600
// back buffer of its own that Present shows in the window.
//
// The back buffer and every render target hold their rows top first, as Direct3D's do: the
// picture is drawn upside down in OpenGL terms, so that viewport, scissor and read-back rows are
// Direct3D's rows and a render target's texture is sampled with Direct3D's v.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/D3DTypes.h"
#include "platform/D3DXMath.h"
#include "platform/Surface.h"

class Window;

class Device {
 public:
  static constexpr unsigned kBackBufferWidth = 800;
  static constexpr unsigned kBackBufferHeight = 600;

  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Device loss as a full-screen game sees it: while the window is minimised or has lost the
  // focus, Present reports the loss and TestCooperativeLevel says "lost"; once the window is back
  // it says "not reset" until Reset.
  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS* params);
  // Makes the window count as hidden whatever it really is; the headless runner and the tests
  // use it to drive the loss and restore path.
  void ForceWindowHidden(bool hidden) { forcedHidden_ = hidden; }

  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT Present();
  // Clears the viewport of the current render target; flags D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER.
  HRESULT Clear(DWORD flags, D3DCOLOR colour, float z, DWORD stencil);

  HRESULT SetViewport(const D3DVIEWPORT9& viewport);
  const D3DVIEWPORT9& GetViewport() const { return viewport_; }

  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
  DWORD GetRenderState(D3DRENDERSTATETYPE state) const;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
  DWORD GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const;
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
  DWORD GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type) const;

  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX& matrix);
  const D3DXMATRIX& GetTransform(D3DTRANSFORMSTATETYPE type) const;

  SurfacePtr GetRenderTarget(DWORD index) const;
  SurfacePtr GetDepthStencilSurface() const { return depthTarget_; }
  HRESULT SetRenderTarget(DWORD index, SurfacePtr surface);
  HRESULT SetDepthStencilSurface(SurfacePtr surface);

  // Puts the depth, blend and cull states into OpenGL before a draw.
  void ApplyRasterStates();

  // The back buffer as 8-bit RGBA rows, top row first; alpha is opaque (the back buffer is
  // X8R8G8B8).
  std::vector<std::uint8_t> ReadBackBuffer() const;
  const char* RendererName() const;

 private:
  friend class Direct3D;
  static constexpr int kStages = 8;

  Device(Window& window, SDL_GLContext context);
  bool CreateBackBuffer();
  void DestroyBackBuffer();
  void ResetStatesToDefaults(bool autoDepthStencil);
  void FillPresentParameters(D3DPRESENT_PARAMETERS* params) const;
  bool WindowHidden() const;
  void BindTarget();
  void PresentToWindow();

  Window& window_;
  SDL_GLContext context_;
  bool inScene_ = false;
  bool lost_ = false;
  bool forcedHidden_ = false;

  GLuint backBufferFbo_ = 0;
  GLuint targetFbo_ = 0;
  GLuint backBufferColour_ = 0;
  GLuint backBufferDepth_ = 0;
  SurfacePtr backBufferSurface_;
  SurfacePtr backBufferDepthSurface_;
  SurfacePtr colourTarget_;
  SurfacePtr depthTarget_;

  D3DVIEWPORT9 viewport_{};
  std::array<DWORD, kRenderStateCount> renderStates_{};
  std::array<std::array<DWORD, kStageStateCount>, kStages> stageStates_{};
  std::array<std::array<DWORD, kSamplerStateCount>, kStages> samplerStates_{};
  D3DXMATRIX world_, view_, projection_, texture0_;
};

// Direct3D's root object: the display adapter and device creation.
class Direct3D {
 public:
  // Null when there is no video or no OpenGL library to be had.
  static std::unique_ptr<Direct3D> Create();
  ~Direct3D();

  HRESULT GetAdapterDisplayMode(D3DDISPLAYMODE* mode) const;
  // HAL devices want a hardware renderer; REF takes a software one such as Mesa's llvmpipe.
  // Fills params in as Direct3D does (a windowed 0 × 0 back buffer becomes 800 × 600).
  std::unique_ptr<Device> CreateDevice(D3DDEVTYPE type, Window& window, DWORD behaviour,
                                       D3DPRESENT_PARAMETERS* params, HRESULT* result);

 private:
  Direct3D() = default;
};
