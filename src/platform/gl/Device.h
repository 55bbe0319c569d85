// The graphics device: Direct3D 9's device as the game uses it, over an OpenGL 3.3 core context.
// It keeps every render, texture-stage and sampler state by its Direct3D number and value, the
// four transforms, the viewport and the current render target, and draws into an 800 × 600
// back buffer of its own that Present shows in the window.
//
// The back buffer and every render target hold their rows top first, as Direct3D's do: the
// picture is drawn upside down in OpenGL terms, so that viewport, scissor and read-back rows are
// Direct3D's rows and a render target's texture is sampled with Direct3D's v.
//
// Drawing goes through programs that do what Direct3D 9's fixed-function pipeline does for the
// states the game sets: one for each combination of the states that change the code, built on
// first use (FixedFunctionPrograms.h, FixedFunctionKey.h). DrawPrimitiveUP calls are gathered
// into one OpenGL draw for as long as nothing that shades them changes: any state, transform
// other than the world, texture, material, light or target that changes value, a Clear,
// EndScene, Present, a read-back or a draw of another kind sends the gathered triangles first.
// The world transform is applied to the gathered vertices themselves, so quads that each have
// their own placement still share a draw. A textured quad whose picture is clear over much of its
// area is drawn alone within the part of the target it can change, or not at all when it can
// change nothing (QuadCut.h).
//
// The class is written in a file per concern: Device.cpp its life and loss, DeviceState.h what it
// keeps and DeviceStates.cpp the calls that change it, DeviceTargets.cpp the back buffer, render
// targets and viewport, DeviceDraw.cpp the draws, DeviceRaster.cpp the states OpenGL is given
// before a draw, DevicePresent.cpp the scene, Clear, Present and read-back. Direct3D.h creates it.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gl/D3DTypes.h"
#include "platform/gl/DeviceBatch.h"
#include "platform/gl/DeviceState.h"
#include "platform/gl/QuadCut.h"
#include "platform/gl/Surface.h"
#include "platform/math/D3DXMath.h"

class FixedFunctionPrograms;
class DeviceTexture;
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
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                          UINT stride);
  // Indexed triangles from a client's own vertex array, shaded like DrawPrimitiveUP with the
  // current states, transforms (world included), stage-0 texture, material and lights. The
  // array feeds the attributes of FixedFunctionBlock.h (position 0, normal 1, colour 2 as D3DCOLOR
  // bytes read with size GL_BGRA, texture coordinates 3); fvf says which of them it has. Without
  // a colour the material's diffuse is lit, or white is drawn when lighting is off.
  void DrawIndexedTriangles(GLuint vertexArray, DWORD fvf, GLenum indexType, GLsizei indexCount,
                            const void* indexOffset);
  // Sends the gathered DrawPrimitiveUP triangles to OpenGL. Clients that draw with programs of
  // their own call it first, so that what was drawn before them is underneath.
  void FlushBatch();
  // Between these an effect pass has its own program bound: DrawIndexedTriangles then draws
  // with that program under the current depth, blend and cull states, as an effect's
  // DrawSubset does.
  void BeginExternalProgram();
  void EndExternalProgram() { externalProgram_ = false; }
  // True when depth after projection runs 0 … 1 as in Direct3D; shaders of their own need to
  // know.
  bool HasZeroToOneDepth() const { return clipControl_; }
  // The shortcuts that draw the same picture for less: the program of each draw's states rather
  // than the one general program, and textured quads cut down to the part of their picture that
  // can show (QuadCut.h). Off, every draw is made the straightforward way: the picture must not
  // change, which is how the shortcuts are checked.
  void UseShortcuts(bool on);
  bool Shortcuts() const { return shortcuts_; }
  // Programs built so far for combinations of states.
  std::size_t ShaderVariantCount() const;
  // OpenGL draw calls issued by the device since creation or the last reset of the count.
  unsigned DrawCallCount() const { return drawCalls_; }
  void ResetDrawCallCount() { drawCalls_ = 0; }

  // Puts the depth, blend and cull states into OpenGL before a draw.
  void ApplyRasterStates();

  // The back buffer as 8-bit RGBA rows, top row first; alpha is opaque (the back buffer is
  // X8R8G8B8). Gathered draws are sent first.
  std::vector<std::uint8_t> ReadBackBuffer();
  // The back buffer's depth, 0 at the near plane to 1 at the far one, rows as ReadBackBuffer's.
  std::vector<float> ReadBackDepth();
  const char* RendererName() const;

 private:
  friend class Direct3D;

  Device(Window& window, SDL_GLContext context);
  bool CreateBackBuffer();
  bool CreateDrawPath();
  void DestroyDrawPath();
  void DestroyBackBuffer();
  void ResetStatesToDefaults(bool autoDepthStencil);
  void FillPresentParameters(D3DPRESENT_PARAMETERS* params) const;
  bool WindowHidden() const;
  void BindTarget();
  void PresentToWindow();
  // Sends the gathered triangles before a change of value in slot, then makes the change.
  template <typename T>
  void ChangeDrawState(T& slot, const T& value);
  const D3DXMATRIX& WorldNormalMatrix();
  // vertexAlphaFloor: the least alpha of the vertices' colours, as far as the device knows.
  void PrepareFixedFunction(const VertexFormat& format, const D3DXMATRIX& world,
                            float vertexAlphaFloor);
  void ApplySamplerStates();
  // Where the textured quad of a DrawPrimitiveUP call can change the target: anywhere it covers,
  // nowhere, or only inside a rectangle of the target small enough to be worth drawing the quad
  // alone with the scissor test (QuadCut.h).
  enum class QuadReach { Everywhere, Inside, Nowhere };
  QuadReach TexturedQuadReach(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                              UINT stride, RECT& inside) const;
  // The target's rectangle where a model-space quad lands under the world, view and projection;
  // false when part of it lies behind the eye.
  bool QuadOnTarget(const D3DXVECTOR3 (&corners)[4], RECT& rect) const;
  HRESULT AppendVertices(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                         UINT stride);

  Window& window_;
  SDL_GLContext context_;
  bool inScene_ = false;
  bool lost_ = false;
  bool forcedHidden_ = false;
  bool clipControl_ = false;
  bool externalProgram_ = false;

  GLuint backBufferFbo_ = 0;
  GLuint targetFbo_ = 0;
  GLuint backBufferColour_ = 0;
  GLuint backBufferDepth_ = 0;
  SurfacePtr backBufferSurface_;
  SurfacePtr backBufferDepthSurface_;
  SurfacePtr colourTarget_;
  SurfacePtr depthTarget_;
  D3DVIEWPORT9 viewport_{};

  DeviceState state_;
  D3DXMATRIX worldNormal_;
  bool worldNormalStale_ = true;

  std::unique_ptr<FixedFunctionPrograms> programs_;
  bool shortcuts_ = true;
  std::unique_ptr<DeviceBatch> batch_;
  GLuint sampler_ = 0;
  std::array<DWORD, kSamplerStateCount> appliedSampler_{};
  unsigned drawCalls_ = 0;
  // While a quad is drawn alone inside the part it can change, the scissor test keeps to it.
  std::optional<RECT> quadScissor_;
};
