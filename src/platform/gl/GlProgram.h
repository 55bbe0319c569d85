// Compiling and linking the GLSL programs of the device and of effects.
#pragma once

#include <epoxy/gl.h>

#include <initializer_list>
#include <string>

// A program from the concatenated sources of each stage; 0, with the driver's log in log, when
// a stage does not compile or the program does not link.
GLuint BuildProgram(std::initializer_list<const char*> vertexSources,
                    std::initializer_list<const char*> fragmentSources, std::string& log);
