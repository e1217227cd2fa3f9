// The marble sprite strip: five marble colours, each as an unmarked image and
// a much lighter marked image, 31 x 31 pixels each, lit from the upper right.
//
// Every disc is shaded per sample (4 x 4 per pixel): a colour for the centre,
// the body and the rim, the light from the upper right, then white
// highlights, and over the last pixel and a half a fade into the ground, so
// that the edge is soft and touching marbles do not fuse into bright bumps.
// A look whose colour is given as a typical colour has its base shifted
// until the mean of its inner pixels is that colour; a look whose colours are
// given at the centre and over the body is drawn with those colours as they
// stand.
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "pictures.h"

namespace pictures {
namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double smooth(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

struct Highlight {
  double u, v;    // centre, in disc radii from the disc centre (v down)
  double size;    // radius at which it is half as strong, in disc radii
  double amount;  // how far toward white at its centre
};

struct Look {
  Rgb typical;     // the mean of the inner pixels, when fitMean is set
  bool fitMean;
  Rgb centre, body, rim;
  Rgb bottom;      // tint toward the lower edge, weighted by bottomAmount
  double bottomAmount;
  Highlight main;
  Highlight second;  // amount 0 = none
  double light;    // strength of the light from the upper right
};

constexpr Rgb kWhite{255, 255, 255};

// Where, in disc radii, the centre colour gives way to the body and the body
// to the rim.
constexpr double kCentreEnds = 0.06, kBodyStarts = 0.44, kBodyEnds = 0.6, kRimStarts = 0.88;

// Index = image number in the strip.
const std::array<Look, kStripImages> kLooks = {{
    // 0: colour 1, olive yellow-green, dark olive middle, khaki rim.
    {{158, 178, 71}, true, {104, 120, 30}, {160, 182, 64}, {206, 204, 126}, {}, 0,
     {0.36, -0.38, 0.12, 0.95}, {}, 0.35},
    // 1: colour 1 marked, pale yellow, white around the highlight.
    {{255, 255, 166}, true, {255, 250, 125}, {255, 255, 160}, {255, 255, 205}, {}, 0,
     {0.34, -0.36, 0.2, 1.0}, {}, 0.12},
    // 2: colour 2, purple, shaded as colour 1.
    {{148, 97, 164}, true, {96, 52, 114}, {150, 98, 168}, {196, 160, 206}, {}, 0,
     {0.36, -0.38, 0.12, 0.95}, {}, 0.35},
    // 3: colour 2 marked, pale pink-violet, largely white, magenta middle. The
    // light is weak and the upper right stays a little pink, so that the
    // white highlight keeps its shape.
    {{255, 217, 255}, true, {255, 50, 245}, {255, 226, 255}, {255, 236, 255}, {}, 0,
     {0.34, -0.36, 0.13, 1.0}, {}, 0.04},
    // 4: colour 3, dark indigo middle, slate blue body, blue-grey rim.
    {{}, false, {54, 27, 107}, {76, 64, 146}, {184, 192, 220}, {}, 0,
     {0.36, -0.38, 0.11, 1.0}, {}, 0.3},
    // 5: colour 3 marked, pale blue-lavender, violet toward the middle.
    {{214, 226, 255}, true, {160, 140, 250}, {216, 230, 255}, {232, 240, 255}, {}, 0,
     {0.34, -0.36, 0.18, 1.0}, {}, 0.12},
    // 6: colour 4, crimson.
    {{231, 27, 90}, true, {184, 6, 62}, {236, 26, 92}, {248, 110, 152}, {}, 0,
     {0.36, -0.38, 0.12, 0.95}, {}, 0.35},
    // 7: colour 4 marked, light pink (on the red glow).
    {{255, 181, 234}, true, {255, 134, 216}, {255, 184, 236}, {255, 214, 244}, {}, 0,
     {0.34, -0.36, 0.18, 1.0}, {}, 0.12},
    // 8: colour 5, periwinkle blue, a second small highlight low on the left.
    {{126, 127, 201}, true, {82, 82, 162}, {126, 128, 204}, {178, 180, 232}, {}, 0,
     {0.36, -0.38, 0.12, 0.95}, {-0.46, 0.5, 0.07, 0.8}, 0.35},
    // 9: colour 5 marked, almost white, a faint lavender toward the bottom;
    // the lit side a shade greyer than the highlight, which keeps its shape.
    {{239, 237, 250}, true, {236, 235, 249}, {236, 235, 249}, {246, 245, 252},
     {216, 208, 246}, 0.9, {0.34, -0.36, 0.14, 1.0}, {}, 0.0},
}};

// The ground behind image k at pixel (x, y) of its cell.
Rgb background(int k, int x, int y) {
  if (k == 1 || k == 5) return {18, 18, 18};
  if (k == 7) {
    // A dark red glow: strongest against the marble, weakest in the corners.
    const double d = std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0);
    const double t = std::clamp((d - kCell / 2.0) / (std::sqrt(2.0) * (kCell / 2.0 - 0.5) - kCell / 2.0),
                                0.0, 1.0);
    return mix({62, 16, 16}, {41, 11, 12}, t * t);
  }
  return {0, 0, 0};
}

// How lit the sphere is at (u, v), the light coming from the upper right and
// in front; 1 + light * (lit - kLitAtCentre) is the gain, so the centre keeps
// its colour.
double litAt(double u, double v) {
  const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  return (0.55 * u - 0.55 * v + 0.63 * z) / std::sqrt(0.55 * 0.55 * 2 + 0.63 * 0.63);
}
const double kLitAtCentre = litAt(0, 0);

// The disc's colour before its highlights.
Rgb base(const Look& look, double u, double v) {
  const double r = std::min(1.0, std::sqrt(u * u + v * v));
  Rgb c = r < kBodyStarts ? mix(look.centre, look.body, smooth(kCentreEnds, kBodyStarts, r))
                          : mix(look.body, look.rim, smooth(kBodyEnds, kRimStarts, r));
  if (look.bottomAmount > 0) c = mix(c, look.bottom, look.bottomAmount * smooth(0.05, 0.95, v));
  const double gain = 1 + look.light * (litAt(u, v) - kLitAtCentre);
  return {c.r * gain, c.g * gain, c.b * gain};
}

Rgb highlights(const Look& look, Rgb c, double u, double v) {
  for (const Highlight& h : {look.main, look.second}) {
    if (h.amount <= 0) continue;
    // A flat top and a short fall, so that even on a nearly white marble
    // the highlight has an outline.
    const double d = std::hypot(u - h.u, v - h.v);
    c = mix(c, kWhite, h.amount * (1 - smooth(0.4 * h.size, 1.6 * h.size, d)));
  }
  return c;
}

// Pixels whose centre lies this close to the disc centre count for the mean.
constexpr double kInnerRadius = 14.0;
// Over this last part of the radius, in pixels, the disc fades into the ground.
constexpr double kFade = 1.2;

bool inner(int x, int y) {
  return std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0) <= kInnerRadius;
}

int channel(double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); }

// One cell: `offset` is added to the base colour of every sample before it
// is clipped and the highlights are laid on it.
void paintCell(QImage& cell, int k, const Rgb& offset) {
  constexpr int kSub = 4;
  const double radius = kCell / 2.0;
  const Look& look = kLooks[k];
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const Rgb bg = background(k, x, y);
      Rgb sum;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const double px = x + (sx + 0.5) / kSub - radius, py = y + (sy + 0.5) / kSub - radius;
          const double d = std::hypot(px, py);
          const double cover = 1 - smooth(radius - kFade, radius, d);
          Rgb s = bg;
          if (cover > 0) {
            const double u = px / radius, v = py / radius;
            const Rgb b = base(look, u, v);
            const Rgb shifted{std::clamp(b.r + offset.r, 0.0, 255.0), std::clamp(b.g + offset.g, 0.0, 255.0),
                              std::clamp(b.b + offset.b, 0.0, 255.0)};
            s = mix(bg, highlights(look, shifted, u, v), cover);
          }
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b};
        }
      }
      constexpr double n = kSub * kSub;
      cell.setPixel(x, y, qRgb(channel(sum.r / n), channel(sum.g / n), channel(sum.b / n)));
    }
  }
}

Rgb innerMean(const QImage& cell) {
  Rgb sum;
  int n = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (inner(x, y)) {
        const QRgb p = cell.pixel(x, y);
        sum.r += qRed(p);
        sum.g += qGreen(p);
        sum.b += qBlue(p);
        ++n;
      }
  return {sum.r / n, sum.g / n, sum.b / n};
}

QImage drawCell(int k) {
  QImage cell(kCell, kCell, QImage::Format_RGB32);
  Rgb offset;
  if (kLooks[k].fitMean) {
    // Clipping at 0 and 255 makes the shift not quite additive: a few rounds
    // settle it.
    for (int round = 0; round < 8; ++round) {
      paintCell(cell, k, offset);
      const Rgb m = innerMean(cell);
      offset.r += kLooks[k].typical.r - m.r;
      offset.g += kLooks[k].typical.g - m.g;
      offset.b += kLooks[k].typical.b - m.b;
    }
  }
  paintCell(cell, k, offset);
  return cell;
}

}  // namespace

QImage drawMarbleStrip() {
  QImage strip(kCell * kStripImages, kCell, QImage::Format_RGB32);
  strip.fill(Qt::black);
  QPainter painter(&strip);
  for (int k = 0; k < kStripImages; ++k) painter.drawImage(k * kCell, 0, drawCell(k));
  return strip;
}

}  // namespace pictures
