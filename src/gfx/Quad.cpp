/*
 * Fills a quad's four vertices in fan order from a half-size, a colour and a texture window; the
 * sheet-cell variant works the window out from a cell index.
 */
#include "gfx/Quad.h"

namespace {

QuadVertex Corner(float x, float y, D3DCOLOR colour, float u, float v) {
  return {x, y, 0.0f, 0.0f, 0.0f, -1.0f, colour, u, v};
}

}  // namespace

void BuildQuad(Quad& quad, float h, D3DCOLOR colour, float u, float v, float du, float dv) {
  // The top of the window (v) goes to the corners at +h, so the picture stands upright with y up.
  quad.vertices = {Corner(-h, -h, colour, u, v + dv), Corner(-h, +h, colour, u, v),
                   Corner(+h, +h, colour, u + du, v), Corner(+h, -h, colour, u + du, v + dv)};
}

void BuildScaledQuad(Quad& quad, float h, D3DCOLOR colour, float u, float v, float du, float dv,
                     float sx, float sy) {
  const float x = h * sx, y = h * sy;
  quad.vertices = {Corner(-x, -y, colour, u, v + dv), Corner(+x, -y, colour, u + du, v + dv),
                   Corner(+x, +y, colour, u + du, v), Corner(-x, +y, colour, u, v)};
}

void BuildSheetCell(Quad& quad, int cell, float cellHeight) {
  // Example: cell 10 is column 2, row 1, giving u = 0.25, v = cellHeight and a window 0.125 wide.
  BuildQuad(quad, 1.0f, 0xFFFFFFFFu, (cell % 8) * 0.125f, (cell / 8) * cellHeight, 0.125f,
            cellHeight);
}
