// The board on the screen: every cell from the sprite strip or black, then
// the caption with the score.
#include <string>

#include "game/frmPlomix.h"

using namespace platform;

namespace {
// In the strip, colour v's unmarked marble is at x = 62(v - 1), its marked one 31 further.
constexpr Long kSpritesPerColor = 2;
constexpr Long kBlack = 0;
const String kScoreCaption = "P L O M I X - Score: ";
}  // namespace

void frmPlomix::DrawBoard() {
  for (Integer Row = 0; Row <= kLastCell; ++Row) {
    const Integer y = Row * kCellPixels;
    for (Integer Column = 0; Column <= kLastCell; ++Column) {
      const Integer x = Column * kCellPixels;
      const Byte v = Board[Column][Row];
      if (v != kEmpty) {
        Long sourceX = kSpritesPerColor * kCellPixels * (v - 1);
        if (Marked[Column][Row] != kUnmarked) sourceX += kCellPixels;
        const HDC window = hDC();
        const HDC strip = picSource.hDC();
        BitBlt(window, x, y, kCellPixels, kCellPixels, strip, sourceX, 0, SRCCOPY);
      } else {
        FilledBox(x, y, x + kCellPixels, y + kCellPixels, kBlack);
      }
    }
  }
  Refresh();
  SetCaption(kScoreCaption + std::to_string(Score));
}
