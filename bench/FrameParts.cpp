/*
 * Counts the fragments of each OpenGL draw in a frame and sums them by the model or picture that
 * draw shows. Start puts counting wrappers in libepoxy's global glDrawElements and glDrawArrays
 * pointers. Each wrapped draw first labels itself from the bound vertex array, or from the texture
 * on unit 0. It then opens its own queries around the real call. Stop puts the original pointers
 * back and only then reads every query, so no draw waits for the GPU during the frame. The
 * per-label totals then feed Fragments and Print.
 */
#include "FrameParts.h"

#include <algorithm>
#include <cstdio>

#include "gfx/Catalogue.h"
#include "gfx/GraphicsDevice.h"
#include "platform/gl/Device.h"
#include "platform/gl/GlMesh.h"
#include "platform/gl/GlTexture.h"

namespace {

// The wrappers must match GL's draw signatures and are static, so they reach the counting object
// through this pointer, set by Start and cleared by Stop.
FrameParts* counting = nullptr;

}  // namespace

// Queries of fragment shader runs exist only where the driver has this extension; without it only
// depth-passing samples are counted.
FrameParts::FrameParts(const GraphicsDevice& graphics)
    : graphics_(graphics),
      countsRasterised_(epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
  for (const CatalogueEntry& entry : MeshCatalogue()) {
    // Only catalogue meshes that are GlMeshes are mapped, keyed by their vertex array name, so a
    // draw can be traced to its file.
    const auto* mesh = dynamic_cast<const GlMesh*>(graphics.Meshes[entry.slot].Object.get());
    if (mesh) modelOfVertexArray_[mesh->VertexArray()] = entry.file;
  }
  for (const CatalogueEntry& entry : TextureCatalogue()) {
    const DeviceTexture* picture = graphics.Textures[entry.slot].object.get();
    // Textures are keyed by their GL name, as the one bound on unit 0 is looked up at draw time.
    if (picture) pictureOfTexture_[GlNameOf(picture)] = entry.file;
  }
}

void FrameParts::Start() {
  counting = this;
  // Saved before being replaced, so the wrappers can call the real functions and Stop can restore
  // them.
  drawElements_ = epoxy_glDrawElements;
  drawArrays_ = epoxy_glDrawArrays;
  epoxy_glDrawElements = CountedDrawElements;
  epoxy_glDrawArrays = CountedDrawArrays;
}

void FrameParts::Stop() {
  epoxy_glDrawElements = drawElements_;
  epoxy_glDrawArrays = drawArrays_;
  counting = nullptr;
  // Runs after the pointers are restored, so the reads themselves go through the real GL.
  ReadCounts();
}

void FrameParts::CountedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  // Begin labels the draw and opens its queries before the real call; End closes them after it.
  counting->Begin();
  counting->drawElements_(mode, count, type, indices);
  counting->End();
}

void FrameParts::CountedDrawArrays(GLenum mode, GLint first, GLsizei count) {
  counting->Begin();
  counting->drawArrays_(mode, first, count);
  counting->End();
}

// A model's draws by its file, its back faces apart (a toon model's outline); anything else by
// the picture on texture unit 0.
std::string FrameParts::PartOfTheDraw() const {
  GLint vertexArray = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  if (const auto model = modelOfVertexArray_.find(GLuint(vertexArray));
      model != modelOfVertexArray_.end()) {
    const bool backFaces = graphics_.Device->GetRenderState(D3DRS_CULLMODE) == D3DCULL_CW;
    return model->second + (backFaces ? ", back faces" : "");
  }
  GLint unit = 0, texture = 0;
  // The active unit is saved and restored around the switch to unit 0, so the draw about to run
  // still sees the unit its caller chose.
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glActiveTexture(GLenum(unit));
  // Texture name 0 means nothing is bound on unit 0.
  if (texture == 0) return "quads, untextured";
  const auto picture = pictureOfTexture_.find(GLuint(texture));
  return "quads of " +
         (picture != pictureOfTexture_.end() ? picture->second : std::string("a drawn target"));
}

void FrameParts::Begin() {
  Counted draw{PartOfTheDraw()};
  glGenQueries(1, &draw.passed);
  // The two query targets differ, so both can be active over the same draw.
  glBeginQuery(GL_SAMPLES_PASSED, draw.passed);
  if (countsRasterised_) {
    glGenQueries(1, &draw.rasterised);
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, draw.rasterised);
  }
  // With no rasterised count, draw.rasterised stays 0, and ReadCounts adds 0 for it.
  draws_.push_back(draw);
}

void FrameParts::End() {
  if (countsRasterised_) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
  glEndQuery(GL_SAMPLES_PASSED);
}

void FrameParts::ReadCounts() {
  auto read = [](GLuint query) {
    GLuint64 count = 0;
    // GL_QUERY_RESULT blocks until the GPU has the result, which is why reading waits until Stop.
    if (query) glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return std::uint64_t(count);
  };
  for (const Counted& draw : draws_) {
    // Draws with the same label add into one entry, e.g. an outline pass counts apart from its
    // model's front faces.
    Totals& part = parts_[draw.part];
    part.draws += 1;
    part.rasterised += read(draw.rasterised);
    part.passed += read(draw.passed);
  }
  draws_.clear();
}

std::uint64_t FrameParts::Fragments() const {
  std::uint64_t total = 0;
  for (const auto& [name, part] : parts_)
    total += countsRasterised_ ? part.rasterised : part.passed;
  return total;
}

void FrameParts::Print(long frame) {
  std::vector<std::pair<std::string, Totals>> parts(parts_.begin(), parts_.end());
  // Without the extension every rasterised total is 0, so the stable sort keeps the map's
  // alphabetical order of labels.
  std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
    return a.second.rasterised > b.second.rasterised;
  });
  std::printf("frame %ld by part (the clear and the present are not draws):\n", frame);
  std::printf("%6s %12s %12s  %s\n", "draws", "kfrag rast", "kfrag depth", "part");
  for (const auto& [name, part] : parts) {
    std::printf("%6llu %12s %12llu  %s\n", static_cast<unsigned long long>(part.draws),
                countsRasterised_ ? std::to_string(part.rasterised / 1000).c_str() : "-",
                static_cast<unsigned long long>(part.passed / 1000), name.c_str());
  }
}
