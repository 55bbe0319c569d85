// The GLSL of the fixed-function program. One text serves every program: what a key fixes is
// written into it as constants, and the program made without a key reads the same choices from
// its uniform block, so that one program draws every state.
#pragma once

#include <string>

#include "platform/gl/FixedFunctionKey.h"

struct FixedFunctionSource {
  std::string vertex;
  std::string fragment;
};

// The sources for a key, or with every choice read from the block when key is null.
FixedFunctionSource FixedFunctionSourceFor(const FixedFunctionKey* key);
