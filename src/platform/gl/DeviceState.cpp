/*
 * Sets every state a DeviceState keeps back to Direct3D 9's starting values: each table is zeroed,
 * then only the entries whose default is not zero are written, the transforms become identity, and
 * textures, lights, material and vertex format are cleared.
 */
#include "platform/gl/DeviceState.h"

void DeviceState::ResetToDefaults(bool zEnabled, unsigned width, unsigned height) {
  renderStates.fill(0);
  renderStates[D3DRS_ZENABLE] = zEnabled ? D3DZB_TRUE : D3DZB_FALSE;
  renderStates[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  renderStates[D3DRS_ZWRITEENABLE] = TRUE;
  renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
  renderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  renderStates[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  renderStates[D3DRS_FOGEND] = FloatToState(1.0f);
  renderStates[D3DRS_LIGHTING] = TRUE;

  for (int stage = 0; stage < kStages; ++stage) {
    auto& s = stageStates[stage];
    s.fill(0);
    // Stage 0 starts by modulating the texture with the diffuse colour and taking the texture's
    // alpha; every later stage starts disabled.
    s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    s[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;

    auto& sampler = samplerStates[stage];
    sampler.fill(0);
    sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
  }

  D3DXMatrixIdentity(&world);
  D3DXMatrixIdentity(&view);
  D3DXMatrixIdentity(&projection);
  D3DXMatrixIdentity(&texture0);
  textures.fill(nullptr);
  vertexFormat = VertexFormat{};
  // Until a valid format is set again, DrawPrimitiveUP returns D3DERR_INVALIDCALL.
  vertexFormatValid = false;
  material = D3DMATERIAL9{};
  lights.fill(D3DLIGHT9{});
  lightEnabled.fill(FALSE);
  // The scissor covers the whole target: 800 × 600 gives {0, 0, 800, 600}.
  scissorRect = {0, 0, long(width), long(height)};
}
