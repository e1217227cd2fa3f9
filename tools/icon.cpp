// The 32 x 32 window icon in the sixteen standard colours: a dark ball with
// bright green patches, a highlight at its upper right, navy along its rim and
// a silver crescent of shadow to its lower left, on white.
//
// Each pixel is given a palette index directly (no antialiasing, no
// dithering), so the picture is the same wherever it is drawn.
#include <array>
#include <cmath>
#include <numbers>

#include "pictures.h"

namespace pictures {
namespace {

enum Ix : int {
  kBlack = 0, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kSilver,
  kGrey, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite
};

constexpr std::array<QRgb, 16> kStandard = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct Wave {
  double fu, fv, phase;
};

}  // namespace

QRgb standardColour(int index) { return 0xFF000000u | kStandard.at(index); }

QImage drawIcon() {
  QImage icon(kIconSize, kIconSize, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < 16; ++i) table.append(standardColour(i));
  icon.setColorTable(table);

  const double ballX = 17.6, ballY = 14.2, ballR = 13.4;
  const double shadowX = 15.4, shadowY = 16.8, shadowR = 14.2;

  // The green patches: where a sum of a few waves of fixed random direction
  // and phase runs high, which gives torn, irregular shapes.
  Rng rng(0x1C0B);
  std::array<Wave, 9> waves;
  for (Wave& w : waves) {
    const double a = rng.range(0, 2 * std::numbers::pi), f = rng.range(6.0, 11.0);
    w = {f * std::cos(a), f * std::sin(a), rng.range(0, 2 * std::numbers::pi)};
  }

  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double dBall = std::hypot(px - ballX, py - ballY);
      int ix = kWhite;
      if (dBall <= ballR) {
        const double u = (px - ballX) / ballR, v = (py - ballY) / ballR;
        const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
        const double lit = (0.6 * u - 0.6 * v + 0.53 * z) / std::sqrt(0.6 * 0.6 * 2 + 0.53 * 0.53);

        double patch = 0;
        for (const Wave& w : waves) patch += std::sin(w.fu * u + w.fv * v + w.phase) / waves.size();

        // Grey on the lit side, stippled where it gives way to black.
        ix = lit > 0.86 || (lit > 0.77 && (x + y) % 2 == 0) ? kGrey : kBlack;
        if (patch > 0.22) {
          ix = kLime;
        } else if (patch > 0.11) {
          // The patch edges: dark green mostly, olive on the lit side, teal on
          // the side away from the light.
          ix = lit > 0.62 ? kOlive : (lit < 0.3 ? kTeal : kGreen);
        }
        const double dHigh = std::hypot(u - 0.42, v + 0.45);
        if (dHigh < 0.1) ix = kWhite;
        else if (dHigh < 0.19) ix = kSilver;
        if (dBall > ballR - 1.1) ix = kNavy;
      } else if (std::hypot(px - shadowX, py - shadowY) <= shadowR) {
        ix = kSilver;
      }
      icon.setPixel(x, y, uint(ix));
    }
  }
  return icon;
}

}  // namespace pictures
