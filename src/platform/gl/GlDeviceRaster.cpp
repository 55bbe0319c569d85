// The depth, blend, cull and sampler states, put into OpenGL before a draw.
#include "platform/gl/GlDevice.h"

namespace {

// Any value other than the seven listed, D3DCMP_ALWAYS included, yields GL_ALWAYS.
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

// Factors without a case here fall back to GL_ONE, so such a blend acts as if that factor were
// one.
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

// Only D3DTADDRESS_CLAMP clamps; every other address mode, mirror and border among them, repeats.
GLint GlAddress(DWORD address) {
  return address == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

GLint GlMagFilter(DWORD filter) { return filter == D3DTEXF_POINT ? GL_NEAREST : GL_LINEAR; }

// The mip filter picks the mipmapped variant. Any other mip filter, D3DTEXF_NONE among them,
// samples without mipmaps: e.g. MINFILTER LINEAR with MIPFILTER NONE gives GL_LINEAR.
GLint GlMinFilter(DWORD filter, DWORD mipFilter) {
  const bool linear = filter != D3DTEXF_POINT;
  switch (mipFilter) {
    case D3DTEXF_POINT: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
  }
}

}  // namespace

// Reads the render-state table afresh on each call and sets depth, blend, scissor and cull state,
// so OpenGL matches the table whatever the previous draw left.
void GlDevice::ApplyRasterStates() {
  const auto& rs = state_.renderStates;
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

  // Rows run top first, so OpenGL's scissor box is Direct3D's rectangle as it is.
  if (rs[D3DRS_SCISSORTESTENABLE] || quadScissor_) {
    // Uses the Direct3D rectangle when its test is on, else the quad's box; with both, their
    // overlap. E.g. scissor (0,0,100,100) and quad box (50,50,200,200) give (50,50,100,100).
    RECT r = rs[D3DRS_SCISSORTESTENABLE] ? state_.scissorRect : *quadScissor_;
    if (quadScissor_) r = Intersection(r, *quadScissor_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(r.left), GLint(r.top), GLsizei(r.right - r.left), GLsizei(r.bottom - r.top));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }

  // Rows run top first, so a triangle Direct3D sees clockwise has a positive area in OpenGL's
  // window coordinates, which OpenGL calls counter-clockwise.
  glFrontFace(GL_CCW);
  // D3DCULL_CCW removes the triangles Direct3D sees counter-clockwise, which are OpenGL's back
  // faces under GL_CCW; D3DCULL_NONE and unknown values turn culling off.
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

// The sampler is bound to unit 0 on every call, but its parameters are rewritten only when stage
// 0's states differ from the copy kept in appliedSampler_.
void GlDevice::ApplySamplerStates() {
  glBindSampler(0, sampler_);
  const auto& s = state_.samplerStates[0];
  if (s == appliedSampler_) return;
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GlAddress(s[D3DSAMP_ADDRESSU]));
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GlAddress(s[D3DSAMP_ADDRESSV]));
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GlMagFilter(s[D3DSAMP_MAGFILTER]));
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER,
                      GlMinFilter(s[D3DSAMP_MINFILTER], s[D3DSAMP_MIPFILTER]));
  glSamplerParameterf(sampler_, GL_TEXTURE_LOD_BIAS, StateToFloat(s[D3DSAMP_MIPMAPLODBIAS]));
  appliedSampler_ = s;
}
