// The game's effect files: named parameters, and techniques made of passes, each pass a GLSL
// vertex and fragment shader plus the render states it sets. A line-based text format:
//
//   # comment
//   parameter matrix World          (matrix, vector or texture)
//   technique ToonPaintInk
//   pass Paint
//   state CULLMODE 3                (a render state by its name without D3DRS_, and a number)
//   vertex
//     ...GLSL...
//   end
//   fragment
//     ...GLSL...
//   end
//
// Parameters become uniforms of the same name in both shaders; a texture parameter also gets a
// bool "<name>Set" that is false while no texture is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/D3DTypes.h"

struct EffectParameter {
  enum Kind { Matrix, Vector, Texture };
  Kind kind;
  std::string name;
};

struct EffectPass {
  std::string name;
  std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> states;
  std::string vertexSource;
  std::string fragmentSource;
};

struct EffectTechnique {
  std::string name;
  std::vector<EffectPass> passes;
};

struct EffectDescription {
  std::vector<EffectParameter> parameters;
  std::vector<EffectTechnique> techniques;
};

// Nothing, with a message naming the line, when the text is not a well-formed effect.
std::optional<EffectDescription> ParseEffect(std::string_view text, std::string& error);
// The render state of a name such as "CULLMODE", or nothing.
std::optional<D3DRENDERSTATETYPE> RenderStateByName(std::string_view name);
