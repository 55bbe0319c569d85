// Draws: DrawPrimitiveUP's gathered triangles, a client's indexed triangles, and effect passes
// drawn with their own programs.
#include "platform/gl/Device.h"

#include "platform/gl/FixedFunctionPrograms.h"
#include "platform/gl/DeviceTexture.h"
#include "platform/gl/FixedFunctionBlock.h"

// Recomputes the inverse transpose only when worldNormalStale_ is set, so draws under one world
// transform share one computation.
const D3DXMATRIX& Device::WorldNormalMatrix() {
  if (worldNormalStale_) {
    worldNormal_ = NormalMatrix(state_.world);
    worldNormalStale_ = false;
  }
  return worldNormal_;
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                UINT stride) {
  if (!state_.vertexFormatValid || !vertices) return D3DERR_INVALIDCALL;
  // AppendVertex reads the normal matrix only for formats with a normal, so without one the world
  // matrix stands in and no inverse is computed.
  const D3DXMATRIX& normals = state_.vertexFormat.HasNormal() ? WorldNormalMatrix() : state_.world;
  if (!batch_->Append(type, primitiveCount, vertices, stride, state_.vertexFormat, state_.world,
                      normals)) {
    return D3DERR_INVALIDCALL;
  }
  if (batch_->Full()) FlushBatch();
  return D3D_OK;
}

void Device::FlushBatch() {
  if (!batch_ || batch_->Empty()) return;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // Batched positions already went through the world matrix in AppendVertex, so the program gets
  // the identity; passing world would move them twice.
  PrepareFixedFunction(state_.vertexFormat, identity, batch_->VertexAlphaFloor());
  batch_->Draw();
  ++drawCalls_;
}

void Device::BeginExternalProgram() {
  FlushBatch();
  // Once set, DrawIndexedTriangles applies only the raster states and leaves the program the
  // client made current.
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
    // Offset 0 only marks the member as present; the client's vertex array, not these offsets,
    // tells OpenGL where it lies.
    if (fvf & D3DFVF_NORMAL) format.normalOffset = 0;
    if (fvf & D3DFVF_DIFFUSE) format.colourOffset = 0;
    // The colours of a client's array are read only by OpenGL: nothing is known of their alpha.
    PrepareFixedFunction(format, state_.world, 0.0f);
  }
  glBindVertexArray(vertexArray);
  glDrawElements(GL_TRIANGLES, indexCount, indexType, indexOffset);
  glBindVertexArray(0);
  ++drawCalls_;
}

void Device::PrepareFixedFunction(const VertexFormat& format, const D3DXMATRIX& world,
                                  float vertexAlphaFloor) {
  ApplyRasterStates();
  ApplySamplerStates();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, state_.textures[0] ? state_.textures[0]->GlName() : 0);
  FixedFunctionBlock block{};
  FillFixedFunctionBlock(state_, format, world, clipControl_, &block);
  // Without variants the general program draws with a null key; with them the key joins the block
  // to floors below which the texel and vertex alpha are known not to fall, where 0 promises
  // nothing.
  if (!shaderVariants_) {
    programs_->Use(nullptr, block);
    return;
  }
  const DeviceTexture* texture = state_.textures[0];
  AlphaFloors floors;
  floors.texel = texture && texture->Opaque() ? 1.0f : 0.0f;
  floors.vertex = vertexAlphaFloor;
  const FixedFunctionKey key = KeyOf(block, floors);
  programs_->Use(&key, block);
}

void Device::UseShaderVariants(bool on) {
  FlushBatch();
  shaderVariants_ = on;
}

std::size_t Device::ShaderVariantCount() const { return programs_->VariantCount(); }
