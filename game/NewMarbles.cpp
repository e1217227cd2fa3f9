// New marbles after a removal: two into free cells at the top, or a whole
// top row when it is empty. They only fill cells; the fall that follows
// settles and draws them.
#include <cmath>

#include "game/frmPlomix.h"

using namespace platform;

namespace {
constexpr Integer kTopRow = 0;
constexpr Integer kNoCell = -1;
constexpr Integer kMarblesPerRemoval = 2;
}  // namespace

void frmPlomix::ApplyTwo() {
  // The first marble is not let fall before the second cell is chosen.
  for (Integer drop = 0; drop < kMarblesPerRemoval; ++drop) {
    Integer Column = kNoCell;
    Integer Row;
    PickFreeCell(Column, Row);
    if (Column == kNoCell) return;
    Board[Column][Row] = RandomColor();
  }
}

void frmPlomix::ApplyRow() {
  if (EmptyCellsInRow(kTopRow) != kCells) return;
  for (Integer Column = 0; Column <= kLastCell; ++Column) Board[Column][kTopRow] = RandomColor();
}

// Row 0 when it has an empty cell, else row 1, and a random empty column in
// it; Column is left alone when that row is full as well. On a settled board
// with two or more empty cells, as after a removal, there is always a cell.
void frmPlomix::PickFreeCell(Integer& Column, Integer& Row) {
  Row = EmptyCellsInRow(kTopRow) >= 1 ? kTopRow : kTopRow + 1;
  if (EmptyCellsInRow(Row) == 0) return;  // no draw could ever end the search
  Integer c;
  do {
    // Formed in double precision: single precision would round values just
    // below a column boundary onto the next column.
    c = static_cast<Integer>(std::floor(static_cast<double>(Rnd()) * kCells));
  } while (Board[c][Row] != kEmpty);
  Column = c;
}

Integer frmPlomix::EmptyCellsInRow(Integer Row) {
  Integer count = 0;
  for (Integer Column = 0; Column <= kLastCell; ++Column)
    if (Board[Column][Row] == kEmpty) ++count;
  return count;
}
