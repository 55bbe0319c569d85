// Where one frame's fragments go: every draw the device sends to OpenGL during the frame is
// counted on its own and put down to the file it draws (the model, or the picture of its quads),
// so that a heavy frame can be read part by part. Rasterised fragments are the fragment shader's
// runs, hidden ones included; the ones that pass the depth test are the ones that can show.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct GraphicsDevice;

class FrameParts {
 public:
  explicit FrameParts(const GraphicsDevice& graphics);

  // Between the two, every draw is counted. Only one FrameParts may count at a time.
  void Start();
  void Stop();

  // The frame's fragments, all parts together, as the bench counts a frame's: rasterised where
  // the driver counts the fragment shader's runs, else those past the depth test.
  std::uint64_t Fragments() const;
  // The parts, most fragments rasterised first.
  void Print(long frame);

 private:
  struct Counted {
    std::string part;
    GLuint rasterised = 0, passed = 0;  // the draw's queries
  };
  struct Totals {
    std::uint64_t draws = 0, rasterised = 0, passed = 0;
  };

  static void CountedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
  static void CountedDrawArrays(GLenum mode, GLint first, GLsizei count);
  std::string PartOfTheDraw() const;
  void Begin();
  void End();
  void ReadCounts();

  const GraphicsDevice& graphics_;
  std::map<GLuint, std::string> modelOfVertexArray_;
  std::map<GLuint, std::string> pictureOfTexture_;
  std::vector<Counted> draws_;
  std::map<std::string, Totals> parts_;
  bool countsRasterised_ = false;
  decltype(epoxy_glDrawElements) drawElements_ = nullptr;
  decltype(epoxy_glDrawArrays) drawArrays_ = nullptr;
};
