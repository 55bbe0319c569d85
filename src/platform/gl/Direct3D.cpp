/*
 * Gives the game Direct3D's root object over SDL's video. Create starts SDL's video subsystem
 * first, so the other calls can ask SDL about displays. GetAdapterDisplayMode reports the desktop
 * mode of display 0 in Direct3D's terms. CreateDevice builds a NullDevice for NULLREF and an
 * OpenGL device for any other type, then sets its states to defaults and fills in the present
 * parameters.
 */
#include "platform/gl/Direct3D.h"

#include <SDL.h>

#include "platform/gl/GlDevice.h"
#include "platform/null/NullDevice.h"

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
  // The format is picked from SDL's pixel format. A desktop with alpha gives A8R8G8B8, a 16-bit
  // one without alpha gives R5G6B5, and anything else, such as 24 or 32 bits without alpha, gives
  // X8R8G8B8.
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
  std::unique_ptr<Device> device;
  if (type == D3DDEVTYPE_NULLREF) {
    device = std::make_unique<NullDevice>(window);
  } else {
    device = GlDevice::Create(type, window);
  }
  if (!device) return nullptr;
  // Defaults come before the parameters are filled in; the depth test starts on only when an
  // automatic depth buffer was asked for.
  device->ResetStatesToDefaults(params->EnableAutoDepthStencil != 0);
  device->FillPresentParameters(params);
  *result = D3D_OK;
  return device;
}
