// The title window's definition and its one handler.
#include "splash/frmSplash.h"

namespace {
constexpr platform::Long kShowMilliseconds = 3000;
// 509 by 339 pixels, the title picture, at 15 twips per pixel.
constexpr platform::Single kInnerWidthTwips = 7635;
constexpr platform::Single kInnerHeightTwips = 5085;
}  // namespace

frmSplash::frmSplash() : Timer1(*this, kShowMilliseconds, [this] { Timer1_Timer(); }) {
  SetBorderStyle(Border::None);
  SetShowInTaskbar(false);
  SetAutoRedraw(false);
  SetCaption("Form1");
  SetPicture(":/title.bmp");
  SetInnerSize(kInnerWidthTwips, kInnerHeightTwips);
}

// The timer goes with the window, so this comes once.
void frmSplash::Timer1_Timer() { Unload(); }
