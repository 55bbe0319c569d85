// The fixed-function pipeline's programs: one for each key seen, compiled on first use and kept,
// and the general one that reads every choice from the block and draws any state. All of them
// read the same uniform block, which is sent only when it changes.
#pragma once

#include <epoxy/gl.h>

#include <map>

#include "platform/gl/FixedFunctionBlock.h"
#include "platform/gl/FixedFunctionKey.h"

class FixedFunctionPrograms {
 public:
  FixedFunctionPrograms() = default;
  FixedFunctionPrograms(const FixedFunctionPrograms&) = delete;
  FixedFunctionPrograms& operator=(const FixedFunctionPrograms&) = delete;
  ~FixedFunctionPrograms();

  // Builds the general program and the block's buffer; false (with the log on stderr) when the
  // driver refuses them.
  bool Create();
  // Forgets the GL objects without deleting them, for when their context is already gone.
  void Abandon();

  // Makes current the program of key, or the general one when key is null, with the block bound.
  // A key whose program does not build is drawn with the general program.
  void Use(const FixedFunctionKey* key, const FixedFunctionBlock& block);
  // Programs compiled for keys so far.
  std::size_t VariantCount() const { return variants_.size(); }

 private:
  GLuint Build(const FixedFunctionKey* key) const;
  GLuint ProgramFor(const FixedFunctionKey& key);

  GLuint general_ = 0;
  std::map<FixedFunctionKey, GLuint> variants_;
  GLuint blockBuffer_ = 0;
  FixedFunctionBlock uploaded_{};
  bool uploadedValid_ = false;
};
