#include "platform/gl/FixedFunctionKey.h"

#include <algorithm>

namespace {

constexpr int kTextureArgument = 2;  // D3DTA_TEXTURE, without its modifier bits

FixedFunctionKey::StageOp OpOf(std::int32_t op) {
  switch (op) {
    case D3DTOP_SELECTARG1: return FixedFunctionKey::kSelectArg1;
    case D3DTOP_SELECTARG2: return FixedFunctionKey::kSelectArg2;
    case D3DTOP_MODULATE: return FixedFunctionKey::kModulate;
    default: return FixedFunctionKey::kDiffuse;
  }
}

FixedFunctionKey::StageArg ArgOf(std::int32_t argument) {
  return (argument & 0xF) == kTextureArgument ? FixedFunctionKey::kTextureArg
                                              : FixedFunctionKey::kDiffuseArg;
}

// The least alpha the stage can give, from the least texel and diffuse alphas.
float StageAlphaFloor(const FixedFunctionKey& key, float texel, float diffuse) {
  auto argument = [&](std::uint8_t arg) {
    return arg == FixedFunctionKey::kTextureArg ? texel : diffuse;
  };
  switch (key.alphaOp) {
    case FixedFunctionKey::kSelectArg1: return argument(key.alphaArg1);
    case FixedFunctionKey::kSelectArg2: return argument(key.alphaArg2);
    case FixedFunctionKey::kModulate: return argument(key.alphaArg1) * argument(key.alphaArg2);
    default: return diffuse;
  }
}

// The least alpha of the diffuse colour: a lit vertex takes its colour, or the material's
// diffuse, clamped; an unlit one its colour, or white.
float DiffuseAlphaFloor(const FixedFunctionKey& key, const FixedFunctionBlock& block,
                        float vertex) {
  if (key.hasColour) return vertex;
  if (!key.lighting) return 1.0f;
  return std::clamp(block.materialDiffuse[3], 0.0f, 1.0f);
}

// The program rounds alpha to 0 … 255 before comparing; half a step of margin covers the
// rounding of the filtered texel and the products.
bool AlphaTestRejectsNothing(std::int32_t func, std::int32_t reference, float alphaFloor) {
  const float least = alphaFloor * 255.0f;
  switch (func) {
    case D3DCMP_NEVER:
    case D3DCMP_LESS:
    case D3DCMP_EQUAL:
    case D3DCMP_LESSEQUAL:
    case D3DCMP_NOTEQUAL: return false;
    case D3DCMP_GREATEREQUAL: return least >= float(reference);
    case D3DCMP_GREATER: return least >= float(reference) + 1.0f;
    default: return true;  // D3DCMP_ALWAYS, and anything the program does not test
  }
}

}  // namespace

FixedFunctionKey KeyOf(const FixedFunctionBlock& block, const AlphaFloors& floors) {
  FixedFunctionKey key;
  key.lighting = block.vertexFlags[0] != 0;
  key.hasColour = block.vertexFlags[2] != 0;
  if (key.lighting) {
    key.hasNormal = block.vertexFlags[1] != 0;
    key.normalizeNormals = block.vertexFlags[3] != 0;
    key.specular = block.lightFlags[0] != 0;
    key.lightCount =
        static_cast<std::uint8_t>(std::clamp(block.lightFlags[1], 0, kMaxShaderLights));
  }
  key.hasTexture = block.colourStage[3] != 0;
  key.textureTransform = key.hasTexture && block.alphaStage[3] != 0;
  key.colourOp = OpOf(block.colourStage[0]);
  key.colourArg1 = ArgOf(block.colourStage[1]);
  key.colourArg2 = ArgOf(block.colourStage[2]);
  key.alphaOp = OpOf(block.alphaStage[0]);
  key.alphaArg1 = ArgOf(block.alphaStage[1]);
  key.alphaArg2 = ArgOf(block.alphaStage[2]);
  key.fog = block.pixelFlags[0] != 0;
  key.depthFixUp = block.clipFlags[0] != 0;

  const float texel = key.hasTexture ? floors.texel : 1.0f;
  const float diffuse = DiffuseAlphaFloor(key, block, floors.vertex);
  const float alphaFloor = StageAlphaFloor(key, texel, diffuse);
  key.alphaFunc = AlphaTestRejectsNothing(block.pixelFlags[1], block.pixelFlags[2], alphaFloor)
                      ? std::uint8_t{D3DCMP_ALWAYS}
                      : static_cast<std::uint8_t>(block.pixelFlags[1]);
  return key;
}
