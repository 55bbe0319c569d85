// A numbered texture slot of the catalogue; empty when its file is missing or unreadable.
#pragma once

#include <memory>

#include "platform/DeviceTexture.h"

struct Texture {
  std::unique_ptr<DeviceTexture> object;

  void Release() { object.reset(); }
};
