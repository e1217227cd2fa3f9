// The game window's definition, the start-up of the program, a new board
// and the end of the program.
#include <cmath>

#include "game/frmPlomix.h"
#include "splash/frmSplash.h"

using namespace platform;

namespace {

// The inner area before start-up sizes it: the size the window was designed at.
constexpr Single kDesignWidthTwips = 5475;
constexpr Single kDesignHeightTwips = 4065;

// One direction of the window for the sizing loops.
struct Direction {
  Single (Form::*inner)() const;
  Single (Form::*outer)() const;
  void (Form::*setOuter)(Single);
  Single (*twipsPerPixel)();
  Single (*screenTwips)();
};

constexpr Direction kAcross{&Form::ScaleWidth, &Form::Width, &Form::SetWidth,
                            &Screen::TwipsPerPixelX, &Screen::Width};
constexpr Direction kDown{&Form::ScaleHeight, &Form::Height, &Form::SetHeight,
                          &Screen::TwipsPerPixelY, &Screen::Height};

// Widens the window by one pixel's worth of twips at a time until its inner
// area reaches the board. The frame, caption bar and menu bar are a few dozen
// pixels, so this takes a few dozen passes; it stops early when a pass no
// longer grows the inner area or the window has reached the screen's size,
// where the window system would refuse to go further.
void GrowToBoard(Form& form, const Direction& d) {
  while ((form.*d.inner)() < kBoardPixels) {
    const Single before = (form.*d.inner)();
    (form.*d.setOuter)(d.twipsPerPixel() + (form.*d.outer)());
    if ((form.*d.inner)() <= before || (form.*d.outer)() >= d.screenTwips()) break;
  }
}

}  // namespace

frmPlomix::frmPlomix() {
  SetCaption("P L O M I X");
  SetBorderStyle(Border::FixedSingle);
  SetShowInTaskbar(true);
  SetAutoRedraw(true);
  SetIcon(":/icon.bmp");
  SetInnerSize(kDesignWidthTwips, kDesignHeightTwips);

  itmCols(3).SetChecked(True);
  itmApplyTwo.SetChecked(True);
  itmApplyRow.SetChecked(True);

  itmNewGame.OnClick([this] { itmNewGame_Click(); });
  itmCols.OnClick([this](Integer& Index) { itmCols_Click(Index); });
  itmApplyTwo.OnClick([this] { itmApplyTwo_Click(); });
  itmApplyRow.OnClick([this] { itmApplyRow_Click(); });
  itmAbout.OnClick([this] { itmAbout_Click(); });
}

void frmPlomix::Form_Load() {
  // The title shows first; the game window stays hidden until it has gone.
  {
    frmSplash Splash;
    Splash.Show(vbModal);
  }

  SetWidth(Screen::TwipsPerPixelX() * kBoardPixels);
  SetHeight(Screen::TwipsPerPixelY() * kBoardPixels);
  GrowToBoard(*this, kAcross);
  GrowToBoard(*this, kDown);

  Randomize();
  Colors = 5;
  Show(vbModeless);
  NewBoard();
  DrawBoard();
}

void frmPlomix::Form_Unload(Integer& Cancel) {
  (void)Cancel;  // closing is never refused
  App::Current().End();
}

void frmPlomix::NewBoard() {
  // One draw per cell, row by row from the top-left cell.
  for (Integer Row = 0; Row <= kLastCell; ++Row) {
    for (Integer Column = 0; Column <= kLastCell; ++Column) {
      Marked[Column][Row] = kUnmarked;
      Board[Column][Row] = RandomColor();
    }
  }
  Score = 0;
  Playing = True;
}

// 1 to Colors. The product is formed in double precision, where it is exact.
Byte frmPlomix::RandomColor() {
  const double product = static_cast<double>(Rnd()) * static_cast<double>(Colors);
  return static_cast<Byte>(std::floor(product) + 1.0);
}
