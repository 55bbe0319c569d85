/*
 * Compiles a vertex and a fragment stage, each from several strings that OpenGL joins in order,
 * and links them. Any failure deletes what was made and returns 0, with the driver's log cut to
 * 2047 characters.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

namespace {

GLuint CompileStage(GLenum kind, std::initializer_list<const char*> sources, std::string& log) {
  const GLuint shader = glCreateShader(kind);
  const std::vector<const char*> list(sources);
  glShaderSource(shader, static_cast<GLsizei>(list.size()), list.data(), nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char text[2048] = {};
  glGetShaderInfoLog(shader, sizeof text, nullptr, text);
  log = text;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint BuildProgram(std::initializer_list<const char*> vertexSources,
                    std::initializer_list<const char*> fragmentSources, std::string& log) {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSources, log);
  if (!vertex) return 0;
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSources, log);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The shaders can go right after linking: while attached to the program they are freed only
  // along with it.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // On success log is left as it was given.
  if (ok) return program;
  char text[2048] = {};
  glGetProgramInfoLog(program, sizeof text, nullptr, text);
  log = text;
  glDeleteProgram(program);
  return 0;
}
