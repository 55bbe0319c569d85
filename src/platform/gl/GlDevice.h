// The device that draws, over an OpenGL 3.3 core context: into an 800 × 600 back buffer of its
// own that Present shows in the window.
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
// Everything it is given to draw with was made by it: textures are GlTextures, meshes GlMeshes,
// effects GlEffects.
//
// The class is written in a file per concern: GlDevice.cpp its life and what it makes,
// GlDeviceTargets.cpp the back buffer, render targets and viewport, GlDeviceDraw.cpp the draws,
// GlDeviceRaster.cpp the states OpenGL is given before a draw, GlDevicePresent.cpp Clear,
// Present and read-back. Direct3D.h creates it.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <optional>

#include "platform/gl/Device.h"
#include "platform/gl/DeviceBatch.h"
#include "platform/gl/QuadCut.h"

class FixedFunctionPrograms;

class GlDevice final : public Device {
 public:
  // Null when the window cannot have an OpenGL 3.3 context, or when a HAL device is asked for
  // and only a software renderer is to be had.
  static std::unique_ptr<GlDevice> Create(D3DDEVTYPE type, Window& window);
  ~GlDevice() override;

  HRESULT Clear(DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                          UINT stride) override;
  // Clients that draw with programs of their own call it first, so that what was drawn before
  // them is underneath.
  void FlushBatch() override;
  std::vector<std::uint8_t> ReadBackBuffer() override;
  std::vector<float> ReadBackDepth() override;
  const char* RendererName() const override;

  std::optional<PaddedImage> ReadTextureFile(const std::string& path,
                                             std::string* why) const override;
  std::unique_ptr<DeviceTexture> CreateTexture(unsigned width, unsigned height,
                                               const std::uint8_t* rgba) override;
  SurfacePtr CreateDepthStencilSurface(unsigned width, unsigned height, bool d16) override;
  std::unique_ptr<XMesh> CreateMesh(const XMeshData& data) override;
  std::unique_ptr<Effect> CreateEffect(EffectDescription description,
                                       std::string* error) override;

  // Indexed triangles from a client's own vertex array, shaded like DrawPrimitiveUP with the
  // current states, transforms (world included), stage-0 texture, material and lights. The
  // array feeds the attributes of FixedFunctionBlock.h (position 0, normal 1, colour 2 as D3DCOLOR
  // bytes read with size GL_BGRA, texture coordinates 3); fvf says which of them it has. Without
  // a colour the material's diffuse is lit, or white is drawn when lighting is off.
  void DrawIndexedTriangles(GLuint vertexArray, DWORD fvf, GLenum indexType, GLsizei indexCount,
                            const void* indexOffset);
  // Between these an effect pass has its own program bound: DrawIndexedTriangles then draws
  // with that program under the current depth, blend and cull states, as an effect's
  // DrawSubset does.
  void BeginExternalProgram();
  void EndExternalProgram() { externalProgram_ = false; }
  // True when depth after projection runs 0 … 1 as in Direct3D; shaders of their own need to
  // know.
  bool HasZeroToOneDepth() const { return clipControl_; }
  // Programs built so far for combinations of states.
  std::size_t ShaderVariantCount() const;

  // Puts the depth, blend and cull states into OpenGL before a draw.
  void ApplyRasterStates();

 private:
  GlDevice(Window& window, SDL_GLContext context);
  bool CreateBackBuffer();
  bool CreateDrawPath();
  void DestroyDrawPath();
  void DestroyBackBuffer();
  void BindTarget() override;
  void ApplyViewport() override;
  void PresentToWindow() override;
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

  SDL_GLContext context_;
  bool clipControl_ = false;
  bool externalProgram_ = false;

  GLuint backBufferFbo_ = 0;
  GLuint targetFbo_ = 0;
  GLuint backBufferColour_ = 0;
  GLuint backBufferDepth_ = 0;

  // The normals' matrix of the world it was worked out for.
  D3DXMATRIX worldNormal_;
  std::optional<D3DXMATRIX> worldOfNormal_;

  std::unique_ptr<FixedFunctionPrograms> programs_;
  std::unique_ptr<DeviceBatch> batch_;
  GLuint sampler_ = 0;
  std::array<DWORD, kSamplerStateCount> appliedSampler_{};
  // While a quad is drawn alone inside the part it can change, the scissor test keeps to it.
  std::optional<RECT> quadScissor_;
};
