/*
 * Builds and feeds the general fixed-function GLSL program. Its vertex stage transforms by
 * worldView and projection, lights with the first lightFlags.y directional lights, and when
 * clipFlags.x is set turns Direct3D's 0 to 1 depth into OpenGL's -1 to 1 by z' = 2z - w; its
 * fragment stage runs texture stage 0's select or modulate, adds specular, blends linear fog
 * (fogRange.x 10, fogRange.y 50 and eye depth 30 give a factor of 0.5) and rounds alpha to 0 to
 * 255 for a test whose codes 1 to 7 follow D3DCMP_NEVER to D3DCMP_GREATEREQUAL. Create compiles
 * and links the program, ties its block to a binding point and makes the uniform buffer; Use needs
 * a successful Create in the current context and sends the block only when it has changed.
 */
#include "platform/gl/DeviceShader.h"

#include "platform/gl/GlProgram.h"

#include <cstdio>
#include <cstring>

namespace {

// Binding point joining the program's FixedFunction block to blockBuffer_: Create ties the block
// to it once, and every Use attaches the buffer to it.
constexpr GLuint kBlockBinding = 0;

// Shared by both stages; std140 packs it exactly as FixedFunctionBlock.
constexpr const char* kBlockSource = R"(#version 330 core
layout(std140) uniform FixedFunction {
  mat4 worldView;
  mat4 projection;
  mat4 normalMatrix;
  mat4 textureMatrix;
  vec4 materialDiffuse;
  vec4 materialAmbient;
  vec4 materialSpecular;
  vec4 materialEmissive;
  vec4 ambient;
  vec4 materialPower;
  vec4 fogColour;
  vec4 fogRange;
  ivec4 vertexFlags;
  ivec4 lightFlags;
  ivec4 colourStage;
  ivec4 alphaStage;
  ivec4 pixelFlags;
  ivec4 clipFlags;
  vec4 lightDirection[8];
  vec4 lightDiffuse[8];
  vec4 lightSpecular[8];
};
)";

// Direct3D's per-vertex lighting for directional lights, in view space, with the local viewer
// (D3DRS_LOCALVIEWER's default). A vertex colour stands in for the material's diffuse, as
// D3DRS_DIFFUSEMATERIALSOURCE's default D3DMCS_COLOR1 asks; the other material colours always
// come from the material. Specular light only falls on faces the light reaches.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec2 texCoord;

out vec4 diffuseColour;
out vec3 specularColour;
out vec2 stageTexCoord;
out float eyeDepth;

void Light(vec3 viewPosition, vec4 vertexColour) {
  vec3 n = vertexFlags.y != 0 ? mat3(normalMatrix) * normal : vec3(0.0);
  if (vertexFlags.w != 0 && dot(n, n) > 0.0) n = normalize(n);
  vec4 diffuseSource = vertexFlags.z != 0 ? vertexColour : materialDiffuse;
  vec3 toEye = dot(viewPosition, viewPosition) > 0.0 ? -normalize(viewPosition) : vec3(0.0);
  vec3 diffuseLight = vec3(0.0);
  vec3 specularLight = vec3(0.0);
  for (int i = 0; i < lightFlags.y; ++i) {
    vec3 toLight = lightDirection[i].xyz;
    float facing = dot(n, toLight);
    if (facing <= 0.0) continue;
    diffuseLight += lightDiffuse[i].rgb * facing;
    if (lightFlags.x != 0) {
      float highlight = dot(n, normalize(toLight + toEye));
      if (highlight > 0.0) specularLight += lightSpecular[i].rgb * pow(highlight, materialPower.x);
    }
  }
  diffuseColour.rgb = clamp(materialEmissive.rgb + materialAmbient.rgb * ambient.rgb +
                            diffuseSource.rgb * diffuseLight, 0.0, 1.0);
  diffuseColour.a = clamp(diffuseSource.a, 0.0, 1.0);
  specularColour = clamp(materialSpecular.rgb * specularLight, 0.0, 1.0);
}

void main() {
  vec4 viewPosition = worldView * vec4(position, 1.0);
  gl_Position = projection * viewPosition;
  // Our targets hold their rows top first: Direct3D's top must land on row 0.
  gl_Position.y = -gl_Position.y;
  if (clipFlags.x != 0) gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;
  eyeDepth = viewPosition.z;
  vec4 vertexColour = vertexFlags.z != 0 ? colour : vec4(1.0);
  if (vertexFlags.x != 0) {
    Light(viewPosition.xyz, vertexColour);
  } else {
    diffuseColour = vertexColour;
    specularColour = vec3(0.0);
  }
  stageTexCoord = alphaStage.w != 0 ? (textureMatrix * vec4(texCoord, 1.0, 0.0)).xy : texCoord;
}
)";

// Texture stage 0, the specular sum, table fog and the alpha test. With no texture bound the
// texel counts as opaque white, so a textured op falls back to the diffuse colour.
constexpr const char* kFragmentSource = R"(
uniform sampler2D stageTexture;

in vec4 diffuseColour;
in vec3 specularColour;
in vec2 stageTexCoord;
in float eyeDepth;

out vec4 fragColour;

const int kTexture = 2;
const int kSelectArg1 = 2;
const int kSelectArg2 = 3;
const int kModulate = 4;

vec4 StageArgument(int argument, vec4 texel) {
  // At stage 0 the current colour is the diffuse one.
  return (argument & 0xF) == kTexture ? texel : diffuseColour;
}

vec4 StageOperation(ivec4 stage, vec4 texel) {
  vec4 arg1 = StageArgument(stage.y, texel);
  vec4 arg2 = StageArgument(stage.z, texel);
  if (stage.x == kSelectArg1) return arg1;
  if (stage.x == kSelectArg2) return arg2;
  if (stage.x == kModulate) return arg1 * arg2;
  return diffuseColour;
}

bool AlphaTestPasses(float alpha) {
  int a = int(floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5));
  int reference = pixelFlags.z;
  switch (pixelFlags.y) {
    case 1: return false;
    case 2: return a < reference;
    case 3: return a == reference;
    case 4: return a <= reference;
    case 5: return a > reference;
    case 6: return a != reference;
    case 7: return a >= reference;
  }
  return true;
}

float FogFactor() {
  float span = fogRange.y - fogRange.x;
  if (span <= 0.0) return eyeDepth < fogRange.y ? 1.0 : 0.0;
  return clamp((fogRange.y - eyeDepth) / span, 0.0, 1.0);
}

void main() {
  vec4 texel = colourStage.w != 0 ? texture(stageTexture, stageTexCoord) : vec4(1.0);
  vec3 rgb = StageOperation(colourStage, texel).rgb;
  float alpha = StageOperation(alphaStage, texel).a;
  rgb = min(rgb + specularColour, vec3(1.0));
  if (pixelFlags.x != 0) rgb = mix(fogColour.rgb, rgb, FogFactor());
  if (!AlphaTestPasses(alpha)) discard;
  fragColour = vec4(rgb, alpha);
}
)";

}  // namespace

// Zero names are skipped, so an abandoned shader, or one whose Create failed before making them,
// makes no delete call.
DeviceShader::~DeviceShader() {
  if (program_) glDeleteProgram(program_);
  if (blockBuffer_) glDeleteBuffers(1, &blockBuffer_);
}

void DeviceShader::Abandon() {
  program_ = 0;
  blockBuffer_ = 0;
}

bool DeviceShader::Create() {
  std::string log;
  // Each stage is compiled from the block declaration followed by its body; the block source
  // carries the #version line, which GLSL needs before anything else.
  program_ = BuildProgram({kBlockSource, kVertexSource}, {kBlockSource, kFragmentSource}, log);
  if (!program_) {
    std::fprintf(stderr, "fixed-function program: %s\n", log.c_str());
    return false;
  }

  const GLuint blockIndex = glGetUniformBlockIndex(program_, "FixedFunction");
  GLint blockSize = 0;
  glGetActiveUniformBlockiv(program_, blockIndex, GL_UNIFORM_BLOCK_DATA_SIZE, &blockSize);
  // Under std140 the declared block takes 864 bytes (four 64-byte matrices, eight vec4s, six
  // ivec4s and three arrays of eight vec4s); Use copies FixedFunctionBlock byte for byte, so any
  // other size would misplace members.
  if (blockIndex == GL_INVALID_INDEX || blockSize != GLint(sizeof(FixedFunctionBlock))) {
    std::fprintf(stderr, "fixed-function program: block of %d bytes, expected %zu\n", blockSize,
                 sizeof(FixedFunctionBlock));
    return false;
  }
  glUniformBlockBinding(program_, blockIndex, kBlockBinding);
  // The sampler uniform is set on the current program, hence glUseProgram first; unit 0 is where
  // PrepareFixedFunction binds the stage texture.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "stageTexture"), 0);

  glGenBuffers(1, &blockBuffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, blockBuffer_);
  // Storage is only reserved here; the first Use fills it, since uploadedValid_ is still false
  // then.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FixedFunctionBlock), nullptr, GL_DYNAMIC_DRAW);
  return true;
}

void DeviceShader::Use(const FixedFunctionBlock& block) {
  glUseProgram(program_);
  // Other programs (the effects) may have taken the binding point in between.
  glBindBufferBase(GL_UNIFORM_BUFFER, kBlockBinding, blockBuffer_);
  // uploadedValid_ keeps a block equal to the zeroed uploaded_ from being skipped before anything
  // was sent.
  if (uploadedValid_ && std::memcmp(&uploaded_, &block, sizeof block) == 0) return;
  // glBindBufferBase also set the general uniform-buffer binding to blockBuffer_, so this writes
  // the right buffer.
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
  uploaded_ = block;
  uploadedValid_ = true;
}
