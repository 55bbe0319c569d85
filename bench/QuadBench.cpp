// Frame time and OpenGL draw calls of a frame of 1000 textured, blended quads, each with its own
// world matrix, as the game's shots and explosions are drawn: through the real device on SDL's
// offscreen driver. Prints the median and worst of 300 frames.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gfx/Drawing.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Projection.h"
#include "platform/system/Window.h"

int main() {
  // The last argument 0 leaves a driver already set in the environment in place.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window;
  GraphicsDevice graphics{};
  if (!window.Create("bench", 0, 0, 800, 600, false) ||
      !graphics.Init(window, 800, 600, D3DFMT_X8R8G8B8, 0)) {
    std::fprintf(stderr, "no device\n");
    return 1;
  }
  graphics.SetDefaultStates();
  Device& d = *graphics.Device;
  // 64×64 RGBA, every byte 0xFF: an opaque white texture.
  std::vector<std::uint8_t> glow(64 * 64 * 4, 0xFF);
  auto texture = d.CreateTexture(64, 64, glow.data());
  Quad quad;
  BuildQuad(quad, 1.0f, 0xC0FFFFFFu, 0, 0, 1, 1);
  D3DXMATRIX view, projection;
  const D3DXVECTOR3 eye(0, 0, -40), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  d.SetTransform(D3DTS_VIEW, view);
  SetProjection(d, projection);

  std::vector<double> times;
  unsigned draws = 0;
  for (int frame = 0; frame < 300; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    d.ResetDrawCallCount();
    d.BeginScene();
    d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFC2D6F0u, 1.0f, 0);
    graphics.DepthReadOnly();
    graphics.SetAdditiveBlend();
    for (int i = 0; i < 1000; ++i) {
      // The last vector lays quads out in rows of 40, e.g. i = 85 sits at column 5 and row 2, so
      // at (-9, -16.8, 0).
      d.SetTransform(D3DTS_WORLD, ComposeWorld({1, 1, 1}, {0, 0, i * 0.01f},
                                               {float(i % 40) * 0.6f - 12, float(i / 40) * 1.6f - 20,
                                                0}));
      DrawQuad(quad, d, texture.get());
    }
    // Blend and depth state go back after the quads, so every frame begins in the same state.
    graphics.SetAlphaBlend();
    graphics.DepthOn();
    d.EndScene();
    // The count is reset at each frame's start, so this is the last frame's count, read before
    // Present.
    draws = d.DrawCallCount();
    d.Present();
    // Waits until the GPU has finished, so each time includes the rendering and not only the
    // submission.
    glFinish();
    times.push_back(std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // With 300 sorted times the median is index 150 and the worst is the last.
  std::printf("1000 quads: %u OpenGL draw calls a frame, median %.2f ms, worst %.2f ms (%s)\n",
              draws, times[times.size() / 2], times.back(), d.RendererName());
  // The texture is released while the device it came from still exists.
  texture.reset();
  graphics.Release();
  return 0;
}
