// The device's life as every device lives it: the Direct3D defaults, device loss, the scene's
// bracket and Present.
#include "platform/gl/Device.h"

#include "platform/system/Window.h"

Device::~Device() = default;

void Device::FillPresentParameters(D3DPRESENT_PARAMETERS* params) const {
  // Windowed or not, the game's picture is always 800 × 600: the window shows it unscaled, full
  // screen scales it to fit.
  params->BackBufferWidth = kBackBufferWidth;
  params->BackBufferHeight = kBackBufferHeight;
}

void Device::ResetStatesToDefaults(bool autoDepthStencil) {
  state_.ResetToDefaults(autoDepthStencil, kBackBufferWidth, kBackBufferHeight);
  colourTarget_ = backBufferSurface_;
  depthTarget_ = backBufferDepthSurface_;
  viewport_ = {0, 0, kBackBufferWidth, kBackBufferHeight, 0.0f, 1.0f};
  BindTarget();
}

bool Device::WindowHidden() const {
  return forcedHidden_ || (window_.FullScreen() && (window_.IsMinimized() || !window_.HasFocus()));
}

HRESULT Device::TestCooperativeLevel() {
  if (!lost_) return D3D_OK;
  return WindowHidden() ? D3DERR_DEVICELOST : D3DERR_DEVICENOTRESET;
}

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* params) {
  if (WindowHidden()) return D3DERR_DEVICELOST;
  FlushBatch();
  inScene_ = false;
  lost_ = false;
  ResetStatesToDefaults(params->EnableAutoDepthStencil != 0);
  FillPresentParameters(params);
  return D3D_OK;
}

HRESULT Device::BeginScene() {
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT Device::EndScene() {
  if (!inScene_) return D3DERR_INVALIDCALL;
  FlushBatch();
  inScene_ = false;
  return D3D_OK;
}

HRESULT Device::Present() {
  FlushBatch();
  if (WindowHidden()) lost_ = true;
  if (lost_) return D3DERR_DEVICELOST;
  PresentToWindow();
  return D3D_OK;
}

void Device::UseShortcuts(bool on) {
  FlushBatch();
  shortcuts_ = on;
}
