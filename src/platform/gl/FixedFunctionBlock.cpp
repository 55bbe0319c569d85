/*
 * Turns the device's states into the uniform block for one draw. FillFixedFunctionBlock copies
 * matrices byte for byte and builds world × view and its normal matrix. It copies the material,
 * fog and stage-0 operations and flags, and leaves the lights to FillLights. Only stage 0 of the
 * texture and stage states is read. The world matrix comes from the caller rather than from the
 * state.
 */
#include "platform/gl/FixedFunctionBlock.h"

namespace {

// D3DXMATRIX's m is 16 floats row by row; they are copied as they stand.
void CopyMatrix(float (&out)[16], const D3DXMATRIX& m) { std::memcpy(out, m.m, sizeof out); }

void CopyColour(float (&out)[4], const D3DCOLORVALUE& c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

void CopyColour(float (&out)[4], D3DCOLOR argb) {
  // D3DXCOLOR spreads each byte over 0 … 1. For example, 0xFF808080 gives alpha 1 and red, green
  // and blue about 0.502.
  const D3DXCOLOR c(argb);
  CopyColour(out, D3DCOLORVALUE{c.r, c.g, c.b, c.a});
}

// Lights are given in world space; lighting happens in view space. Every enabled light adds its
// ambient colour; directional ones also shine. Gives the number of shining lights.
int FillLights(const DeviceState& state, FixedFunctionBlock* block) {
  // The block's ambient starts from D3DRS_AMBIENT, and each enabled light adds its own. Alpha
  // stays the render state's, and the sums are not clamped here.
  CopyColour(block->ambient, state.renderStates[D3DRS_AMBIENT]);
  int count = 0;
  // kLights equals kMaxShaderLights, so count always fits the block's light arrays.
  for (int i = 0; i < DeviceState::kLights; ++i) {
    if (!state.lightEnabled[i]) continue;
    const D3DLIGHT9& light = state.lights[i];
    block->ambient[0] += light.Ambient.r;
    block->ambient[1] += light.Ambient.g;
    block->ambient[2] += light.Ambient.b;
    // Point and spot lights add only their ambient colour and take no slot.
    if (light.Type != D3DLIGHT_DIRECTIONAL) continue;
    const D3DXVECTOR3 direction(light.Direction.x, light.Direction.y, light.Direction.z);
    D3DXVECTOR3 toLight;
    // Transforming as a normal drops the view's translation, and normalising undoes any scale.
    // Negation turns the direction the light travels into the direction towards it: a light
    // pointing down, (0, −1, 0), under an identity view gives (0, 1, 0).
    D3DXVec3TransformNormal(&toLight, &direction, &state.view);
    D3DXVec3Normalize(&toLight, &toLight);
    const float towards[4] = {-toLight.x, -toLight.y, -toLight.z, 0.0f};
    std::memcpy(block->lightDirection[count], towards, sizeof towards);
    CopyColour(block->lightDiffuse[count], light.Diffuse);
    CopyColour(block->lightSpecular[count], light.Specular);
    ++count;
  }
  return count;
}

}  // namespace

D3DXMATRIX NormalMatrix(const D3DXMATRIX& m) {
  D3DXMATRIX linear = m;
  // Translation and the projective column are cleared, so only the 3 × 3 part is inverted.
  linear._14 = linear._24 = linear._34 = 0.0f;
  linear._41 = linear._42 = linear._43 = 0.0f;
  linear._44 = 1.0f;
  D3DXMATRIX inverse;
  // A singular part, such as a zero scale, has no inverse; the stripped matrix is used as it is.
  if (!D3DXMatrixInverse(&inverse, nullptr, &linear)) return linear;
  D3DXMATRIX transposed;
  // For a uniform scale of 2, the inverse transpose holds 0.5 on its diagonal, so normals shrink
  // by half.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) transposed.m[row][column] = inverse.m[column][row];
  }
  return transposed;
}

void FillFixedFunctionBlock(const DeviceState& state, const VertexFormat& format,
                            const D3DXMATRIX& world, bool zeroToOneDepth,
                            FixedFunctionBlock* block) {
  const auto& rs = state.renderStates;
  const auto& stage = state.stageStates[0];
  // With row vectors, world × view applies the world transform first.
  const D3DXMATRIX worldView = world * state.view;
  CopyMatrix(block->worldView, worldView);
  CopyMatrix(block->projection, state.projection);
  CopyMatrix(block->normalMatrix, NormalMatrix(worldView));
  CopyMatrix(block->textureMatrix, state.texture0);

  const D3DMATERIAL9& material = state.material;
  CopyColour(block->materialDiffuse, material.Diffuse);
  CopyColour(block->materialAmbient, material.Ambient);
  CopyColour(block->materialSpecular, material.Specular);
  CopyColour(block->materialEmissive, material.Emissive);
  block->materialPower[0] = material.Power;
  const int lightCount = FillLights(state, block);

  CopyColour(block->fogColour, rs[D3DRS_FOGCOLOR]);
  // Fog distances are stored as float bits in DWORD states and read back the same way.
  block->fogRange[0] = StateToFloat(rs[D3DRS_FOGSTART]);
  block->fogRange[1] = StateToFloat(rs[D3DRS_FOGEND]);
  // Vertex fog is taken per pixel like table fog: the game only ever asks for linear fog.
  const bool linearFog =
      rs[D3DRS_FOGTABLEMODE] == D3DFOG_LINEAR || rs[D3DRS_FOGVERTEXMODE] == D3DFOG_LINEAR;

  const bool hasTexture = state.textures[0] != nullptr;
  block->vertexFlags[0] = rs[D3DRS_LIGHTING] ? 1 : 0;
  block->vertexFlags[1] = format.HasNormal() ? 1 : 0;
  block->vertexFlags[2] = format.HasColour() ? 1 : 0;
  block->vertexFlags[3] = rs[D3DRS_NORMALIZENORMALS] ? 1 : 0;
  block->lightFlags[0] = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
  block->lightFlags[1] = lightCount;
  block->colourStage[0] = static_cast<std::int32_t>(stage[D3DTSS_COLOROP]);
  block->colourStage[1] = static_cast<std::int32_t>(stage[D3DTSS_COLORARG1]);
  block->colourStage[2] = static_cast<std::int32_t>(stage[D3DTSS_COLORARG2]);
  block->colourStage[3] = hasTexture ? 1 : 0;
  block->alphaStage[0] = static_cast<std::int32_t>(stage[D3DTSS_ALPHAOP]);
  block->alphaStage[1] = static_cast<std::int32_t>(stage[D3DTSS_ALPHAARG1]);
  block->alphaStage[2] = static_cast<std::int32_t>(stage[D3DTSS_ALPHAARG2]);
  // Only a two-coordinate texture transform counts as on; any other count is treated as off.
  block->alphaStage[3] = stage[D3DTSS_TEXTURETRANSFORMFLAGS] == D3DTTFF_COUNT2 ? 1 : 0;
  block->pixelFlags[0] = rs[D3DRS_FOGENABLE] && linearFog ? 1 : 0;
  block->pixelFlags[1] = static_cast<std::int32_t>(
      rs[D3DRS_ALPHATESTENABLE] ? rs[D3DRS_ALPHAFUNC] : DWORD{D3DCMP_ALWAYS});
  // Only the low byte of the reference is kept, giving 0 … 255.
  block->pixelFlags[2] = static_cast<std::int32_t>(rs[D3DRS_ALPHAREF] & 0xFF);
  block->clipFlags[0] = zeroToOneDepth ? 0 : 1;
}
