#include "platform/gl/Direct3D.h"

#include <SDL.h>

#include <cstring>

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

}  // namespace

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
