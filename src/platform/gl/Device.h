// The graphics device: Direct3D 9's device as the game uses it. Like Direct3D's, it is an
// interface with more than one implementation, chosen by the device type asked of Direct3D
// (Direct3D.h): GlDevice draws over an OpenGL 3.3 core context (GlDevice.h), NullDevice draws
// nothing and needs no context at all (platform/null/NullDevice.h). The game never asks which it
// has.
//
// This class is what every device keeps and how it answers: every render, texture-stage and
// sampler state by its Direct3D number and value, the four transforms, the material, the lights,
// the viewport, the scissor rectangle and the current render target, the scene's bracket and
// device loss. A query answers what was set, on any device. It also makes what the device draws
// with: textures, depth surfaces, meshes and effects, each of the device's own kind.
//
// The class is written in a file per concern: Device.cpp its life, loss, scene and Present,
// DeviceStates.cpp the calls that change what it keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl/D3DTypes.h"
#include "platform/gl/DeviceState.h"
#include "platform/gl/Surface.h"
#include "platform/image/ImageLoader.h"
#include "platform/math/D3DXMath.h"

class DeviceTexture;
class Effect;
class Window;
class XMesh;
struct EffectDescription;
struct XMeshData;

class Device {
 public:
  static constexpr unsigned kBackBufferWidth = 800;
  static constexpr unsigned kBackBufferHeight = 600;

  virtual ~Device();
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
  virtual HRESULT Clear(DWORD flags, D3DCOLOR colour, float z, DWORD stencil) = 0;

  HRESULT SetViewport(const D3DVIEWPORT9& viewport);
  const D3DVIEWPORT9& GetViewport() const { return viewport_; }
  // While D3DRS_SCISSORTESTENABLE is on, draws and Clear reach only the pixels inside it. A new
  // render target brings a rectangle covering all of it.
  HRESULT SetScissorRect(const RECT* rect);
  HRESULT GetScissorRect(RECT* rect) const;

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

  // The texture is not owned: it must outlive its use, which lasts until the stage gets another
  // texture or the gathered draws are sent. Null draws untextured: the texel counts as opaque
  // white. Only stage 0 takes part in drawing.
  HRESULT SetTexture(DWORD stage, const DeviceTexture* texture);
  const DeviceTexture* GetTexture(DWORD stage) const;
  // Untransformed positions with any of a normal, a diffuse colour, a specular colour (read past,
  // unused) and one pair of texture coordinates, e.g. 0x152, 0x142, 0x112.
  HRESULT SetFVF(DWORD fvf);
  HRESULT SetMaterial(const D3DMATERIAL9& material);
  const D3DMATERIAL9& GetMaterial() const { return state_.material; }
  // Eight light slots. Lighting uses every enabled directional light; a light of another kind
  // adds only its ambient colour.
  HRESULT SetLight(DWORD index, const D3DLIGHT9& light);
  HRESULT LightEnable(DWORD index, BOOL enable);

  // Triangle lists, strips and fans from memory, in the vertex format of SetFVF.
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                  const void* vertices, UINT stride) = 0;
  // Sends the draws the device has gathered to its renderer; every change of what shades them
  // sends them first, so that they are drawn with the states they were made under.
  virtual void FlushBatch() = 0;
  // The shortcuts that draw the same picture for less: the program of each draw's states rather
  // than the one general program, and textured quads cut down to the part of their picture that
  // can show (QuadCut.h). Off, every draw is made the straightforward way: the picture must not
  // change, which is how the shortcuts are checked.
  void UseShortcuts(bool on);
  bool Shortcuts() const { return shortcuts_; }
  // Draw calls the device has sent to its renderer since creation or the last reset of the count.
  unsigned DrawCallCount() const { return drawCalls_; }
  void ResetDrawCallCount() { drawCalls_ = 0; }

  // The back buffer as 8-bit RGBA rows, top row first; alpha is opaque (the back buffer is
  // X8R8G8B8). Gathered draws are sent first. Empty from a device that keeps no pixels.
  virtual std::vector<std::uint8_t> ReadBackBuffer() = 0;
  // The back buffer's depth, 0 at the near plane to 1 at the far one, rows as ReadBackBuffer's;
  // empty from a device that keeps no pixels.
  virtual std::vector<float> ReadBackDepth() = 0;
  virtual const char* RendererName() const = 0;

  // A picture file read for a texture of this device, as D3DX's texture loading reads it: PNG or
  // BMP, padded to powers of two (ImageLoader.h). A device that draws gets the pixels; one that
  // draws nothing gets only the sizes. Nothing, with why, when the file is missing, empty or not a
  // picture it can use. Safe on
  // any thread, so that start-up can read pictures on other cores.
  virtual std::optional<PaddedImage> ReadTextureFile(const std::string& path,
                                                     std::string* why = nullptr) const = 0;
  // Width × height texels from RGBA rows, top first; null pixels make a transparent black one.
  // Null for a size of 0.
  virtual std::unique_ptr<DeviceTexture> CreateTexture(unsigned width, unsigned height,
                                                       const std::uint8_t* rgba) = 0;
  // A depth (and, for 24-bit depth, stencil) surface for render targets.
  virtual SurfacePtr CreateDepthStencilSurface(unsigned width, unsigned height, bool d16) = 0;
  // The device's mesh of a model read from an .x file with vertices and triangles; it draws on
  // this device, which must outlive it. XMesh::Create is the way in.
  virtual std::unique_ptr<XMesh> CreateMesh(const XMeshData& data) = 0;
  // The device's effect of a parsed effect file; null, with the reason in error when given, when
  // the device cannot run it. Effect::Create is the way in.
  virtual std::unique_ptr<Effect> CreateEffect(EffectDescription description,
                                               std::string* error) = 0;

 protected:
  friend class Direct3D;

  explicit Device(Window& window) : window_(window) {}
  // What a freshly created or reset Direct3D 9 device holds, aimed at the back buffer.
  void ResetStatesToDefaults(bool autoDepthStencil);
  void FillPresentParameters(D3DPRESENT_PARAMETERS* params) const;
  bool WindowHidden() const;
  // Sends the gathered triangles before a change of value in slot, then makes the change.
  template <typename T>
  void ChangeDrawState(T& slot, const T& value);

  // What a device does with the calls that change where it draws and what it shows: aim its
  // renderer at the current targets and viewport, take a new viewport, and show the back buffer
  // in the window with the window's overlay over it.
  virtual void BindTarget() = 0;
  virtual void ApplyViewport() = 0;
  virtual void PresentToWindow() = 0;

  Window& window_;
  bool inScene_ = false;
  bool lost_ = false;
  bool forcedHidden_ = false;
  bool shortcuts_ = true;
  unsigned drawCalls_ = 0;

  SurfacePtr backBufferSurface_;
  SurfacePtr backBufferDepthSurface_;
  SurfacePtr colourTarget_;
  SurfacePtr depthTarget_;
  D3DVIEWPORT9 viewport_{};
  DeviceState state_;
};
