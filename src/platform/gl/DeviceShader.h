// Direct3D 9's fixed-function pipeline, as far as the game uses it, in one OpenGL program: the
// device fills a FixedFunctionBlock from its states and the program draws with it.
//
// Vertex attributes every caller feeds the program with:
//   location 0  position, 3 floats, model space
//   location 1  normal, 3 floats
//   location 2  colour, a D3DCOLOR as 4 normalised bytes read with size GL_BGRA (so the shader
//               sees r, g, b, a whatever the byte order)
//   location 3  texture coordinates, 2 floats, Direct3D's v (0 at the top of the picture)
// Attributes the vertex format lacks are ignored by the program (see the flags below).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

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

class DeviceShader {
 public:
  DeviceShader() = default;
  DeviceShader(const DeviceShader&) = delete;
  DeviceShader& operator=(const DeviceShader&) = delete;
  ~DeviceShader();

  // Compiles and links the program; false (with the log on stderr) when the driver refuses it.
  bool Create();
  // Forgets the GL objects without deleting them, for when their context is already gone.
  void Abandon();

  // Makes the program current with its block bound, sending the block only when it differs
  // from what the program already holds.
  void Use(const FixedFunctionBlock& block);

 private:
  GLuint program_ = 0;
  GLuint blockBuffer_ = 0;
  FixedFunctionBlock uploaded_{};
  bool uploadedValid_ = false;
};
