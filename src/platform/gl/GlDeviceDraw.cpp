// Draws: DrawPrimitiveUP's gathered triangles, a client's indexed triangles, and effect passes
// drawn with their own programs.
#include "platform/gl/GlDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gl/FixedFunctionBlock.h"
#include "platform/gl/FixedFunctionPrograms.h"
#include "platform/gl/GlTexture.h"

// Recomputes the normal matrix only when the world's bytes differ from the world it was last made
// for, so a run of draws under one world calls NormalMatrix once.
const D3DXMATRIX& GlDevice::WorldNormalMatrix() {
  if (!worldOfNormal_ || std::memcmp(&*worldOfNormal_, &state_.world, sizeof state_.world) != 0) {
    worldNormal_ = NormalMatrix(state_.world);
    worldOfNormal_ = state_.world;
  }
  return worldNormal_;
}

namespace {

// A quad drawn alone costs a draw of its own; below this many pixels of target it is cheaper to
// let it shade the pixels it cannot change along with the quads drawn with it.
constexpr long kLeastPixelsWorthADraw = 64 * 64;

long Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The point as a row vector through m, w kept.
D3DXVECTOR4 ToClip(const D3DXVECTOR3& p, const D3DXMATRIX& m) {
  // Uses D3DX's row-vector convention: with an implicit w of 1, the fourth row adds the
  // translation.
  return D3DXVECTOR4(p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41,
                     p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
                     p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43,
                     p.x * m._14 + p.y * m._24 + p.z * m._34 + m._44);
}

}  // namespace

bool GlDevice::QuadOnTarget(const D3DXVECTOR3 (&corners)[4], RECT& rect) const {
  // Row vectors compose left to right: world first, then view, then projection.
  const D3DXMATRIX toClip = state_.world * state_.view * state_.projection;
  float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
  for (const D3DXVECTOR3& corner : corners) {
    const D3DXVECTOR4 clip = ToClip(corner, toClip);
    // A corner on or behind the eye plane has no place on the target; the negated comparison also
    // catches a NaN w.
    if (!(clip.w > 1e-6f)) return false;
    const float x = viewport_.X + (clip.x / clip.w + 1.0f) * 0.5f * viewport_.Width;
    // Clip y of +1 lands on viewport_.Y, the top row, and −1 lands on viewport_.Y + Height.
    const float y = viewport_.Y + (1.0f - clip.y / clip.w) * 0.5f * viewport_.Height;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  const RECT target = {long(viewport_.X), long(viewport_.Y), long(viewport_.X + viewport_.Width),
                       long(viewport_.Y + viewport_.Height)};
  // A pixel more all round, for the rounding of positions on their way to the target.
  const float margin = 1.0f;
  // The bounds are clamped to ±1e6 before the cast, then cut to the viewport. For example, x from
  // 10.3 to 50.7 becomes 9 … 52.
  rect = Intersection(RECT{long(std::floor(std::max(left - margin, -1e6f))),
                           long(std::floor(std::max(top - margin, -1e6f))),
                           long(std::ceil(std::min(right + margin, 1e6f))),
                           long(std::ceil(std::min(bottom + margin, 1e6f)))},
                      target);
  return true;
}

GlDevice::QuadReach GlDevice::TexturedQuadReach(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                                const void* vertices, UINT stride,
                                                RECT& inside) const {
  const GlTexture* texture = GlTextureOf(state_.textures[0]);
  // Only a stage-0 texture whose alpha is known, and only with shortcuts_ on, can narrow where a
  // quad draws.
  if (!shortcuts_ || !texture) return QuadReach::Everywhere;
  std::array<const std::uint8_t*, 4> corners;
  if (!ReadQuadCorners(type, primitiveCount, vertices, stride, corners)) {
    return QuadReach::Everywhere;
  }
  const auto& sampler = state_.samplerStates[0];
  QuadTexture sampled;
  sampled.width = texture->Width();
  sampled.height = texture->Height();
  // Only clamp addressing is told apart; every other mode is taken as not clamped.
  sampled.clampU = sampler[D3DSAMP_ADDRESSU] == D3DTADDRESS_CLAMP;
  sampled.clampV = sampler[D3DSAMP_ADDRESSV] == D3DTADDRESS_CLAMP;
  sampled.alpha = &texture->Alpha();
  D3DXVECTOR3 part[4];
  switch (VisiblePartOfQuad(corners, state_.vertexFormat, sampled, InvisibleTexelAlpha(state_),
                            part)) {
    case QuadCut::Nothing: return QuadReach::Nowhere;
    case QuadCut::Whole: return QuadReach::Everywhere;
    case QuadCut::Part: break;
  }
  D3DXVECTOR3 whole[4];
  for (int i = 0; i < 4; ++i) std::memcpy(&whole[i], corners[i], sizeof whole[i]);
  RECT covered;
  // The whole quad's rectangle measures the quad's cost, and the visible part's rectangle becomes
  // the scissor.
  if (!QuadOnTarget(whole, covered) || !QuadOnTarget(part, inside)) return QuadReach::Everywhere;
  // An empty visible rectangle means the quad changes no pixel of the target.
  if (Area(inside) == 0) return QuadReach::Nowhere;
  // Example: covered 100 × 100 = 10000 and inside 80 × 80 = 6400 gives 25600 ≤ 30000, so the quad
  // is drawn alone. A quad under 64 × 64, or one visible over more than three quarters, stays in
  // the batch.
  const bool worthADraw =
      Area(covered) >= kLeastPixelsWorthADraw && Area(inside) * 4 <= Area(covered) * 3;
  return worthADraw ? QuadReach::Inside : QuadReach::Everywhere;
}

HRESULT GlDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                  const void* vertices, UINT stride) {
  if (!state_.vertexFormatValid || !vertices) return D3DERR_INVALIDCALL;
  RECT inside;
  switch (TexturedQuadReach(type, primitiveCount, vertices, stride, inside)) {
    case QuadReach::Nowhere: return D3D_OK;
    case QuadReach::Everywhere: return AppendVertices(type, primitiveCount, vertices, stride);
    case QuadReach::Inside: break;
  }
  // Flushing before and after sends the quad in a draw of its own, with quadScissor_ set only for
  // that draw.
  FlushBatch();
  quadScissor_ = inside;
  const HRESULT result = AppendVertices(type, primitiveCount, vertices, stride);
  FlushBatch();
  quadScissor_.reset();
  return result;
}

HRESULT GlDevice::AppendVertices(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                 const void* vertices, UINT stride) {
  // Without a normal the normal matrix goes unused, so the world stands in rather than computing
  // one.
  const D3DXMATRIX& normals = state_.vertexFormat.HasNormal() ? WorldNormalMatrix() : state_.world;
  if (!batch_->Append(type, primitiveCount, vertices, stride, state_.vertexFormat, state_.world,
                      normals)) {
    return D3DERR_INVALIDCALL;
  }
  // A full batch is sent now, so the next append starts empty.
  if (batch_->Full()) FlushBatch();
  return D3D_OK;
}

void GlDevice::FlushBatch() {
  if (!batch_ || batch_->Empty()) return;
  // Append has already applied each draw's world to the gathered vertices, so the batch is shaded
  // with an identity world.
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  PrepareFixedFunction(state_.vertexFormat, identity, batch_->VertexAlphaFloor());
  batch_->Draw();
  ++drawCalls_;
}

void GlDevice::BeginExternalProgram() {
  FlushBatch();
  externalProgram_ = true;
}

void GlDevice::DrawIndexedTriangles(GLuint vertexArray, DWORD fvf, GLenum indexType,
                                    GLsizei indexCount, const void* indexOffset) {
  FlushBatch();
  if (externalProgram_) {
    // With an effect's program bound, only the raster states are set; the block, sampler and
    // texture are left to the effect.
    ApplyRasterStates();
  } else {
    VertexFormat format;
    format.fvf = fvf;
    // Offsets of 0 only mark which attributes exist; the vertex array object holds the array's
    // real layout.
    if (fvf & D3DFVF_NORMAL) format.normalOffset = 0;
    if (fvf & D3DFVF_DIFFUSE) format.colourOffset = 0;
    // The colours of a client's array are read only by OpenGL: nothing is known of their alpha.
    PrepareFixedFunction(format, state_.world, 0.0f);
  }
  glBindVertexArray(vertexArray);
  glDrawElements(GL_TRIANGLES, indexCount, indexType, indexOffset);
  // Unbound so that later GL calls cannot alter the client's vertex array.
  glBindVertexArray(0);
  ++drawCalls_;
}

void GlDevice::PrepareFixedFunction(const VertexFormat& format, const D3DXMATRIX& world,
                                    float vertexAlphaFloor) {
  ApplyRasterStates();
  ApplySamplerStates();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, GlNameOf(state_.textures[0]));
  FixedFunctionBlock block{};
  FillFixedFunctionBlock(state_, format, world, clipControl_, &block);
  // Without shortcuts every draw goes through the general program, which reads each choice from
  // the block.
  if (!shortcuts_) {
    programs_->Use(nullptr, block);
    return;
  }
  const DeviceTexture* texture = state_.textures[0];
  AlphaFloors floors;
  // No texture, or one not known to be opaque, gives a floor of 0, which lets KeyOf remove the
  // alpha test only when the block's own settings make it reject nothing.
  floors.texel = texture && texture->Opaque() ? 1.0f : 0.0f;
  floors.vertex = vertexAlphaFloor;
  const FixedFunctionKey key = KeyOf(block, floors);
  programs_->Use(&key, block);
}

std::size_t GlDevice::ShaderVariantCount() const { return programs_->VariantCount(); }
