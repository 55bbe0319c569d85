// Debug.png: a test card for when a quad shows the wrong way round or the wrong window of its
// texture. A checkerboard of 16-pixel squares, a magenta frame, the word DEBUG, and a bar across
// the top edge so that the picture's top can be told on the screen.
#include "TextPainter.h"
#include "pictures/EffectFamilies.h"
#include "pictures/EffectShading.h"

namespace {

constexpr int kCardSize = 128, kSquare = 16, kFrame = 3;

}  // namespace

void WriteDebugCard(const std::filesystem::path& root, TextPainter& text) {
  const Colour dark = Colour::Rgb(0.2f, 0.2f, 0.26f), light = Colour::Rgb(0.5f, 0.5f, 0.58f);
  Canvas card(kCardSize, kCardSize);
  card.Paint([&](int x, int y) { return ((x / kSquare + y / kSquare) % 2) ? light : dark; });
  const Colour magenta = Colour::Rgb(1, 0.1f, 0.9f);
  card.FillRect(0, 0, kCardSize, kFrame, magenta);
  card.FillRect(0, kCardSize - kFrame, kCardSize, kCardSize, magenta);
  card.FillRect(0, 0, kFrame, kCardSize, magenta);
  card.FillRect(kCardSize - kFrame, 0, kCardSize, kCardSize, magenta);
  card.FillRect(kFrame, kFrame, kCardSize - kFrame, 14, Colour::Rgb(1, 0.85f, 0.1f));
  text.PaintCentred(card, "TOP", kCardSize / 2.0f, 8.5f, 11, Colour::Rgb(0.1f, 0.1f, 0.1f));
  card.FillRect(20, 52, 108, 76, Colour::Rgb(0.05f, 0.05f, 0.08f));
  text.PaintCentred(card, "DEBUG", kCardSize / 2.0f, 64, 20, Colour::Rgb(1, 1, 1));
  effects::SaveTexture(card, root, "Debug.png");
}
