// The menu commands. None of them looks at whether a game is in play.
#include "game/frmPlomix.h"
#include "platform/MsgBox.h"

using namespace platform;

namespace {
constexpr Integer kFewestColors = 2;  // the colour count of item 0
const String kCrLf = "\r\n";
const String kAuthor = "the Plomix team";
const String kContact = "plomix@example.org";
}  // namespace

void frmPlomix::itmNewGame_Click() {
  NewBoard();
  DrawBoard();
}

// Takes effect for marbles made from now on; the board is left as it is.
void frmPlomix::itmCols_Click(Integer& Index) {
  for (Integer k = 0; k <= itmCols.UBound(); ++k) itmCols(k).SetChecked(False);
  itmCols(Index).SetChecked(True);
  Colors = Index + kFewestColors;
}

void frmPlomix::itmApplyTwo_Click() { itmApplyTwo.SetChecked(static_cast<Boolean>(~itmApplyTwo.Checked())); }

void frmPlomix::itmApplyRow_Click() { itmApplyRow.SetChecked(static_cast<Boolean>(~itmApplyRow.Checked())); }

void frmPlomix::itmAbout_Click() {
  MsgBox("The object of the game is to find the object of the game." + kCrLf + kCrLf +
             "Written in 1999 by " + kAuthor + "." + kCrLf + "E-mail: " + kContact,
         vbInformation);
}
