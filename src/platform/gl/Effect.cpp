#include "platform/gl/Effect.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/gl/Device.h"
#include "platform/gl/DeviceTexture.h"
#include "platform/gl/GlProgram.h"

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

float StateFloat(const Device& device, D3DRENDERSTATETYPE state) {
  const DWORD bits = device.GetRenderState(state);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::unique_ptr<Effect> Effect::CreateFromFile(Device& device, const std::string& path,
                                               std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Create(device, text.str(), error);
}

std::unique_ptr<Effect> Effect::Create(Device& device, std::string_view text, std::string* error) {
  std::string message;
  auto description = ParseEffect(text, message);
  if (!description) {
    if (error) *error = message;
    return nullptr;
  }
  std::unique_ptr<Effect> effect(new Effect(device, std::move(*description)));
  if (!effect->Compile(error)) return nullptr;
  return effect;
}

bool Effect::Compile(std::string* error) {
  const std::string vertexPrelude = VertexPrelude(description_, device_.HasZeroToOneDepth());
  const std::string fragmentPrelude = FragmentPrelude(description_);
  for (const EffectTechnique& technique : description_.techniques) {
    programs_.emplace_back();
    for (const EffectPass& pass : technique.passes) {
      Program program;
      std::string log;
      program.id = BuildProgram({vertexPrelude.c_str(), pass.vertexSource.c_str()},
                                {fragmentPrelude.c_str(), pass.fragmentSource.c_str()}, log);
      if (!program.id && error) *error = pass.name + ": " + log;
      programs_.back().push_back(program);
      if (!program.id) return false;
      GLint unit = kFirstEffectUnit;
      glUseProgram(program.id);
      for (const EffectParameter& p : description_.parameters) {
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
  values_.resize(description_.parameters.size());
  glGenSamplers(1, &sampler_);
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

Effect::~Effect() {
  if (SDL_GL_GetCurrentContext() == nullptr) return;
  for (const auto& technique : programs_) {
    for (const Program& program : technique) glDeleteProgram(program.id);
  }
  if (sampler_) glDeleteSamplers(1, &sampler_);
}

int Effect::ParameterIndex(const char* name, EffectParameter::Kind kind) const {
  for (std::size_t i = 0; i < description_.parameters.size(); ++i) {
    const EffectParameter& p = description_.parameters[i];
    if (p.name == name) return p.kind == kind ? static_cast<int>(i) : -1;
  }
  return -1;
}

HRESULT Effect::SetMatrix(const char* name, const D3DXMATRIX& value) {
  const int i = ParameterIndex(name, EffectParameter::Matrix);
  if (i < 0) return D3DERR_INVALIDCALL;
  values_[i].matrix = value;
  return D3D_OK;
}

HRESULT Effect::SetVector(const char* name, const D3DXVECTOR4& value) {
  const int i = ParameterIndex(name, EffectParameter::Vector);
  if (i < 0) return D3DERR_INVALIDCALL;
  values_[i].vector = value;
  return D3D_OK;
}

HRESULT Effect::SetTexture(const char* name, const DeviceTexture* texture) {
  const int i = ParameterIndex(name, EffectParameter::Texture);
  if (i < 0) return D3DERR_INVALIDCALL;
  values_[i].texture = texture;
  return D3D_OK;
}

HRESULT Effect::SetTechnique(const char* name) {
  for (std::size_t i = 0; i < description_.techniques.size(); ++i) {
    if (description_.techniques[i].name == name) {
      technique_ = static_cast<int>(i);
      return D3D_OK;
    }
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Effect::Begin(unsigned* passes, DWORD) {
  if (technique_ < 0 && !description_.techniques.empty()) technique_ = 0;
  if (technique_ < 0 || begun_) return D3DERR_INVALIDCALL;
  begun_ = true;
  if (passes) *passes = static_cast<unsigned>(description_.techniques[technique_].passes.size());
  return D3D_OK;
}

HRESULT Effect::BeginPass(unsigned pass) {
  const auto& passes = description_.techniques[technique_].passes;
  if (!begun_ || pass_ >= 0 || pass >= passes.size()) return D3DERR_INVALIDCALL;
  pass_ = static_cast<int>(pass);
  device_.BeginExternalProgram();
  savedStates_.clear();
  for (const auto& [state, value] : passes[pass].states) {
    savedStates_.emplace_back(state, device_.GetRenderState(state));
    device_.SetRenderState(state, value);
  }
  const Program& program = programs_[technique_][pass];
  glUseProgram(program.id);
  UploadParameters(program);
  UploadFog(program);
  return D3D_OK;
}

void Effect::UploadParameters(const Program& program) const {
  GLint unit = kFirstEffectUnit;
  for (std::size_t i = 0; i < description_.parameters.size(); ++i) {
    const GLint location = program.locations[i];
    const Value& value = values_[i];
    switch (description_.parameters[i].kind) {
      case EffectParameter::Matrix:
        glUniformMatrix4fv(location, 1, GL_FALSE, &value.matrix.m[0][0]);
        break;
      case EffectParameter::Vector:
        glUniform4f(location, value.vector.x, value.vector.y, value.vector.z, value.vector.w);
        break;
      case EffectParameter::Texture:
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, value.texture ? value.texture->GlName() : 0);
        glBindSampler(unit, sampler_);
        glUniform1i(program.setLocations[i], value.texture != nullptr);
        ++unit;
        break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

void Effect::UploadFog(const Program& program) const {
  const D3DXCOLOR colour(device_.GetRenderState(D3DRS_FOGCOLOR));
  glUniform1i(program.fogEnabled, device_.GetRenderState(D3DRS_FOGENABLE) != 0 &&
                                      device_.GetRenderState(D3DRS_FOGTABLEMODE) == D3DFOG_LINEAR);
  glUniform1f(program.fogStart, StateFloat(device_, D3DRS_FOGSTART));
  glUniform1f(program.fogEnd, StateFloat(device_, D3DRS_FOGEND));
  glUniform3f(program.fogColour, colour.r, colour.g, colour.b);
}

HRESULT Effect::EndPass() {
  if (pass_ < 0) return D3DERR_INVALIDCALL;
  for (const auto& [state, value] : savedStates_) device_.SetRenderState(state, value);
  device_.EndExternalProgram();
  pass_ = -1;
  return D3D_OK;
}

HRESULT Effect::End() {
  if (!begun_) return D3DERR_INVALIDCALL;
  if (pass_ >= 0) EndPass();
  begun_ = false;
  return D3D_OK;
}
