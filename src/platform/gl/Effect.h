// Effects as the game uses D3DX's: parameters set by name, a technique chosen by name, and its
// passes run one by one around the draws they shade. Each pass sets the render states its file
// gives, which EndPass puts back. Each device makes its own kind (Device::CreateEffect): the
// OpenGL device's runs each pass as a GLSL program of its own (GlEffect.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gl/EffectFile.h"
#include "platform/math/D3DXMath.h"

class Device;
class DeviceTexture;

class Effect {
 public:
  // Null, with the reason in error when given, when the file is missing, empty or malformed, or
  // the device cannot run it (a shader that does not compile or link).
  static std::unique_ptr<Effect> CreateFromFile(Device& device, const std::string& path,
                                                std::string* error = nullptr);
  static std::unique_ptr<Effect> Create(Device& device, std::string_view text, std::string* error);
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;
  virtual ~Effect() = default;

  HRESULT SetMatrix(const char* name, const D3DXMATRIX& value);
  HRESULT SetVector(const char* name, const D3DXVECTOR4& value);
  HRESULT SetTexture(const char* name, const DeviceTexture* texture);
  HRESULT SetTechnique(const char* name);
  // Gives the number of passes of the technique.
  HRESULT Begin(unsigned* passes, DWORD flags);
  HRESULT BeginPass(unsigned pass);
  HRESULT EndPass();
  HRESULT End();

 protected:
  struct Value {
    D3DXMATRIX matrix;
    D3DXVECTOR4 vector;
    const DeviceTexture* texture = nullptr;
  };

  Effect(Device& device, EffectDescription description)
      : device_(device),
        description_(std::move(description)),
        values_(description_.parameters.size()) {}
  const EffectDescription& Description() const { return description_; }
  const std::vector<Value>& Values() const { return values_; }

 private:
  // What the device does once a pass's render states are set, and once they are put back.
  virtual void StartPass(int technique, int pass) = 0;
  virtual void FinishPass() = 0;
  int ParameterIndex(const char* name, EffectParameter::Kind kind) const;

  Device& device_;
  EffectDescription description_;
  std::vector<Value> values_;
  int technique_ = -1;
  bool begun_ = false;
  int pass_ = -1;
  std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> savedStates_;
};
