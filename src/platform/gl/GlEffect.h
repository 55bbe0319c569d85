// An effect of the OpenGL device: each pass a GLSL program of its own, built from the pass's
// shaders with a prelude that declares the parameters as uniforms, run with the device's draws
// between BeginPass and EndPass.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gl/Effect.h"

class GlDevice;

class GlEffect final : public Effect {
 public:
  // Null, with the reason in error when given, when a shader does not compile or link.
  static std::unique_ptr<GlEffect> Create(GlDevice& device, EffectDescription description,
                                          std::string* error);
  ~GlEffect() override;

 private:
  struct Program {
    GLuint id = 0;
    std::vector<GLint> locations;     // per parameter
    std::vector<GLint> setLocations;  // per parameter: the "<name>Set" flag of textures
    GLint fogEnabled = -1, fogStart = -1, fogEnd = -1, fogColour = -1;
  };

  GlEffect(GlDevice& device, EffectDescription description);
  bool Compile(std::string* error);
  void StartPass(int technique, int pass) override;
  void FinishPass() override;
  void UploadParameters(const Program& program) const;
  void UploadFog(const Program& program) const;

  GlDevice& device_;
  std::vector<std::vector<Program>> programs_;  // by technique, then pass
  GLuint sampler_ = 0;
};
