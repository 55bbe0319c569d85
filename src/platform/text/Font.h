// Text as the game draws it with D3DX's font: "IPAPGothic" glyphs of cell height 40 from a
// FreeType atlas, drawn through the sprite batch with its current transform.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gl/D3DTypes.h"
#include "platform/gl/DeviceTexture.h"
#include "platform/gl/Sprite.h"
#include "platform/text/FontAtlas.h"

class Device;

class Font {
 public:
  // Null when no font face can be found. Its glyphs are kept in a texture of the device.
  static std::unique_ptr<Font> Create(Device& device, int cellHeight);

  // Draws the UTF-8 text in the layout rectangle, clipped to it (format 0: left, top); gives
  // the height drawn, 0 when nothing was.
  int DrawText(Sprite* sprite, std::string_view text, const RECT& rect, DWORD format,
               D3DCOLOR colour);

 private:
  Font(std::unique_ptr<FontAtlas> atlas, std::unique_ptr<DeviceTexture> texture)
      : atlas_(std::move(atlas)), texture_(std::move(texture)) {}
  void UploadNewGlyphs();

  std::unique_ptr<FontAtlas> atlas_;
  std::unique_ptr<DeviceTexture> texture_;
};
