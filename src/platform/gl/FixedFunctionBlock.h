// Direct3D 9's fixed-function pipeline as the device's program sees it: the vertex attributes every
// caller feeds it and the uniform block the device fills from its states before a draw.
//
// Vertex attributes:
//   location 0  position, 3 floats, model space
//   location 1  normal, 3 floats
//   location 2  colour, a D3DCOLOR as 4 normalised bytes read with size GL_BGRA (so the shader
//               sees r, g, b, a whatever the byte order)
//   location 3  texture coordinates, 2 floats, Direct3D's v (0 at the top of the picture)
// Attributes the vertex format lacks are ignored by the program (see the flags below).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/gl/DeviceBatch.h"
#include "platform/gl/DeviceState.h"

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kColourAttribute = 2;
constexpr GLuint kTexCoordAttribute = 3;
constexpr int kMaxShaderLights = 8;

// The program's uniform block in std140 layout. Matrices are D3DX matrices copied as they are:
// the program reads them transposed and multiplies column vectors, which is Direct3D's
// row-vector product.
struct FixedFunctionBlock {
  float worldView[16];
  float projection[16];
  // The inverse transpose of worldView's 3 × 3 part, which carries normals.
  float normalMatrix[16];
  float textureMatrix[16];
  float materialDiffuse[4];
  float materialAmbient[4];
  float materialSpecular[4];
  float materialEmissive[4];
  // D3DRS_AMBIENT plus the ambient colours of all enabled lights.
  float ambient[4];
  // x: the material's specular power.
  float materialPower[4];
  float fogColour[4];
  // x, y: fog start and end in eye depth.
  float fogRange[4];
  // lighting on, vertex has a normal, vertex has a colour, normalise normals
  std::int32_t vertexFlags[4];
  // specular on, number of lights
  std::int32_t lightFlags[4];
  // colour op, arg 1, arg 2, a texture is bound
  std::int32_t colourStage[4];
  // alpha op, arg 1, arg 2, texture transform on
  std::int32_t alphaStage[4];
  // fog on, alpha compare function (D3DCMP_ALWAYS when the test is off), alpha reference
  std::int32_t pixelFlags[4];
  // x: the driver has no glClipControl, so Direct3D's 0 … 1 depth is stretched to OpenGL's −1 … 1
  std::int32_t clipFlags[4];
  // Towards each light, in view space.
  float lightDirection[kMaxShaderLights][4];
  float lightDiffuse[kMaxShaderLights][4];
  float lightSpecular[kMaxShaderLights][4];
};

// What carries normals for a row-vector transform m: the inverse transpose of its 3 × 3 part,
// or the part itself when it has no inverse.
D3DXMATRIX NormalMatrix(const D3DXMATRIX& m);

// The block for a draw of vertices in format under world with the device's states;
// zeroToOneDepth says whether the driver takes Direct3D's depth range as it is.
void FillFixedFunctionBlock(const DeviceState& state, const VertexFormat& format,
                            const D3DXMATRIX& world, bool zeroToOneDepth,
                            FixedFunctionBlock* block);
