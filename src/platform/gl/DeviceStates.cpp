// The calls that change what the device keeps, and where it draws. A change of value sends the
// gathered draws first, so that they are drawn with the states they were made under.
#include "platform/gl/Device.h"

#include <cstring>
#include <type_traits>

// Values are compared byte by byte, not with operator==. Setting a state to the value it already
// holds returns before the flush, so the gathered batch keeps growing. Any differing byte counts
// as a change, and the batch is flushed before the slot is overwritten.
template <typename T>
void Device::ChangeDrawState(T& slot, const T& value) {
  // Byte comparison and plain assignment only make sense for types with no copy logic of their
  // own.
  static_assert(std::is_trivially_copyable_v<T>);
  if (std::memcmp(&slot, &value, sizeof(T)) == 0) return;
  FlushBatch();
  slot = value;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  // The enum is bounded by the array's size, so an out-of-range state is rejected rather than
  // written past the end.
  if (state >= state_.renderStates.size()) return D3DERR_INVALIDCALL;
  ChangeDrawState(state_.renderStates[state], value);
  return D3D_OK;
}

DWORD Device::GetRenderState(D3DRENDERSTATETYPE state) const {
  // An out-of-range state reads as 0, the same as a state set to 0.
  return state < state_.renderStates.size() ? state_.renderStates[state] : 0;
}

HRESULT Device::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage >= DeviceState::kStages || type >= kStageStateCount) return D3DERR_INVALIDCALL;
  ChangeDrawState(state_.stageStates[stage][type], value);
  return D3D_OK;
}

DWORD Device::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const {
  if (stage >= DeviceState::kStages || type >= kStageStateCount) return 0;
  return state_.stageStates[stage][type];
}

HRESULT Device::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  if (sampler >= DeviceState::kStages || type >= kSamplerStateCount) return D3DERR_INVALIDCALL;
  ChangeDrawState(state_.samplerStates[sampler][type], value);
  return D3D_OK;
}

DWORD Device::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type) const {
  if (sampler >= DeviceState::kStages || type >= kSamplerStateCount) return 0;
  return state_.samplerStates[sampler][type];
}

// World changes skip the flush. View, projection and the stage-0 texture matrix flush when they
// change. Any other transform type is rejected.
HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX& matrix) {
  switch (type) {
    case D3DTS_WORLD:
      // Gathered vertices carry their world transform already: nothing needs sending.
      state_.world = matrix;
      return D3D_OK;
    case D3DTS_VIEW: ChangeDrawState(state_.view, matrix); return D3D_OK;
    case D3DTS_PROJECTION: ChangeDrawState(state_.projection, matrix); return D3D_OK;
    case D3DTS_TEXTURE0: ChangeDrawState(state_.texture0, matrix); return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

// Any type other than view, projection or texture 0 reads back the world matrix.
const D3DXMATRIX& Device::GetTransform(D3DTRANSFORMSTATETYPE type) const {
  switch (type) {
    case D3DTS_VIEW: return state_.view;
    case D3DTS_PROJECTION: return state_.projection;
    case D3DTS_TEXTURE0: return state_.texture0;
    case D3DTS_WORLD: break;
  }
  return state_.world;
}

HRESULT Device::SetTexture(DWORD stage, const DeviceTexture* texture) {
  if (stage >= DeviceState::kStages) return D3DERR_INVALIDCALL;
  ChangeDrawState(state_.textures[stage], texture);
  return D3D_OK;
}

const DeviceTexture* Device::GetTexture(DWORD stage) const {
  return stage < DeviceState::kStages ? state_.textures[stage] : nullptr;
}

// The code is read before anything changes, so an unreadable FVF leaves the current format and
// batch alone. Equality is judged by the FVF code alone. The first valid call after a reset always
// flushes, because vertexFormatValid starts false.
HRESULT Device::SetFVF(DWORD fvf) {
  VertexFormat format;
  if (!ReadVertexFormat(fvf, &format)) return D3DERR_INVALIDCALL;
  if (state_.vertexFormatValid && state_.vertexFormat.fvf == fvf) return D3D_OK;
  FlushBatch();
  state_.vertexFormat = format;
  state_.vertexFormatValid = true;
  return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL9& material) {
  ChangeDrawState(state_.material, material);
  return D3D_OK;
}

HRESULT Device::SetLight(DWORD index, const D3DLIGHT9& light) {
  if (index >= DeviceState::kLights) return D3DERR_INVALIDCALL;
  ChangeDrawState(state_.lights[index], light);
  return D3D_OK;
}

HRESULT Device::LightEnable(DWORD index, BOOL enable) {
  if (index >= DeviceState::kLights) return D3DERR_INVALIDCALL;
  // Enable is folded to 0 or 1. That way TRUE passed as 5 after an earlier 1 is no change and
  // causes no flush.
  ChangeDrawState(state_.lightEnabled[index], enable ? BOOL{1} : BOOL{0});
  return D3D_OK;
}

HRESULT Device::SetScissorRect(const RECT* rect) {
  // An empty rectangle (right = left) is accepted. An inverted one such as left 10, right 5 is
  // rejected.
  if (!rect || rect->right < rect->left || rect->bottom < rect->top) return D3DERR_INVALIDCALL;
  ChangeDrawState(state_.scissorRect, *rect);
  return D3D_OK;
}

HRESULT Device::GetScissorRect(RECT* rect) const {
  if (!rect) return D3DERR_INVALIDCALL;
  *rect = state_.scissorRect;
  return D3D_OK;
}

// Viewports are not compared: every call flushes, then applies the new one at once.
HRESULT Device::SetViewport(const D3DVIEWPORT9& viewport) {
  FlushBatch();
  viewport_ = viewport;
  ApplyViewport();
  return D3D_OK;
}

SurfacePtr Device::GetRenderTarget(DWORD index) const {
  // Only target 0 exists; every other index gives null.
  return index == 0 ? colourTarget_ : nullptr;
}

HRESULT Device::SetRenderTarget(DWORD index, SurfacePtr surface) {
  if (index != 0 || !surface || surface->GetKind() != Surface::Colour) return D3DERR_INVALIDCALL;
  // The flush comes first, so the gathered draws land on the old target. The viewport and scissor
  // are then overwritten directly, since the batch is already empty.
  FlushBatch();
  colourTarget_ = std::move(surface);
  // A new render target brings a viewport and a scissor rectangle covering all of it.
  viewport_ = {0, 0, colourTarget_->Width(), colourTarget_->Height(), 0.0f, 1.0f};
  state_.scissorRect = {0, 0, long(colourTarget_->Width()), long(colourTarget_->Height())};
  BindTarget();
  return D3D_OK;
}

HRESULT Device::SetDepthStencilSurface(SurfacePtr surface) {
  // Null is allowed and leaves the device with no depth buffer. A surface of any kind but Depth is
  // refused.
  if (surface && surface->GetKind() != Surface::Depth) return D3DERR_INVALIDCALL;
  FlushBatch();
  depthTarget_ = std::move(surface);
  BindTarget();
  return D3D_OK;
}
