/*
 * Builds the null device's empty surfaces, including the top level of a texture record.
 */
#include "platform/null/NullRecords.h"

SurfacePtr SurfaceRecord(Surface::Kind kind, unsigned width, unsigned height) {
  return std::make_shared<Surface>(kind, width, height, 0, false);
}

SurfacePtr TextureRecord::GetSurfaceLevel0() const {
  return SurfaceRecord(Surface::Colour, Width(), Height());
}
