// What the device remembers between draws, by Direct3D's names and values: render,
// texture-stage and sampler states, the four transforms, the stage textures, the vertex format,
// the material and the lights. A new or reset device holds Direct3D 9's defaults.
#pragma once

#include <array>
#include <cstring>

#include "platform/gl/D3DTypes.h"
#include "platform/gl/DeviceBatch.h"
#include "platform/math/D3DXMath.h"

class DeviceTexture;

// The bits of a float kept in a DWORD state, as Direct3D keeps fog distances.
inline DWORD FloatToState(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float StateToFloat(DWORD bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The part two rectangles share; empty (right = left or bottom = top) when they do not meet.
inline RECT Intersection(const RECT& a, const RECT& b) {
  RECT r = {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

struct DeviceState {
  static constexpr int kStages = 8;
  static constexpr int kLights = 8;

  std::array<DWORD, kRenderStateCount> renderStates{};
  std::array<std::array<DWORD, kStageStateCount>, kStages> stageStates{};
  std::array<std::array<DWORD, kSamplerStateCount>, kStages> samplerStates{};
  D3DXMATRIX world, view, projection, texture0;
  // Not owned; null draws untextured. Only stage 0 takes part in drawing.
  std::array<const DeviceTexture*, kStages> textures{};
  VertexFormat vertexFormat;
  bool vertexFormatValid = false;
  D3DMATERIAL9 material{};
  std::array<D3DLIGHT9, kLights> lights{};
  std::array<BOOL, kLights> lightEnabled{};
  // Drawing and Clear stay inside it while D3DRS_SCISSORTESTENABLE is on.
  RECT scissorRect{};

  // zEnabled: whether the device came with a depth buffer, which turns the depth test on;
  // the scissor rectangle covers a target of width × height.
  void ResetToDefaults(bool zEnabled, unsigned width, unsigned height);
};
