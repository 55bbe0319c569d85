// The OpenGL device's life: its context, its draw path, and what it makes to draw with.
#include "platform/gl/GlDevice.h"

#include <cstring>

#include "platform/gl/FixedFunctionPrograms.h"
#include "platform/gl/GlEffect.h"
#include "platform/gl/GlMesh.h"
#include "platform/gl/GlTexture.h"
#include "platform/system/Window.h"

namespace {

// Looks for known software rasterizer names inside GL_RENDERER. A null string also counts as
// software, so a context that cannot name its renderer is refused for a HAL device.
bool IsSoftwareRenderer() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return true;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
    if (std::strstr(renderer, name)) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<GlDevice> GlDevice::Create(D3DDEVTYPE type, Window& window) {
  // The attributes apply to the next context SDL creates, so they are set before
  // SDL_GL_CreateContext.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window.Handle());
  if (!context) return nullptr;
  // Made current before any query, since epoxy_gl_version and glGetString read the current
  // context.
  SDL_GL_MakeCurrent(window.Handle(), context);
  if (epoxy_gl_version() < 33 || (type == D3DDEVTYPE_HAL && IsSoftwareRenderer())) {
    // No device owns the context yet, so it is deleted here; once a device is constructed, its
    // destructor deletes it.
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  // An interval of 0 lets a swap return without waiting for vertical sync.
  SDL_GL_SetSwapInterval(0);

  std::unique_ptr<GlDevice> device(new GlDevice(window, context));
  // On failure the unique_ptr destroys the half-built device, and its destructor deletes whatever
  // GL objects exist and the context.
  if (!device->CreateBackBuffer() || !device->CreateDrawPath()) return nullptr;
  return device;
}

GlDevice::GlDevice(Window& window, SDL_GLContext context) : Device(window), context_(context) {
  // Direct3D's depth runs 0 … 1 after projection; OpenGL 4.5 and ARB_clip_control can take that
  // as it is. Mesa's llvmpipe has it.
  clipControl_ = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
  // GL_LOWER_LEFT keeps OpenGL's origin, because the vertex shader already flips rows.
  // clipControl_ is also handed to FillFixedFunctionBlock on each draw.
  if (clipControl_) glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
}

GlDevice::~GlDevice() {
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

bool GlDevice::CreateDrawPath() {
  programs_ = std::make_unique<FixedFunctionPrograms>();
  batch_ = std::make_unique<DeviceBatch>();
  glGenSamplers(1, &sampler_);
  // This short-circuits, so a failed programs_ leaves the batch uncreated. Both objects still
  // exist, and DestroyDrawPath resets them.
  return programs_->Create() && batch_->Create() && sampler_ != 0;
}

void GlDevice::DestroyDrawPath() {
  programs_.reset();
  batch_.reset();
  if (sampler_) glDeleteSamplers(1, &sampler_);
  // Zeroed so that a second call deletes nothing.
  sampler_ = 0;
}

std::optional<PaddedImage> GlDevice::ReadTextureFile(const std::string& path,
                                                     std::string* why) const {
  return LoadPaddedImage(path, why);
}

std::unique_ptr<DeviceTexture> GlDevice::CreateTexture(unsigned width, unsigned height,
                                                       const std::uint8_t* rgba) {
  return GlTexture::Create(width, height, rgba);
}

SurfacePtr GlDevice::CreateDepthStencilSurface(unsigned width, unsigned height, bool d16) {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  if (name == 0) return nullptr;
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  // A 16-bit surface gets depth only; otherwise depth and stencil share one 24/8 buffer.
  glRenderbufferStorage(GL_RENDERBUFFER, d16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8,
                        static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  return std::make_shared<Surface>(Surface::Depth, width, height, name, true);
}

std::unique_ptr<XMesh> GlDevice::CreateMesh(const XMeshData& data) {
  return std::make_unique<GlMesh>(*this, data);
}

std::unique_ptr<Effect> GlDevice::CreateEffect(EffectDescription description,
                                               std::string* error) {
  return GlEffect::Create(*this, std::move(description), error);
}
