/*
 * Builds effects from text and runs them around draws. CreateFromFile reads the file's bytes,
 * Create parses them, and the device turns the description into its own kind of effect. Parameter
 * values sit in values_, indexed like the description's parameters. Calls must go Begin, then
 * BeginPass and EndPass for each pass, then End; begun_ and pass_ refuse calls out of that order.
 * BeginPass records each render state the pass changes, and EndPass writes those values back
 * through the device.
 */
#include "platform/gl/Effect.h"

#include <cstdint>

#include "platform/gl/Device.h"
#include "platform/system/WholeFile.h"

std::unique_ptr<Effect> Effect::CreateFromFile(Device& device, const std::string& path,
                                               std::string* error) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!ReadWholeFile(path, bytes, why)) {
    if (error) *error = why;
    return nullptr;
  }
  return Create(device, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                error);
}

std::unique_ptr<Effect> Effect::Create(Device& device, std::string_view text, std::string* error) {
  std::string message;
  auto description = ParseEffect(text, message);
  if (!description) {
    if (error) *error = message;
    return nullptr;
  }
  return device.CreateEffect(std::move(*description), error);
}

int Effect::ParameterIndex(const char* name, EffectParameter::Kind kind) const {
  for (std::size_t i = 0; i < description_.parameters.size(); ++i) {
    const EffectParameter& p = description_.parameters[i];
    // The first parameter with the name decides. A name of the other kind gives −1 instead of
    // searching on, so SetVector on a matrix parameter such as World fails. The parser refuses
    // duplicate names.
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
  // With no technique chosen, Begin takes the first; it fails when the effect has none or is
  // already begun.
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
  // Each old value is read before the pass's value is set, so savedStates_ holds what was in force
  // before the pass.
  savedStates_.clear();
  for (const auto& [state, value] : passes[pass].states) {
    savedStates_.emplace_back(state, device_.GetRenderState(state));
    device_.SetRenderState(state, value);
  }
  StartPass(technique_, pass_);
  return D3D_OK;
}

HRESULT Effect::EndPass() {
  if (pass_ < 0) return D3DERR_INVALIDCALL;
  // Restoring goes through SetRenderState, which flushes gathered draws only for states whose
  // value really changes.
  for (const auto& [state, value] : savedStates_) device_.SetRenderState(state, value);
  FinishPass();
  pass_ = -1;
  return D3D_OK;
}

HRESULT Effect::End() {
  if (!begun_) return D3DERR_INVALIDCALL;
  // End closes a pass left open, so its render states are put back too.
  if (pass_ >= 0) EndPass();
  begun_ = false;
  return D3D_OK;
}
