#include "platform/gl/Device.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/gl/DeviceShader.h"
#include "platform/gl/DeviceTexture.h"
#include "platform/system/Window.h"

namespace {

bool IsSoftwareRenderer() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return true;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
    if (std::strstr(renderer, name)) return true;
  }
  return false;
}

GLenum GlCompare(DWORD func) {
  switch (func) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLenum GlBlend(DWORD blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

DWORD FloatBits(float f) {
  DWORD bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

float BitsFloat(DWORD bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

GLint GlAddress(DWORD address) {
  return address == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

GLint GlMagFilter(DWORD filter) { return filter == D3DTEXF_POINT ? GL_NEAREST : GL_LINEAR; }

GLint GlMinFilter(DWORD filter, DWORD mipFilter) {
  const bool linear = filter != D3DTEXF_POINT;
  switch (mipFilter) {
    case D3DTEXF_POINT: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
  }
}

// What carries normals for a row-vector transform m: the inverse transpose of its 3 × 3 part,
// or the part itself when it has no inverse.
D3DXMATRIX NormalMatrix(const D3DXMATRIX& m) {
  D3DXMATRIX linear = m;
  linear._14 = linear._24 = linear._34 = 0.0f;
  linear._41 = linear._42 = linear._43 = 0.0f;
  linear._44 = 1.0f;
  D3DXMATRIX inverse;
  if (!D3DXMatrixInverse(&inverse, nullptr, &linear)) return linear;
  D3DXMATRIX transposed;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) transposed.m[row][column] = inverse.m[column][row];
  }
  return transposed;
}

void CopyMatrix(float (&out)[16], const D3DXMATRIX& m) { std::memcpy(out, m.m, sizeof out); }

void CopyColour(float (&out)[4], const D3DCOLORVALUE& c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

void CopyColour(float (&out)[4], D3DCOLOR argb) {
  const D3DXCOLOR c(argb);
  CopyColour(out, D3DCOLORVALUE{c.r, c.g, c.b, c.a});
}

}  // namespace

template <typename T>
void Device::ChangeDrawState(T& slot, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (std::memcmp(&slot, &value, sizeof(T)) == 0) return;
  FlushBatch();
  slot = value;
}

// ---- Direct3D ----------------------------------------------------------------------------------

std::unique_ptr<Direct3D> Direct3D::Create() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  return std::unique_ptr<Direct3D>(new Direct3D());
}

Direct3D::~Direct3D() = default;

HRESULT Direct3D::GetAdapterDisplayMode(D3DDISPLAYMODE* mode) const {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return D3DERR_INVALIDCALL;
  mode->Width = static_cast<unsigned>(desktop.w);
  mode->Height = static_cast<unsigned>(desktop.h);
  mode->RefreshRate = static_cast<unsigned>(desktop.refresh_rate);
  mode->Format = SDL_ISPIXELFORMAT_ALPHA(desktop.format) ? D3DFMT_A8R8G8B8
                 : SDL_BITSPERPIXEL(desktop.format) == 16 ? D3DFMT_R5G6B5
                                                          : D3DFMT_X8R8G8B8;
  return D3D_OK;
}

std::unique_ptr<Device> Direct3D::CreateDevice(D3DDEVTYPE type, Window& window, DWORD behaviour,
                                               D3DPRESENT_PARAMETERS* params, HRESULT* result) {
  // Vertex processing always runs in our shaders, so the behaviour flags choose nothing here.
  (void)behaviour;
  *result = E_FAIL;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window.Handle());
  if (!context) return nullptr;
  SDL_GL_MakeCurrent(window.Handle(), context);
  if (epoxy_gl_version() < 33 || (type == D3DDEVTYPE_HAL && IsSoftwareRenderer())) {
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);

  std::unique_ptr<Device> device(new Device(window, context));
  if (!device->CreateBackBuffer() || !device->CreateDrawPath()) return nullptr;
  device->ResetStatesToDefaults(params->EnableAutoDepthStencil != 0);
  device->FillPresentParameters(params);
  *result = D3D_OK;
  return device;
}

// ---- Device: life ------------------------------------------------------------------------------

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
    if (shader_) shader_->Abandon();
    if (batch_) batch_->Abandon();
  }
  SDL_GL_DeleteContext(context_);
}

bool Device::CreateDrawPath() {
  shader_ = std::make_unique<DeviceShader>();
  batch_ = std::make_unique<DeviceBatch>();
  glGenSamplers(1, &sampler_);
  return shader_->Create() && batch_->Create() && sampler_ != 0;
}

void Device::DestroyDrawPath() {
  shader_.reset();
  batch_.reset();
  if (sampler_) glDeleteSamplers(1, &sampler_);
  sampler_ = 0;
}

bool Device::CreateBackBuffer() {
  glGenTextures(1, &backBufferColour_);
  glBindTexture(GL_TEXTURE_2D, backBufferColour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kBackBufferWidth, kBackBufferHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  glGenRenderbuffers(1, &backBufferDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, backBufferDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kBackBufferWidth, kBackBufferHeight);

  glGenFramebuffers(1, &backBufferFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, backBufferFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backBufferColour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            backBufferDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;

  backBufferSurface_ = std::make_shared<Surface>(Surface::Colour, kBackBufferWidth,
                                                 kBackBufferHeight, backBufferColour_, false);
  backBufferDepthSurface_ = std::make_shared<Surface>(Surface::Depth, kBackBufferWidth,
                                                      kBackBufferHeight, backBufferDepth_, false);
  colourTarget_ = backBufferSurface_;
  depthTarget_ = backBufferDepthSurface_;
  BindTarget();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

void Device::DestroyBackBuffer() {
  if (backBufferFbo_) glDeleteFramebuffers(1, &backBufferFbo_);
  if (backBufferColour_) glDeleteTextures(1, &backBufferColour_);
  if (backBufferDepth_) glDeleteRenderbuffers(1, &backBufferDepth_);
  backBufferFbo_ = backBufferColour_ = backBufferDepth_ = 0;
}

void Device::FillPresentParameters(D3DPRESENT_PARAMETERS* params) const {
  // Windowed or not, the game's picture is always 800 × 600: the window shows it unscaled, full
  // screen scales it to fit.
  params->BackBufferWidth = kBackBufferWidth;
  params->BackBufferHeight = kBackBufferHeight;
}

// What a freshly created or reset Direct3D 9 device holds.
void Device::ResetStatesToDefaults(bool autoDepthStencil) {
  renderStates_.fill(0);
  renderStates_[D3DRS_ZENABLE] = autoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
  renderStates_[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  renderStates_[D3DRS_ZWRITEENABLE] = TRUE;
  renderStates_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  renderStates_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  renderStates_[D3DRS_CULLMODE] = D3DCULL_CCW;
  renderStates_[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  renderStates_[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  renderStates_[D3DRS_FOGEND] = FloatBits(1.0f);
  renderStates_[D3DRS_LIGHTING] = TRUE;

  for (int stage = 0; stage < kStages; ++stage) {
    auto& s = stageStates_[stage];
    s.fill(0);
    s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    s[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;

    auto& sampler = samplerStates_[stage];
    sampler.fill(0);
    sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
  }

  D3DXMatrixIdentity(&world_);
  D3DXMatrixIdentity(&view_);
  D3DXMatrixIdentity(&projection_);
  D3DXMatrixIdentity(&texture0_);
  worldNormalStale_ = true;
  textures_.fill(nullptr);
  vertexFormat_ = VertexFormat{};
  vertexFormatValid_ = false;
  material_ = D3DMATERIAL9{};
  lights_.fill(D3DLIGHT9{});
  lightEnabled_.fill(FALSE);
  colourTarget_ = backBufferSurface_;
  depthTarget_ = backBufferDepthSurface_;
  viewport_ = {0, 0, kBackBufferWidth, kBackBufferHeight, 0.0f, 1.0f};
  BindTarget();
}

// ---- Device: loss ------------------------------------------------------------------------------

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

// ---- Device: frame -----------------------------------------------------------------------------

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

HRESULT Device::Clear(DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
  FlushBatch();
  BindTarget();
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(viewport_.X), static_cast<GLint>(viewport_.Y),
            static_cast<GLsizei>(viewport_.Width), static_cast<GLsizei>(viewport_.Height));
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    const D3DXCOLOR c(colour);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    // Clearing depth ignores the depth-write state, as Direct3D's Clear does.
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_STENCIL) {
    glStencilMask(0xFF);
    glClearStencil(static_cast<GLint>(stencil));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);
  return D3D_OK;
}

HRESULT Device::Present() {
  FlushBatch();
  if (WindowHidden()) lost_ = true;
  if (lost_) return D3DERR_DEVICELOST;
  PresentToWindow();
  return D3D_OK;
}

void Device::PresentToWindow() {
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  // Full screen scales the picture to fit and keeps its 4:3 shape; a window shows it unscaled
  // from its top-left corner.
  float scale = 1.0f;
  if (window_.FullScreen()) {
    scale = std::min(width / float(kBackBufferWidth), height / float(kBackBufferHeight));
  }
  const int shownWidth = static_cast<int>(kBackBufferWidth * scale);
  const int shownHeight = static_cast<int>(kBackBufferHeight * scale);
  const int left = window_.FullScreen() ? (width - shownWidth) / 2 : 0;
  const int top = window_.FullScreen() ? (height - shownHeight) / 2 : 0;

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBufferFbo_);
  // The back buffer's top row is its first; the window's is its last.
  glBlitFramebuffer(0, 0, kBackBufferWidth, kBackBufferHeight, left, height - top, left + shownWidth,
                    height - top - shownHeight, GL_COLOR_BUFFER_BIT,
                    scale == 1.0f ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(window_.Handle());
  BindTarget();
}

std::vector<std::uint8_t> Device::ReadBackBuffer() {
  FlushBatch();
  std::vector<std::uint8_t> pixels(kBackBufferWidth * kBackBufferHeight * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBufferFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kBackBufferWidth, kBackBufferHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xFF;
  return pixels;
}

const char* Device::RendererName() const {
  return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

// ---- Device: targets and viewport --------------------------------------------------------------

HRESULT Device::SetViewport(const D3DVIEWPORT9& viewport) {
  FlushBatch();
  viewport_ = viewport;
  glViewport(static_cast<GLint>(viewport.X), static_cast<GLint>(viewport.Y),
             static_cast<GLsizei>(viewport.Width), static_cast<GLsizei>(viewport.Height));
  glDepthRange(viewport.MinZ, viewport.MaxZ);
  return D3D_OK;
}

SurfacePtr Device::GetRenderTarget(DWORD index) const {
  return index == 0 ? colourTarget_ : nullptr;
}

HRESULT Device::SetRenderTarget(DWORD index, SurfacePtr surface) {
  if (index != 0 || !surface || surface->GetKind() != Surface::Colour) return D3DERR_INVALIDCALL;
  FlushBatch();
  colourTarget_ = std::move(surface);
  // A new render target brings a viewport covering all of it.
  viewport_ = {0, 0, colourTarget_->Width(), colourTarget_->Height(), 0.0f, 1.0f};
  BindTarget();
  return D3D_OK;
}

HRESULT Device::SetDepthStencilSurface(SurfacePtr surface) {
  if (surface && surface->GetKind() != Surface::Depth) return D3DERR_INVALIDCALL;
  FlushBatch();
  depthTarget_ = std::move(surface);
  BindTarget();
  return D3D_OK;
}

void Device::BindTarget() {
  if (colourTarget_ == backBufferSurface_ && depthTarget_ == backBufferDepthSurface_) {
    glBindFramebuffer(GL_FRAMEBUFFER, backBufferFbo_);
  } else {
    if (!targetFbo_) glGenFramebuffers(1, &targetFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           colourTarget_ ? colourTarget_->GlName() : 0, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    GLint stencilBits = 0;
    if (depthTarget_) {
      glBindRenderbuffer(GL_RENDERBUFFER, depthTarget_->GlName());
      glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_STENCIL_SIZE, &stencilBits);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              stencilBits ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depthTarget_ ? depthTarget_->GlName() : 0);
  }
  glViewport(static_cast<GLint>(viewport_.X), static_cast<GLint>(viewport_.Y),
             static_cast<GLsizei>(viewport_.Width), static_cast<GLsizei>(viewport_.Height));
}

// ---- Device: states ----------------------------------------------------------------------------

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (state >= renderStates_.size()) return D3DERR_INVALIDCALL;
  ChangeDrawState(renderStates_[state], value);
  return D3D_OK;
}

DWORD Device::GetRenderState(D3DRENDERSTATETYPE state) const {
  return state < renderStates_.size() ? renderStates_[state] : 0;
}

HRESULT Device::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage >= kStages || type >= kStageStateCount) return D3DERR_INVALIDCALL;
  ChangeDrawState(stageStates_[stage][type], value);
  return D3D_OK;
}

DWORD Device::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const {
  return stage < kStages && type < kStageStateCount ? stageStates_[stage][type] : 0;
}

HRESULT Device::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  if (sampler >= kStages || type >= kSamplerStateCount) return D3DERR_INVALIDCALL;
  ChangeDrawState(samplerStates_[sampler][type], value);
  return D3D_OK;
}

DWORD Device::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type) const {
  return sampler < kStages && type < kSamplerStateCount ? samplerStates_[sampler][type] : 0;
}

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX& matrix) {
  switch (type) {
    case D3DTS_WORLD:
      // Gathered vertices carry their world transform already; only the normals' matrix moves.
      world_ = matrix;
      worldNormalStale_ = true;
      return D3D_OK;
    case D3DTS_VIEW: ChangeDrawState(view_, matrix); return D3D_OK;
    case D3DTS_PROJECTION: ChangeDrawState(projection_, matrix); return D3D_OK;
    case D3DTS_TEXTURE0: ChangeDrawState(texture0_, matrix); return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

const D3DXMATRIX& Device::GetTransform(D3DTRANSFORMSTATETYPE type) const {
  switch (type) {
    case D3DTS_VIEW: return view_;
    case D3DTS_PROJECTION: return projection_;
    case D3DTS_TEXTURE0: return texture0_;
    case D3DTS_WORLD: break;
  }
  return world_;
}

void Device::ApplyRasterStates() {
  const auto& rs = renderStates_;
  if (rs[D3DRS_ZENABLE] != D3DZB_FALSE) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthFunc(GlCompare(rs[D3DRS_ZFUNC]));
  glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);

  if (rs[D3DRS_ALPHABLENDENABLE]) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  glBlendFunc(GlBlend(rs[D3DRS_SRCBLEND]), GlBlend(rs[D3DRS_DESTBLEND]));

  // Rows run top first, so a triangle Direct3D sees clockwise has a positive area in OpenGL's
  // window coordinates, which OpenGL calls counter-clockwise.
  glFrontFace(GL_CCW);
  switch (rs[D3DRS_CULLMODE]) {
    case D3DCULL_CCW:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      break;
    case D3DCULL_CW:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      break;
    default:
      glDisable(GL_CULL_FACE);
      break;
  }
}

// ---- Device: drawing ---------------------------------------------------------------------------

HRESULT Device::SetTexture(DWORD stage, const DeviceTexture* texture) {
  if (stage >= kStages) return D3DERR_INVALIDCALL;
  ChangeDrawState(textures_[stage], texture);
  return D3D_OK;
}

const DeviceTexture* Device::GetTexture(DWORD stage) const {
  return stage < kStages ? textures_[stage] : nullptr;
}

HRESULT Device::SetFVF(DWORD fvf) {
  VertexFormat format;
  if (!ReadVertexFormat(fvf, &format)) return D3DERR_INVALIDCALL;
  if (vertexFormatValid_ && vertexFormat_.fvf == fvf) return D3D_OK;
  FlushBatch();
  vertexFormat_ = format;
  vertexFormatValid_ = true;
  return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL9& material) {
  ChangeDrawState(material_, material);
  return D3D_OK;
}

HRESULT Device::SetLight(DWORD index, const D3DLIGHT9& light) {
  if (index >= kLights) return D3DERR_INVALIDCALL;
  ChangeDrawState(lights_[index], light);
  return D3D_OK;
}

HRESULT Device::LightEnable(DWORD index, BOOL enable) {
  if (index >= kLights) return D3DERR_INVALIDCALL;
  ChangeDrawState(lightEnabled_[index], enable ? BOOL{1} : BOOL{0});
  return D3D_OK;
}

const D3DXMATRIX& Device::WorldNormalMatrix() {
  if (worldNormalStale_) {
    worldNormal_ = NormalMatrix(world_);
    worldNormalStale_ = false;
  }
  return worldNormal_;
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                UINT stride) {
  if (!vertexFormatValid_ || !vertices) return D3DERR_INVALIDCALL;
  const D3DXMATRIX& normals = vertexFormat_.HasNormal() ? WorldNormalMatrix() : world_;
  if (!batch_->Append(type, primitiveCount, vertices, stride, vertexFormat_, world_, normals)) {
    return D3DERR_INVALIDCALL;
  }
  if (batch_->Full()) FlushBatch();
  return D3D_OK;
}

void Device::FlushBatch() {
  if (!batch_ || batch_->Empty()) return;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  PrepareFixedFunction(vertexFormat_, identity);
  batch_->Draw();
  ++drawCalls_;
}

void Device::BeginExternalProgram() {
  FlushBatch();
  externalProgram_ = true;
}

void Device::DrawIndexedTriangles(GLuint vertexArray, DWORD fvf, GLenum indexType,
                                  GLsizei indexCount, const void* indexOffset) {
  FlushBatch();
  if (externalProgram_) {
    ApplyRasterStates();
  } else {
    VertexFormat format;
    format.fvf = fvf;
    if (fvf & D3DFVF_NORMAL) format.normalOffset = 0;
    if (fvf & D3DFVF_DIFFUSE) format.colourOffset = 0;
    PrepareFixedFunction(format, world_);
  }
  glBindVertexArray(vertexArray);
  glDrawElements(GL_TRIANGLES, indexCount, indexType, indexOffset);
  glBindVertexArray(0);
  ++drawCalls_;
}

void Device::PrepareFixedFunction(const VertexFormat& format, const D3DXMATRIX& world) {
  ApplyRasterStates();
  ApplySamplerStates();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_[0] ? textures_[0]->GlName() : 0);
  FixedFunctionBlock block{};
  FillFixedFunctionBlock(format, world, &block);
  shader_->Use(block);
}

void Device::ApplySamplerStates() {
  glBindSampler(0, sampler_);
  const auto& s = samplerStates_[0];
  if (s == appliedSampler_) return;
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GlAddress(s[D3DSAMP_ADDRESSU]));
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GlAddress(s[D3DSAMP_ADDRESSV]));
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GlMagFilter(s[D3DSAMP_MAGFILTER]));
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER,
                      GlMinFilter(s[D3DSAMP_MINFILTER], s[D3DSAMP_MIPFILTER]));
  glSamplerParameterf(sampler_, GL_TEXTURE_LOD_BIAS, BitsFloat(s[D3DSAMP_MIPMAPLODBIAS]));
  appliedSampler_ = s;
}

void Device::FillFixedFunctionBlock(const VertexFormat& format, const D3DXMATRIX& world,
                                    FixedFunctionBlock* block) const {
  const auto& rs = renderStates_;
  const auto& stage = stageStates_[0];
  const D3DXMATRIX worldView = world * view_;
  CopyMatrix(block->worldView, worldView);
  CopyMatrix(block->projection, projection_);
  CopyMatrix(block->normalMatrix, NormalMatrix(worldView));
  CopyMatrix(block->textureMatrix, texture0_);

  CopyColour(block->materialDiffuse, material_.Diffuse);
  CopyColour(block->materialAmbient, material_.Ambient);
  CopyColour(block->materialSpecular, material_.Specular);
  CopyColour(block->materialEmissive, material_.Emissive);
  block->materialPower[0] = material_.Power;

  // Lights are given in world space; lighting happens in view space.
  CopyColour(block->ambient, rs[D3DRS_AMBIENT]);
  int count = 0;
  for (int i = 0; i < kLights; ++i) {
    if (!lightEnabled_[i]) continue;
    const D3DLIGHT9& light = lights_[i];
    block->ambient[0] += light.Ambient.r;
    block->ambient[1] += light.Ambient.g;
    block->ambient[2] += light.Ambient.b;
    if (light.Type != D3DLIGHT_DIRECTIONAL) continue;
    const D3DXVECTOR3 direction(light.Direction.x, light.Direction.y, light.Direction.z);
    D3DXVECTOR3 toLight;
    D3DXVec3TransformNormal(&toLight, &direction, &view_);
    D3DXVec3Normalize(&toLight, &toLight);
    const float towards[4] = {-toLight.x, -toLight.y, -toLight.z, 0.0f};
    std::memcpy(block->lightDirection[count], towards, sizeof towards);
    CopyColour(block->lightDiffuse[count], light.Diffuse);
    CopyColour(block->lightSpecular[count], light.Specular);
    ++count;
  }

  CopyColour(block->fogColour, rs[D3DRS_FOGCOLOR]);
  block->fogRange[0] = BitsFloat(rs[D3DRS_FOGSTART]);
  block->fogRange[1] = BitsFloat(rs[D3DRS_FOGEND]);
  // Vertex fog is taken per pixel like table fog: the game only ever asks for linear fog.
  const bool linearFog =
      rs[D3DRS_FOGTABLEMODE] == D3DFOG_LINEAR || rs[D3DRS_FOGVERTEXMODE] == D3DFOG_LINEAR;

  const bool hasTexture = textures_[0] != nullptr;
  block->vertexFlags[0] = rs[D3DRS_LIGHTING] ? 1 : 0;
  block->vertexFlags[1] = format.HasNormal() ? 1 : 0;
  block->vertexFlags[2] = format.HasColour() ? 1 : 0;
  block->vertexFlags[3] = rs[D3DRS_NORMALIZENORMALS] ? 1 : 0;
  block->lightFlags[0] = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
  block->lightFlags[1] = count;
  block->colourStage[0] = static_cast<std::int32_t>(stage[D3DTSS_COLOROP]);
  block->colourStage[1] = static_cast<std::int32_t>(stage[D3DTSS_COLORARG1]);
  block->colourStage[2] = static_cast<std::int32_t>(stage[D3DTSS_COLORARG2]);
  block->colourStage[3] = hasTexture ? 1 : 0;
  block->alphaStage[0] = static_cast<std::int32_t>(stage[D3DTSS_ALPHAOP]);
  block->alphaStage[1] = static_cast<std::int32_t>(stage[D3DTSS_ALPHAARG1]);
  block->alphaStage[2] = static_cast<std::int32_t>(stage[D3DTSS_ALPHAARG2]);
  block->alphaStage[3] = stage[D3DTSS_TEXTURETRANSFORMFLAGS] == D3DTTFF_COUNT2 ? 1 : 0;
  block->pixelFlags[0] = rs[D3DRS_FOGENABLE] && linearFog ? 1 : 0;
  block->pixelFlags[1] = static_cast<std::int32_t>(
      rs[D3DRS_ALPHATESTENABLE] ? rs[D3DRS_ALPHAFUNC] : DWORD{D3DCMP_ALWAYS});
  block->pixelFlags[2] = static_cast<std::int32_t>(rs[D3DRS_ALPHAREF] & 0xFF);
  block->clipFlags[0] = clipControl_ ? 0 : 1;
}
