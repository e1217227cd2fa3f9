// A press of a mouse button on the board: it marks a group, or removes the
// marked one and runs the fall, the game-over test and the new marbles.
#include "game/frmPlomix.h"
#include "platform/Convert.h"
#include "platform/MsgBox.h"

using namespace platform;

void frmPlomix::Form_MouseDown(Integer& Button, Integer& Shift, Single& X, Single& Y) {
  (void)Shift;  // Shift, Ctrl and Alt make no difference
  if (Playing == False) return;
  if (Button >= vbRightButton) return;  // the left button alone acts

  Integer Column, Row;
  PixelToCell(CInt(X), CInt(Y), Column, Row);

  if (Marked[Column][Row] != kUnmarked) {
    Integer n;
    CountMarked(n);
    // Raised before the fall, so that its drawings show the new score.
    Score = SaturatingAdd(Score, Long{n} * Long{n});
    RemoveMarked();
    ApplyGravity();
    Integer over;
    IsGameOver(over);
    // Tested before the new marbles: they cannot save a finished game.
    if (over != False) {
      DrawBoard();
      MsgBox("Game Over", vbInformation);
      Playing = False;
      return;
    }
    if (itmApplyTwo.Checked() != False) {
      ApplyTwo();
      ApplyGravity();
    }
    if (itmApplyRow.Checked() != False) {
      ApplyRow();
      ApplyGravity();
    }
  } else {
    MarkGroup(Column, Row);
  }
  DrawBoard();
}

// The one place that maps pixels to cells. Any position names a cell: those
// beside the board go to the nearest edge cell.
void frmPlomix::PixelToCell(Integer X, Integer Y, Integer& Column, Integer& Row) {
  Column = X / kCellPixels;
  Row = Y / kCellPixels;
  if (Column < 0) Column = 0;
  if (Column > kLastCell) Column = kLastCell;
  if (Row < 0) Row = 0;
  if (Row > kLastCell) Row = kLastCell;
}
