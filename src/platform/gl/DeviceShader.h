// The fixed-function pipeline's program: the device fills a FixedFunctionBlock from its states
// (FixedFunctionBlock.h) and the program draws with it.
#pragma once

#include <epoxy/gl.h>

#include "platform/gl/FixedFunctionBlock.h"

class DeviceShader {
 public:
  DeviceShader() = default;
  DeviceShader(const DeviceShader&) = delete;
  DeviceShader& operator=(const DeviceShader&) = delete;
  ~DeviceShader();

  // Compiles and links the program; false (with the log on stderr) when the driver refuses it.
  bool Create();
  // Forgets the GL objects without deleting them, for when their context is already gone.
  void Abandon();

  // Makes the program current with its block bound, sending the block only when it differs
  // from what the program already holds.
  void Use(const FixedFunctionBlock& block);

 private:
  GLuint program_ = 0;
  GLuint blockBuffer_ = 0;
  FixedFunctionBlock uploaded_{};
  bool uploadedValid_ = false;
};
