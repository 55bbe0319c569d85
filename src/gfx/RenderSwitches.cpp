// GraphicsDevice's switches of blending, depth, light and fog that drawing code sets around its
// draws and puts back after them.
#include <cstring>

#include "gfx/GraphicsDevice.h"

namespace {

// Render states take DWORDs. Fog start and end are floats passed as their bit pattern, so they are
// byte-copied rather than numerically cast.
DWORD FloatBits(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

D3DCOLORVALUE ColourValue(const D3DXCOLOR& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void GraphicsDevice::SetAlphaBlend() {
  Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// Adds the source, weighted by its alpha, onto what is already there, so overlapping glows
// brighten rather than cover each other.
void GraphicsDevice::SetAdditiveBlend() {
  Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
}

void GraphicsDevice::DepthOn() {
  Device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  Device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

void GraphicsDevice::DepthOff() {
  Device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  Device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

// Tests depth but writes none, so solid geometry hides translucent quads while the quads do not
// hide one another.
void GraphicsDevice::DepthReadOnly() {
  Device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  Device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

void GraphicsDevice::SetLighting(bool on) {
  Device->SetRenderState(D3DRS_LIGHTING, on ? TRUE : FALSE);
}

void GraphicsDevice::SetAlphaTest(bool on) {
  Device->SetRenderState(D3DRS_ALPHATESTENABLE, on ? TRUE : FALSE);
}

// Glow quads draw unlit, with no alpha test and no depth writes. Blending is not set here, so the
// caller picks additive or alpha blend.
void GraphicsDevice::BeginGlowQuads() {
  SetLighting(false);
  SetAlphaTest(false);
  DepthReadOnly();
}

// Puts back alpha blend, full depth, alpha test and lighting, whatever was set before
// BeginGlowQuads.
void GraphicsDevice::EndGlowQuads() {
  SetAlphaBlend();
  DepthOn();
  SetAlphaTest(true);
  SetLighting(true);
}

void GraphicsDevice::SetDirectionalLight(DWORD index, const D3DXVECTOR3& direction,
                                         const D3DXCOLOR& diffuse, const D3DXCOLOR& ambient,
                                         const D3DXCOLOR& specular) {
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = ColourValue(diffuse);
  light.Ambient = ColourValue(ambient);
  light.Specular = ColourValue(specular);
  D3DXVECTOR3 normalised;
  // Normalised here, so callers need not pass a unit vector.
  D3DXVec3Normalize(&normalised, &direction);
  light.Direction = {normalised.x, normalised.y, normalised.z};
  Device->SetLight(index, light);
  Device->LightEnable(index, TRUE);
  // Enabling a light also switches lighting and specular on for every later draw.
  Device->SetRenderState(D3DRS_LIGHTING, TRUE);
  Device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
}

void GraphicsDevice::EnableFog(float start, float end, D3DCOLOR colour) {
  Device->SetRenderState(D3DRS_FOGCOLOR, colour);
  Device->SetRenderState(D3DRS_FOGSTART, FloatBits(start));
  Device->SetRenderState(D3DRS_FOGEND, FloatBits(end));
  // Vertex fog is off and table fog is linear, so fog thickens linearly per pixel between start
  // and end.
  Device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
  Device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  Device->SetRenderState(D3DRS_FOGENABLE, TRUE);
}

void GraphicsDevice::DisableFog() { Device->SetRenderState(D3DRS_FOGENABLE, FALSE); }
