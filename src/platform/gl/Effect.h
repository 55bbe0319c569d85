// Effects as the game uses D3DX's: parameters set by name, a technique chosen by name, and its
// passes run one by one around the draws they shade. Each pass is a GLSL program of its own and
// sets the render states its file gives, which EndPass puts back.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gl/EffectFile.h"
#include "platform/math/D3DXMath.h"

class Device;
class DeviceTexture;

class Effect {
 public:
  // Null, with the reason in error when given, when the file is missing, malformed, or a
  // shader does not compile or link.
  static std::unique_ptr<Effect> CreateFromFile(Device& device, const std::string& path,
                                                std::string* error = nullptr);
  static std::unique_ptr<Effect> Create(Device& device, std::string_view text, std::string* error);
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;
  ~Effect();

  HRESULT SetMatrix(const char* name, const D3DXMATRIX& value);
  HRESULT SetVector(const char* name, const D3DXVECTOR4& value);
  HRESULT SetTexture(const char* name, const DeviceTexture* texture);
  HRESULT SetTechnique(const char* name);
  // Gives the number of passes of the technique.
  HRESULT Begin(unsigned* passes, DWORD flags);
  HRESULT BeginPass(unsigned pass);
  HRESULT EndPass();
  HRESULT End();

 private:
  struct Program {
    GLuint id = 0;
    std::vector<GLint> locations;     // per parameter
    std::vector<GLint> setLocations;  // per parameter: the "<name>Set" flag of textures
    GLint fogEnabled = -1, fogStart = -1, fogEnd = -1, fogColour = -1;
  };
  struct Value {
    D3DXMATRIX matrix;
    D3DXVECTOR4 vector;
    const DeviceTexture* texture = nullptr;
  };

  Effect(Device& device, EffectDescription description)
      : device_(device), description_(std::move(description)) {}
  bool Compile(std::string* error);
  int ParameterIndex(const char* name, EffectParameter::Kind kind) const;
  void UploadParameters(const Program& program) const;
  void UploadFog(const Program& program) const;

  Device& device_;
  EffectDescription description_;
  std::vector<std::vector<Program>> programs_;  // by technique, then pass
  std::vector<Value> values_;
  GLuint sampler_ = 0;
  int technique_ = -1;
  bool begun_ = false;
  int pass_ = -1;
  std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> savedStates_;
};
