// The 2D sprite batch, as the game uses D3DX's: Begin sets up drawing in the back buffer's
// 800 × 600 pixels, SetTransform places the pictures drawn after it, Draw queues one picture
// with the transform of that moment, and Flush and End draw the queue with the blend states
// current when they are called. End gives the device back its states as Begin found them.
// With the device's shortcuts on, a picture wholly off the 800 × 600 pixels is not queued, and
// one that lands texel for texel on the pixels is point-sampled, which gives the same colours.
#pragma once

#include <array>
#include <vector>

#include "platform/gl/D3DTypes.h"
#include "platform/math/D3DXMath.h"

class Device;
class DeviceTexture;

constexpr DWORD D3DXSPRITE_ALPHABLEND = 16;

class Sprite {
 public:
  explicit Sprite(Device& device) : device_(device) {}

  HRESULT Begin(DWORD flags);
  HRESULT SetTransform(const D3DXMATRIX& transform);
  // Queues the source rectangle of the texture (all of it when null) with its top-left corner at
  // the transform's origin, less centre and plus position when given.
  HRESULT Draw(const DeviceTexture* texture, const RECT* source, const D3DXVECTOR3* centre,
               const D3DXVECTOR3* position, D3DCOLOR colour);
  // Queues a rectangle of pixels (left, top, right, bottom in the transform's space) showing
  // texels (u0, v0) … (u1, v1); the font draws its glyphs through this.
  void DrawRect(const DeviceTexture* texture, const float (&pixels)[4], const float (&uv)[4],
                D3DCOLOR colour);
  HRESULT Flush();
  HRESULT End();

 private:
  struct Corner {
    float x, y, z, nx, ny, nz;
    D3DCOLOR colour;
    float u, v;
  };
  struct Queued {
    const DeviceTexture* texture;
    std::array<Corner, 6> corners;  // two triangles
    // Each pixel's centre falls on a texel's centre, so that the linear filter reads that texel
    // alone and point sampling gives the same colour for less.
    bool texelForTexel;
  };
  struct SavedState {
    D3DRENDERSTATETYPE state;
    DWORD value;
  };

  void SaveAndSetStates();
  void UseFilter(DWORD filter);
  void RestoreStates();

  Device& device_;
  bool begun_ = false;
  D3DXMATRIX transform_;
  std::vector<Queued> queue_;
  std::vector<SavedState> savedRenderStates_;
  std::array<DWORD, 8> savedStageStates_{};
  std::array<DWORD, 4> savedSamplerStates_{};
  D3DXMATRIX savedWorld_, savedView_, savedProjection_;
};
