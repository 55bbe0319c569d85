// A real window and graphics device on SDL's offscreen driver (Mesa llvmpipe), as the headless
// runner makes them, for tests that draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Projection.h"
#include "platform/gl/GlDevice.h"
#include "platform/system/Window.h"
#include "stage/Cameras.h"

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create("ORVANTE", 50, 50, 800, 600, false)) << SDL_GetError();
    ASSERT_EQ(graphics.Init(window, 800, 600, D3DFMT_X8R8G8B8, 0), 1);
    graphics.SetDefaultStates();
  }
  void TearDown() override {
    graphics.ReleaseTextures();
    graphics.Release();
  }

  // The device as the OpenGL device it is here, for what only it has.
  GlDevice& Gl() { return static_cast<GlDevice&>(*graphics.Device); }

  // RGBA of one back-buffer pixel, (0, 0) at the top-left.
  std::uint32_t Pixel(const std::vector<std::uint8_t>& rgba, int x, int y) const {
    const std::size_t i = (std::size_t(y) * 800 + std::size_t(x)) * 4;
    return std::uint32_t(rgba[i]) << 24 | std::uint32_t(rgba[i + 1]) << 16 |
           std::uint32_t(rgba[i + 2]) << 8 | rgba[i + 3];
  }

  // The pictures, models and effect of the runnable folder, read from there as the game
  // reads them.
  void LoadGameAssets(bool meshes = true) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(ORVANTE_RUN_DIR);
    graphics.LoadTextures();
    if (meshes) graphics.LoadMeshes();
    std::filesystem::current_path(previous);
  }

  // The opening of a game frame, for tests that draw a stage's scenery: the scene begun and
  // cleared, the play camera placed and set, the projection, and the light from where the view
  // puts it.
  void OpenGameFrame(SharedState& state, const GameWorld& world, D3DCOLOR clear) {
    graphics.BeginFrame(clear);
    PlacePlayCamera(state, world);
    SetProjection(*graphics.Device, state.ProjectionMatrix);
    const D3DXMATRIX& view = state.ViewMatrix;
    graphics.SetView(view);
    const D3DXCOLOR white(1, 1, 1, 0);
    graphics.SetDirectionalLight(0, {view._41, view._42, view._43}, white, white, white);
  }

  Window window;
  GraphicsDevice graphics{};
};
