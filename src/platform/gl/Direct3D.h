// Direct3D's root object: the display adapter and device creation, over SDL's video.
#pragma once

#include <memory>

#include "platform/gl/D3DTypes.h"
#include "platform/gl/Device.h"

class Window;

class Direct3D {
 public:
  // Null when there is no video to be had.
  static std::unique_ptr<Direct3D> Create();
  ~Direct3D();

  HRESULT GetAdapterDisplayMode(D3DDISPLAYMODE* mode) const;
  // HAL devices want a hardware renderer; REF takes a software one such as Mesa's llvmpipe; both
  // draw over an OpenGL 3.3 core context, which the window must be able to have. NULLREF accepts
  // every call and draws nothing, in any window. Fills params in as Direct3D does (a windowed
  // 0 × 0 back buffer becomes 800 × 600).
  std::unique_ptr<Device> CreateDevice(D3DDEVTYPE type, Window& window, DWORD behaviour,
                                       D3DPRESENT_PARAMETERS* params, HRESULT* result);

 private:
  Direct3D() = default;
};
