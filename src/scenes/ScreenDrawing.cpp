/*
 * Builds placement matrices and colours for the front end's 2D drawing and hands each picture or
 * text to the GraphicsDevice with a source rectangle starting at (0, 0). The (x, y) overloads only
 * wrap a translation, so every call ends in PutSprite or PutText.
 */
#include "scenes/ScreenDrawing.h"

#include "gfx/GraphicsDevice.h"

D3DXMATRIX ScreenTranslation(float x, float y) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, x, y, 0.0f);
  return m;
}

D3DXMATRIX ScreenScaling(float s) {
  D3DXMATRIX m;
  D3DXMatrixScaling(&m, s, s, 1.0f);
  return m;
}

// Only the low 8 bits of alpha count: 256 gives 0 and −3 gives 253.
D3DCOLOR WhiteWithAlpha(int alpha) { return D3DCOLOR_ARGB(unsigned(alpha) & 0xFF, 255, 255, 255); }

void PutPicture(GraphicsDevice& g, int slot, const D3DXMATRIX& placement, long width, long height,
                D3DCOLOR colour) {
  g.PutSprite(slot, placement, RECT{0, 0, width, height}, colour);
}

void PutPicture(GraphicsDevice& g, int slot, float x, float y, long width, long height,
                D3DCOLOR colour) {
  PutPicture(g, slot, ScreenTranslation(x, y), width, height, colour);
}

void PutText(GraphicsDevice& g, float x, float y, const std::string& text, D3DCOLOR colour) {
  g.PutText(ScreenTranslation(x, y), text, RECT{0, 0, kTextWidth, kTextHeight}, colour);
}

void PutScaledText(GraphicsDevice& g, float x, float y, float scale, const std::string& text,
                   D3DCOLOR colour) {
  const D3DXMATRIX scaling = ScreenScaling(scale);
  const D3DXMATRIX translation = ScreenTranslation(x, y);
  D3DXMATRIX placement;
  // Scaling comes before translation, so the text grows from its top-left corner at (x, y) and the
  // position itself is not scaled.
  D3DXMatrixMultiply(&placement, &scaling, &translation);
  g.PutText(placement, text, RECT{0, 0, kTextWidth, kTextHeight}, colour);
}
