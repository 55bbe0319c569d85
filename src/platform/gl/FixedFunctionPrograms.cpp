/*
 * Builds and caches the GL programs of the fixed-function pipeline and feeds them one shared
 * uniform buffer. Create builds the general program (source made with no key) and allocates a
 * buffer the size of FixedFunctionBlock. Use then picks a program for each draw, building a key's
 * program on its first request through ProgramFor and Build, binds the buffer at binding point 0,
 * and uploads the block only when its bytes differ from the last upload. Build refuses any program
 * whose FixedFunction block is not exactly sizeof(FixedFunctionBlock) bytes, so one buffer fits
 * every program kept.
 */
#include "platform/gl/FixedFunctionPrograms.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gl/FixedFunctionSource.h"
#include "platform/gl/GlProgram.h"

namespace {

// The binding point that Build ties each program's FixedFunction block to, and that Use binds
// blockBuffer_ at.
constexpr GLuint kBlockBinding = 0;

}  // namespace

// GL deletion needs the owning context current; a key whose build failed is stored with program 0,
// hence the check.
FixedFunctionPrograms::~FixedFunctionPrograms() {
  if (general_) glDeleteProgram(general_);
  for (const auto& [key, program] : variants_) {
    if (program) glDeleteProgram(program);
  }
  if (blockBuffer_) glDeleteBuffers(1, &blockBuffer_);
}

void FixedFunctionPrograms::Abandon() {
  general_ = 0;
  variants_.clear();
  blockBuffer_ = 0;
}

bool FixedFunctionPrograms::Create() {
  // The general program comes first, so a variant that fails to build always has something to fall
  // back to.
  general_ = Build(nullptr);
  if (!general_) return false;
  glGenBuffers(1, &blockBuffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, blockBuffer_);
  // Storage only: nothing is uploaded yet, and since uploadedValid_ starts false the first Use
  // sends the block.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FixedFunctionBlock), nullptr, GL_DYNAMIC_DRAW);
  return blockBuffer_ != 0;
}

GLuint FixedFunctionPrograms::Build(const FixedFunctionKey* key) const {
  const FixedFunctionSource source = FixedFunctionSourceFor(key);
  std::string log;
  const GLuint program = BuildProgram({source.vertex.c_str()}, {source.fragment.c_str()}, log);
  if (!program) {
    std::fprintf(stderr, "fixed-function program: %s\n", log.c_str());
    return 0;
  }
  const GLuint blockIndex = glGetUniformBlockIndex(program, "FixedFunction");
  GLint blockSize = 0;
  if (blockIndex != GL_INVALID_INDEX) {
    glGetActiveUniformBlockiv(program, blockIndex, GL_UNIFORM_BLOCK_DATA_SIZE, &blockSize);
  }
  // This also rejects a program with no such block, whose size stays 0; any other size would make
  // the shared bytes land in the wrong members.
  if (blockSize != GLint(sizeof(FixedFunctionBlock))) {
    std::fprintf(stderr, "fixed-function program: block of %d bytes, expected %zu\n", blockSize,
                 sizeof(FixedFunctionBlock));
    glDeleteProgram(program);
    return 0;
  }
  glUniformBlockBinding(program, blockIndex, kBlockBinding);
  // glUniform1i acts on the current program, so the program is made current before its sampler is
  // set to texture unit 0.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "stageTexture"), 0);
  return program;
}

GLuint FixedFunctionPrograms::ProgramFor(const FixedFunctionKey& key) {
  auto found = variants_.find(key);
  // A failed build is cached as 0 too, so a bad key is compiled once and then drawn with general_
  // every time.
  if (found == variants_.end()) found = variants_.emplace(key, Build(&key)).first;
  return found->second ? found->second : general_;
}

void FixedFunctionPrograms::Use(const FixedFunctionKey* key, const FixedFunctionBlock& block) {
  glUseProgram(key ? ProgramFor(*key) : general_);
  // Other programs (the effects) may have taken the binding point in between.
  glBindBufferBase(GL_UNIFORM_BUFFER, kBlockBinding, blockBuffer_);
  // Compared byte for byte against the copy of the last upload; the binding above is redone even
  // when nothing is sent.
  if (uploadedValid_ && std::memcmp(&uploaded_, &block, sizeof block) == 0) return;
  glBindBuffer(GL_UNIFORM_BUFFER, blockBuffer_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
  uploaded_ = block;
  uploadedValid_ = true;
}
