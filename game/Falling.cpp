// What follows a removal: the marked marbles go, the marbles above the gaps
// fall one row per pass, and the board is tested for a move left.
#include "game/frmPlomix.h"

using namespace platform;

void frmPlomix::RemoveMarked() {
  for (Integer Row = 0; Row <= kLastCell; ++Row) {
    for (Integer Column = 0; Column <= kLastCell; ++Column) {
      if (Marked[Column][Row] != kUnmarked) {
        Marked[Column][Row] = kUnmarked;
        Board[Column][Row] = kEmpty;
      }
    }
  }
}

// Each pass moves every marble with a gap below it down one row and is drawn,
// so the player sees the fall. Rows are visited from the bottom up, so a
// marble that has just moved is not met again in the same pass. A marble
// above k gaps moves in the first k passes, so the call ends after
// 1 + (the largest gap) passes, at most 12.
void frmPlomix::ApplyGravity() {
  Boolean moved;
  do {
    moved = False;
    for (Integer Row = kLastCell - 1; Row >= 0; --Row) {
      for (Integer Column = 0; Column <= kLastCell; ++Column) {
        if (Board[Column][Row] != kEmpty && Board[Column][Row + 1] == kEmpty) {
          Board[Column][Row + 1] = Board[Column][Row];
          Board[Column][Row] = kEmpty;
          moved = True;
        }
      }
    }
    DrawBoard();
  } while (moved != False);
}

// True when no two orthogonally adjacent cells hold the same marble colour.
void frmPlomix::IsGameOver(Integer& Result) {
  for (Integer Row = 0; Row <= kLastCell; ++Row) {
    for (Integer Column = 0; Column <= kLastCell; ++Column) {
      const Byte v = Board[Column][Row];
      if (v == kEmpty) continue;
      if ((Column < kLastCell && Board[Column + 1][Row] == v) ||
          (Column > 0 && Board[Column - 1][Row] == v) ||
          (Row > 0 && Board[Column][Row - 1] == v) ||
          (Row < kLastCell && Board[Column][Row + 1] == v)) {
        Result = False;
        return;
      }
    }
  }
  Result = True;
}
