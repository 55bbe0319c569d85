/*
 * Turns an effect description into one linked GLSL program per pass. Each pass's sources are
 * preceded by a prelude that declares every parameter as a uniform, along with the vertex inputs,
 * a clip-space flip and linear fog. Compile looks up each program's uniform locations in the
 * description's parameter order and fixes each texture parameter to a unit counted from
 * kFirstEffectUnit; UploadParameters walks the same order, so the two must stay in step. A pass
 * runs between StartPass and FinishPass. StartPass calls BeginExternalProgram, binds the program
 * and uploads the current values and fog state; FinishPass calls EndExternalProgram.
 */
#include "platform/gl/GlEffect.h"

#include <SDL.h>

#include <cstring>
#include <sstream>

#include "platform/gl/GlDevice.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTexture.h"

namespace {

// Effect textures take the units after the device's own stage 0.
constexpr GLint kFirstEffectUnit = 1;

const char* GlslType(EffectParameter::Kind kind) {
  switch (kind) {
    case EffectParameter::Matrix: return "mat4";
    case EffectParameter::Vector: return "vec4";
    case EffectParameter::Texture: return "sampler2D";
  }
  return "vec4";
}

// E.g. a Texture parameter named diffuse gives "uniform sampler2D diffuse;" and "uniform bool
// diffuseSet;", the flag UploadParameters sets to say whether a texture is bound.
std::string Uniforms(const EffectDescription& d) {
  std::ostringstream text;
  for (const EffectParameter& p : d.parameters) {
    text << "uniform " << GlslType(p.kind) << ' ' << p.name << ";\n";
    if (p.kind == EffectParameter::Texture) text << "uniform bool " << p.name << "Set;\n";
  }
  return text.str();
}

// What every effect shader can rely on. Matrices arrive as D3DX lays them out, so that
// "Matrix * vector" gives the row-vector product the game's matrices are built for.
std::string VertexPrelude(const EffectDescription& d, bool zeroToOneDepth) {
  return std::string("#version 330 core\n") + Uniforms(d) +
         "layout(location = 0) in vec3 inPosition;\n"
         "layout(location = 1) in vec3 inNormal;\n"
         "layout(location = 3) in vec2 inTexCoord;\n"
         "// The picture is kept with its top row first, so clip space is drawn upside down.\n"
         "vec4 ToScreen(vec4 clip) {\n" +
         (zeroToOneDepth ? "  return vec4(clip.x, -clip.y, clip.z, clip.w);\n"
                         : "  return vec4(clip.x, -clip.y, 2.0 * clip.z - clip.w, clip.w);\n") +
         "}\n#line 1\n";
}

// Fog example: fogStart 10, fogEnd 50 and eye depth 30 give f = 20/40 = 0.5, halfway to the fog
// colour; depths at or past 50 give the fog colour alone.
std::string FragmentPrelude(const EffectDescription& d) {
  return std::string("#version 330 core\n") + Uniforms(d) +
         "out vec4 fragColour;\n"
         "uniform bool fogEnabled;\n"
         "uniform float fogStart;\n"
         "uniform float fogEnd;\n"
         "uniform vec3 fogColour;\n"
         "// The device's linear table fog, on eye depth.\n"
         "vec4 ApplyFog(vec4 colour, float eyeDepth) {\n"
         "  if (!fogEnabled) return colour;\n"
         "  float f = clamp((fogEnd - eyeDepth) / (fogEnd - fogStart), 0.0, 1.0);\n"
         "  return vec4(mix(fogColour, colour.rgb, f), colour.a);\n"
         "}\n#line 1\n";
}

// Float render states keep a float's bit pattern in the DWORD; memcpy reads those bits back as a
// float.
float StateFloat(const Device& device, D3DRENDERSTATETYPE state) {
  const DWORD bits = device.GetRenderState(state);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::unique_ptr<GlEffect> GlEffect::Create(GlDevice& device, EffectDescription description,
                                           std::string* error) {
  std::unique_ptr<GlEffect> effect(new GlEffect(device, std::move(description)));
  // A failed Compile leaves the programs built so far in programs_; dropping the effect here runs
  // the destructor, which deletes them.
  if (!effect->Compile(error)) return nullptr;
  return effect;
}

GlEffect::GlEffect(GlDevice& device, EffectDescription description)
    : Effect(device, std::move(description)), device_(device) {}

bool GlEffect::Compile(std::string* error) {
  const std::string vertexPrelude = VertexPrelude(Description(), device_.HasZeroToOneDepth());
  const std::string fragmentPrelude = FragmentPrelude(Description());
  for (const EffectTechnique& technique : Description().techniques) {
    programs_.emplace_back();
    for (const EffectPass& pass : technique.passes) {
      Program program;
      std::string log;
      program.id = BuildProgram({vertexPrelude.c_str(), pass.vertexSource.c_str()},
                                {fragmentPrelude.c_str(), pass.fragmentSource.c_str()}, log);
      if (!program.id && error) *error = pass.name + ": " + log;
      programs_.back().push_back(program);
      if (!program.id) return false;
      // Texture parameters get units 1, 2, ... in declaration order, set once per program. A
      // location of -1, for a uniform the compiler dropped, makes the glUniform call do nothing,
      // yet the unit still advances.
      GLint unit = kFirstEffectUnit;
      glUseProgram(program.id);
      for (const EffectParameter& p : Description().parameters) {
        const GLint location = glGetUniformLocation(program.id, p.name.c_str());
        programs_.back().back().locations.push_back(location);
        programs_.back().back().setLocations.push_back(
            glGetUniformLocation(program.id, (p.name + "Set").c_str()));
        if (p.kind == EffectParameter::Texture) glUniform1i(location, unit++);
      }
      Program& stored = programs_.back().back();
      stored.fogEnabled = glGetUniformLocation(program.id, "fogEnabled");
      stored.fogStart = glGetUniformLocation(program.id, "fogStart");
      stored.fogEnd = glGetUniformLocation(program.id, "fogEnd");
      stored.fogColour = glGetUniformLocation(program.id, "fogColour");
    }
  }
  glUseProgram(0);
  // This one linear, clamped sampler is bound on every effect texture unit, so effects never
  // sample with the textures' own filter and wrap settings.
  glGenSamplers(1, &sampler_);
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

GlEffect::~GlEffect() {
  if (SDL_GL_GetCurrentContext() == nullptr) return;
  for (const auto& technique : programs_) {
    for (const Program& program : technique) glDeleteProgram(program.id);
  }
  if (sampler_) glDeleteSamplers(1, &sampler_);
}

void GlEffect::StartPass(int technique, int pass) {
  device_.BeginExternalProgram();
  // technique and pass must index a built program; they are not range-checked.
  const Program& program = programs_[technique][pass];
  glUseProgram(program.id);
  UploadParameters(program);
  UploadFog(program);
}

void GlEffect::FinishPass() { device_.EndExternalProgram(); }

void GlEffect::UploadParameters(const Program& program) const {
  GLint unit = kFirstEffectUnit;
  const std::vector<EffectParameter>& parameters = Description().parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const GLint location = program.locations[i];
    const Value& value = Values()[i];
    switch (parameters[i].kind) {
      case EffectParameter::Matrix:
        glUniformMatrix4fv(location, 1, GL_FALSE, &value.matrix.m[0][0]);
        break;
      case EffectParameter::Vector:
        glUniform4f(location, value.vector.x, value.vector.y, value.vector.z, value.vector.w);
        break;
      case EffectParameter::Texture:
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, GlNameOf(value.texture));
        glBindSampler(unit, sampler_);
        glUniform1i(program.setLocations[i], value.texture != nullptr);
        ++unit;
        break;
    }
  }
  // Unit 0 is made active again so the device's own stage-0 binds land there.
  glActiveTexture(GL_TEXTURE0);
}

void GlEffect::UploadFog(const Program& program) const {
  const D3DXCOLOR colour(device_.GetRenderState(D3DRS_FOGCOLOR));
  // Fog reaches effects only in linear table mode; any other mode leaves the shader's fog off. The
  // colour's alpha is dropped.
  glUniform1i(program.fogEnabled, device_.GetRenderState(D3DRS_FOGENABLE) != 0 &&
                                      device_.GetRenderState(D3DRS_FOGTABLEMODE) == D3DFOG_LINEAR);
  glUniform1f(program.fogStart, StateFloat(device_, D3DRS_FOGSTART));
  glUniform1f(program.fogEnd, StateFloat(device_, D3DRS_FOGEND));
  glUniform3f(program.fogColour, colour.r, colour.g, colour.b);
}
