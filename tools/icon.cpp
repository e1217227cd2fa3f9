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

constexpr double kBallX = 17.6, kBallY = 14.2, kBallR = 13.4;
constexpr double kShadowX = 15.4, kShadowY = 16.8, kShadowR = 14.2;
// The highlight, in ball radii from the ball centre (v down).
constexpr double kHighU = 0.3, kHighV = -0.33;

// One lime patch: a blob whose outline wobbles with three waves around it.
struct Patch {
  double u, v;     // centre, in ball radii
  double size;     // mean radius, in pixels
  double phase2, phase3, phase5;
};

// Where the patches lie: spread over the face, clear of the highlight and of
// the grey on the lit side.
constexpr std::array<std::array<double, 3>, 6> kPatchPlaces = {{
    {-0.46, -0.4, 2.9},  // upper left
    {0.06, -0.74, 1.9},  // top
    {-0.56, 0.3, 2.6},   // lower left
    {-0.06, 0.08, 2.1},  // middle
    {0.36, 0.5, 3.0},    // lower right
    {0.73, 0.08, 1.9},   // right
}};

// How far (u, v) lies inside the patch's outline, in pixels: positive inside.
double insidePatch(const Patch& p, double u, double v) {
  const double du = (u - p.u) * kBallR, dv = (v - p.v) * kBallR;
  const double a = std::atan2(dv, du);
  const double outline = p.size * (1 + 0.22 * std::sin(2 * a + p.phase2) + 0.2 * std::sin(3 * a + p.phase3) +
                                   0.14 * std::sin(5 * a + p.phase5));
  return outline - std::hypot(du, dv);
}

// The colour of a patch's edge: olive on the side toward the light, teal on
// the side away from it, dark green between.
int edgeColour(const Patch& p, double u, double v) {
  const double du = u - p.u, dv = v - p.v, len = std::hypot(du, dv);
  const double toLight = len > 0 ? (du - dv) / (len * std::numbers::sqrt2) : 0;
  return toLight > 0.5 ? kOlive : toLight < -0.5 ? kTeal : kGreen;
}

bool isEdge(int ix) { return ix == kGreen || ix == kOlive || ix == kTeal; }

}  // namespace

QRgb standardColour(int index) { return 0xFF000000u | kStandard.at(index); }

QImage drawIcon() {
  QImage icon(kIconSize, kIconSize, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < 16; ++i) table.append(standardColour(i));
  icon.setColorTable(table);

  Rng rng(0x1C0B);
  std::array<Patch, kPatchPlaces.size()> patches;
  for (std::size_t i = 0; i < patches.size(); ++i)
    patches[i] = {kPatchPlaces[i][0], kPatchPlaces[i][1], kPatchPlaces[i][2], rng.range(0, 2 * std::numbers::pi),
                  rng.range(0, 2 * std::numbers::pi), rng.range(0, 2 * std::numbers::pi)};

  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double dBall = std::hypot(px - kBallX, py - kBallY);
      int ix = kWhite;
      if (dBall <= kBallR) {
        const double u = (px - kBallX) / kBallR, v = (py - kBallY) / kBallR;
        // Black, with a grey band along the lit upper right of the rim.
        const double toLight = dBall > 0 ? (u - v) / (dBall / kBallR * std::numbers::sqrt2) : 0;
        ix = toLight > 0.7 && dBall > kBallR - 3.6 ? kGrey : kBlack;
        for (const Patch& p : patches) {
          const double in = insidePatch(p, u, v);
          if (in >= 0) ix = kLime;
          else if (in > -1.2 && ix != kLime) ix = edgeColour(p, u, v);
        }
        const double dHigh = std::hypot(u - kHighU, v - kHighV) * kBallR;
        if (dHigh < 1.1) ix = kWhite;
        else if (dHigh < 2.2) ix = kSilver;
        if (dBall > kBallR - 1.1) ix = kNavy;
      } else if (std::hypot(px - kShadowX, py - kShadowY) <= kShadowR) {
        ix = kSilver;
      }
      icon.setPixel(x, y, uint(ix));
    }
  }

  // An edge pixel that touches no lime (where an outline bends sharply, or
  // two patches' edges meet) would stand alone: it becomes black again.
  QImage drawn = icon.copy();
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      if (!isEdge(drawn.pixelIndex(x, y))) continue;
      bool touchesLime = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < kIconSize && ny < kIconSize && drawn.pixelIndex(nx, ny) == kLime)
            touchesLime = true;
        }
      if (!touchesLime) icon.setPixel(x, y, uint(kBlack));
    }
  return icon;
}

}  // namespace pictures
