// A numbered texture slot of the catalogue; empty when its file is missing or unreadable.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/DeviceTexture.h"
#include "platform/image/ImageLoader.h"

class Device;

// A picture the game goes without is named on stderr, once a run (UnusableFiles.h); where it
// was, sprites draw nothing and models are drawn untextured.
void NamePictureLeftOut(const std::string& path, const std::string& why);
// The device's texture of a PNG or BMP file, padded to powers of two with the picture at the
// top-left; null, after naming the file, when it is missing or unreadable.
std::unique_ptr<DeviceTexture> LoadTextureFile(Device& device, const std::string& path);
// The same from a picture the device has already read (Device::ReadTextureFile); null for none.
std::unique_ptr<DeviceTexture> TextureFromImage(Device& device,
                                                const std::optional<PaddedImage>& image);

struct Texture {
  std::unique_ptr<DeviceTexture> object;

  void Load(Device& device, const std::string& path) { object = LoadTextureFile(device, path); }
  void Release() { object.reset(); }
};
