/*
 * Assembles the vertex and fragment GLSL of the fixed-function pipeline from fixed text. Both
 * stages begin with the same head: the std140 uniform block, then macros that name every choice
 * the shader bodies branch on. With a key, the macros are literal constants written from its
 * fields, so branches the key rules out become constant conditions. Without a key they read the
 * block's integer vectors, and the alpha test is compiled in and decides at run time. The vertex
 * body negates clip y to put Direct3D's top on row 0, and with DEPTH_FIX_UP maps z from 0 … w to
 * −w … w (z = 0 gives −w, z = w gives w).
 */
#include "platform/gl/FixedFunctionSource.h"

#include <sstream>

namespace {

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

// Every choice as the block holds it.
constexpr const char* kChoicesFromTheBlock = R"(
#define LIGHTING (vertexFlags.x != 0)
#define HAS_NORMAL (vertexFlags.y != 0)
#define HAS_COLOUR (vertexFlags.z != 0)
#define NORMALIZE_NORMALS (vertexFlags.w != 0)
#define SPECULAR (lightFlags.x != 0)
#define LIGHT_COUNT lightFlags.y
#define HAS_TEXTURE (colourStage.w != 0)
#define TEXTURE_TRANSFORM (alphaStage.w != 0)
#define COLOUR_OP colourStage.x
#define COLOUR_ARG1 colourStage.y
#define COLOUR_ARG2 colourStage.z
#define ALPHA_OP alphaStage.x
#define ALPHA_ARG1 alphaStage.y
#define ALPHA_ARG2 alphaStage.z
#define FOG (pixelFlags.x != 0)
#define ALPHA_FUNC pixelFlags.y
#define DEPTH_FIX_UP (clipFlags.x != 0)
)";

// The one place a fragment is thrown away. A program whose key has no alpha test leaves the macro
// empty, and has no discard at all.
constexpr const char* kAlphaTest = R"(
#define ALPHA_TEST(alpha) if (!AlphaTestPasses(alpha)) discard;
)";
// KeyOf writes D3DCMP_ALWAYS both when the test is off and when the least alpha the draw can reach
// already passes it. Such a draw gets this empty macro, so its fragments can never be thrown away.
constexpr const char* kNoAlphaTest = R"(
#define ALPHA_TEST(alpha)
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
  vec3 n = HAS_NORMAL ? mat3(normalMatrix) * normal : vec3(0.0);
  if (NORMALIZE_NORMALS && dot(n, n) > 0.0) n = normalize(n);
  vec4 diffuseSource = HAS_COLOUR ? vertexColour : materialDiffuse;
  vec3 toEye = dot(viewPosition, viewPosition) > 0.0 ? -normalize(viewPosition) : vec3(0.0);
  vec3 diffuseLight = vec3(0.0);
  vec3 specularLight = vec3(0.0);
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 toLight = lightDirection[i].xyz;
    float facing = dot(n, toLight);
    if (facing <= 0.0) continue;
    diffuseLight += lightDiffuse[i].rgb * facing;
    if (SPECULAR) {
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
  if (DEPTH_FIX_UP) gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;
  eyeDepth = viewPosition.z;
  vec4 vertexColour = HAS_COLOUR ? colour : vec4(1.0);
  if (LIGHTING) {
    Light(viewPosition.xyz, vertexColour);
  } else {
    diffuseColour = vertexColour;
    specularColour = vec3(0.0);
  }
  stageTexCoord = TEXTURE_TRANSFORM ? (textureMatrix * vec4(texCoord, 1.0, 0.0)).xy : texCoord;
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

vec4 StageOperation(int op, int argument1, int argument2, vec4 texel) {
  vec4 arg1 = StageArgument(argument1, texel);
  vec4 arg2 = StageArgument(argument2, texel);
  if (op == kSelectArg1) return arg1;
  if (op == kSelectArg2) return arg2;
  if (op == kModulate) return arg1 * arg2;
  return diffuseColour;
}

bool AlphaTestPasses(float alpha) {
  int a = int(floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5));
  int reference = pixelFlags.z;
  switch (ALPHA_FUNC) {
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
  vec4 texel = HAS_TEXTURE ? texture(stageTexture, stageTexCoord) : vec4(1.0);
  vec3 rgb = StageOperation(COLOUR_OP, COLOUR_ARG1, COLOUR_ARG2, texel).rgb;
  float alpha = StageOperation(ALPHA_OP, ALPHA_ARG1, ALPHA_ARG2, texel).a;
  rgb = min(rgb + specularColour, vec3(1.0));
  if (FOG) rgb = mix(fogColour.rgb, rgb, FogFactor());
  ALPHA_TEST(alpha)
  fragColour = vec4(rgb, alpha);
}
)";

// GLSL has true and false literals, so each key flag stays a bool expression, just as the block's
// (x != 0) forms are.
const char* Truth(bool value) { return value ? "true" : "false"; }

// Writes one #define per choice under the same names kChoicesFromTheBlock uses, so the shader
// bodies compile unchanged against either set. For example, a key with lightCount 3 writes
// "#define LIGHT_COUNT 3", and the vertex loop gets a constant bound of three.
std::string ChoicesFromTheKey(const FixedFunctionKey& key) {
  std::ostringstream text;
  // The uint8_t fields are cast to int because a stream would otherwise print them as characters.
  // The op numbers match the fragment shader's kSelectArg1 2, kSelectArg2 3 and kModulate 4, and
  // kTextureArg 2 matches kTexture.
  text << "\n#define LIGHTING " << Truth(key.lighting)                          //
       << "\n#define HAS_NORMAL " << Truth(key.hasNormal)                       //
       << "\n#define HAS_COLOUR " << Truth(key.hasColour)                       //
       << "\n#define NORMALIZE_NORMALS " << Truth(key.normalizeNormals)         //
       << "\n#define SPECULAR " << Truth(key.specular)                          //
       << "\n#define LIGHT_COUNT " << int(key.lightCount)                       //
       << "\n#define HAS_TEXTURE " << Truth(key.hasTexture)                     //
       << "\n#define TEXTURE_TRANSFORM " << Truth(key.textureTransform)         //
       << "\n#define COLOUR_OP " << int(key.colourOp)                           //
       << "\n#define COLOUR_ARG1 " << int(key.colourArg1)                       //
       << "\n#define COLOUR_ARG2 " << int(key.colourArg2)                       //
       << "\n#define ALPHA_OP " << int(key.alphaOp)                             //
       << "\n#define ALPHA_ARG1 " << int(key.alphaArg1)                         //
       << "\n#define ALPHA_ARG2 " << int(key.alphaArg2)                         //
       << "\n#define FOG " << Truth(key.fog)                                    //
       << "\n#define ALPHA_FUNC " << int(key.alphaFunc)                         //
       << "\n#define DEPTH_FIX_UP " << Truth(key.depthFixUp) << "\n";
  // The vertex stage gets this macro too but never expands it. In the fragment stage it expands
  // only where main uses ALPHA_TEST, which is after AlphaTestPasses is defined.
  text << (key.alphaFunc != D3DCMP_ALWAYS ? kAlphaTest : kNoAlphaTest);
  return text.str();
}

}  // namespace

FixedFunctionSource FixedFunctionSourceFor(const FixedFunctionKey* key) {
  // Without a key the test is always compiled in: AlphaTestPasses returns true for 8 and for
  // anything outside 1 … 7, so one program serves every ALPHA_FUNC.
  const std::string choices =
      key ? ChoicesFromTheKey(*key) : std::string(kChoicesFromTheBlock) + kAlphaTest;
  // kBlockSource leads because it holds the #version line, which must come first; the choices sit
  // between it and either body.
  const std::string head = kBlockSource + choices;
  // Both stages get the identical head, so each sees the block and every macro whether it uses
  // them or not.
  return {head + kVertexSource, head + kFragmentSource};
}
