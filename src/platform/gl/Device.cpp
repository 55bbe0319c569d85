// The device's life: creation of its draw path, the Direct3D defaults, and device loss.
#include "platform/gl/Device.h"

#include "platform/gl/FixedFunctionPrograms.h"
#include "platform/system/Window.h"

Device::Device(Window& window, SDL_GLContext context) : window_(window), context_(context) {
  // Direct3D's depth runs 0 … 1 after projection; OpenGL 4.5 and ARB_clip_control can take that
  // as it is. Mesa's llvmpipe has it.
  clipControl_ = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
  if (clipControl_) glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
}

Device::~Device() {
  // With its window gone the context is no longer current, and its objects go with it.
  if (SDL_GL_GetCurrentContext() == context_) {
    DestroyBackBuffer();
    DestroyDrawPath();
    if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
  } else {
    if (programs_) programs_->Abandon();
    if (batch_) batch_->Abandon();
  }
  SDL_GL_DeleteContext(context_);
}

bool Device::CreateDrawPath() {
  programs_ = std::make_unique<FixedFunctionPrograms>();
  batch_ = std::make_unique<DeviceBatch>();
  glGenSamplers(1, &sampler_);
  return programs_->Create() && batch_->Create() && sampler_ != 0;
}

void Device::DestroyDrawPath() {
  programs_.reset();
  batch_.reset();
  if (sampler_) glDeleteSamplers(1, &sampler_);
  sampler_ = 0;
}

void Device::FillPresentParameters(D3DPRESENT_PARAMETERS* params) const {
  // Windowed or not, the game's picture is always 800 × 600: the window shows it unscaled, full
  // screen scales it to fit.
  params->BackBufferWidth = kBackBufferWidth;
  params->BackBufferHeight = kBackBufferHeight;
}

// What a freshly created or reset Direct3D 9 device holds.
void Device::ResetStatesToDefaults(bool autoDepthStencil) {
  state_.ResetToDefaults(autoDepthStencil, kBackBufferWidth, kBackBufferHeight);
  worldNormalStale_ = true;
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
