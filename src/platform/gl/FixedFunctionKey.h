// The states that change the code of the fixed-function program, as opposed to the numbers it
// reads from its uniform block (matrices, colours, fog distances, the alpha reference). Each key
// seen is compiled once into a program of its own, in which everything the key fixes is a
// constant: a draw without lighting carries no lighting code, one without fog no fog, and one
// whose alpha test can reject nothing has no discard, which leaves the renderer free to test
// depth before it shades.
#pragma once

#include <compare>
#include <cstdint>

#include "platform/gl/FixedFunctionBlock.h"

struct FixedFunctionKey {
  // Stage operations as the program tells them apart; any other operation passes the diffuse
  // colour through.
  enum StageOp : std::uint8_t { kDiffuse = 1, kSelectArg1 = 2, kSelectArg2 = 3, kModulate = 4 };
  // Stage arguments as the program tells them apart.
  enum StageArg : std::uint8_t { kDiffuseArg = 0, kTextureArg = 2 };

  bool lighting = false;
  bool hasNormal = false;
  bool hasColour = false;
  bool normalizeNormals = false;
  bool specular = false;
  std::uint8_t lightCount = 0;
  bool hasTexture = false;
  bool textureTransform = false;
  std::uint8_t colourOp = kDiffuse, colourArg1 = kDiffuseArg, colourArg2 = kDiffuseArg;
  std::uint8_t alphaOp = kDiffuse, alphaArg1 = kDiffuseArg, alphaArg2 = kDiffuseArg;
  bool fog = false;
  // D3DCMP_ALWAYS when there is no test or it can reject nothing.
  std::uint8_t alphaFunc = 8;
  bool depthFixUp = false;

  auto operator<=>(const FixedFunctionKey&) const = default;
};

// What the device knows of the alpha a draw can reach the test with, beyond its block: the least
// alpha of any texel of the stage-0 texture and of any vertex colour (1 when every one is
// opaque, 0 when it cannot tell).
struct AlphaFloors {
  float texel = 0.0f;
  float vertex = 0.0f;
};

// The key of a draw shaded with this block. Parts that take no part in the picture (the lights of
// an unlit draw, the texture transform of an untextured one) are left out, so that draws which
// shade alike share a program.
FixedFunctionKey KeyOf(const FixedFunctionBlock& block, const AlphaFloors& floors);
