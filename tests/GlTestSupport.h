// A real window and graphics device on SDL's offscreen driver (Mesa llvmpipe), as the headless
// runner makes them, for tests that draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "gfx/GraphicsDevice.h"
#include "platform/gl/GlDevice.h"
#include "platform/system/Window.h"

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

  Window window;
  GraphicsDevice graphics{};
};
