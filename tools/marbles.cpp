// The marble sprite strip: five marble colours, each as an unmarked image and
// a much lighter marked image, 31 x 31 pixels each, lit from the upper right.
//
// Every disc is shaded per sample (4 x 4 per pixel) so that its edge is soft;
// then the whole disc is shifted in colour until the mean of its inner pixels
// is the colour the game's look asks for, so tuning a look's shading never
// moves its typical colour.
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
  double size;    // spread, in disc radii
  double amount;  // how far toward white at its centre
};

struct Look {
  Rgb mean;        // the mean colour of the inner pixels
  Rgb centre, body, rim;
  Rgb bottom;      // tint toward the lower edge, weighted by bottomAmount
  double bottomAmount;
  double bodyAt;   // radius (0..1) where the body colour is reached
  Highlight main;
  Highlight second;  // amount 0 = none
  double light;    // strength of the light from the upper right
};

constexpr Rgb kWhite{255, 255, 255};

// Index = image number in the strip.
const std::array<Look, kStripImages> kLooks = {{
    // 0: colour 1, olive yellow-green, dark olive middle, khaki rim.
    {{158, 178, 71}, {96, 112, 30}, {158, 180, 66}, {214, 210, 140}, {}, 0, 0.62,
     {0.36, -0.38, 0.13, 0.95}, {}, 0.35},
    // 1: colour 1 marked, pale yellow, white around the highlight.
    {{255, 255, 166}, {255, 248, 120}, {255, 255, 160}, {255, 255, 215}, {}, 0, 0.55,
     {0.34, -0.36, 0.24, 1.0}, {}, 0.15},
    // 2: colour 2, purple, shaded as colour 1.
    {{148, 97, 164}, {92, 52, 112}, {150, 98, 168}, {204, 170, 212}, {}, 0, 0.62,
     {0.36, -0.38, 0.13, 0.95}, {}, 0.35},
    // 3: colour 2 marked, pale pink-violet, largely white, magenta middle.
    {{255, 217, 255}, {250, 40, 235}, {255, 226, 255}, {255, 250, 255}, {}, 0, 0.58,
     {0.34, -0.36, 0.22, 1.0}, {}, 0.1},
    // 4: colour 3, dark indigo middle, slate blue body, blue-grey rim.
    {{54, 27, 107}, {40, 14, 96}, {62, 42, 122}, {150, 160, 196}, {}, 0, 0.68,
     {0.36, -0.38, 0.11, 0.9}, {}, 0.35},
    // 5: colour 3 marked, pale blue-lavender, violet toward the middle.
    {{214, 226, 255}, {150, 130, 250}, {216, 230, 255}, {236, 242, 255}, {}, 0, 0.6,
     {0.34, -0.36, 0.2, 1.0}, {}, 0.15},
    // 6: colour 4, crimson.
    {{231, 27, 90}, {180, 6, 60}, {236, 26, 92}, {252, 120, 160}, {}, 0, 0.62,
     {0.36, -0.38, 0.13, 0.95}, {}, 0.35},
    // 7: colour 4 marked, light pink (on the red glow).
    {{255, 181, 234}, {255, 130, 215}, {255, 184, 236}, {255, 222, 246}, {}, 0, 0.6,
     {0.34, -0.36, 0.2, 1.0}, {}, 0.15},
    // 8: colour 5, periwinkle blue, a second small highlight low on the left.
    {{126, 127, 201}, {80, 80, 160}, {126, 128, 204}, {186, 188, 236}, {}, 0, 0.62,
     {0.36, -0.38, 0.13, 0.95}, {-0.46, 0.5, 0.07, 0.75}, 0.35},
    // 9: colour 5 marked, almost white, a faint lavender toward the bottom.
    {{244, 242, 252}, {246, 246, 250}, {252, 252, 253}, {255, 255, 255},
     {214, 206, 246}, 0.9, 0.6, {0.34, -0.36, 0.2, 1.0}, {}, 0.1},
}};

// The ground behind image k at pixel (x, y) of its cell.
Rgb background(int k, int x, int y) {
  if (k == 1 || k == 5) return {18, 18, 18};
  if (k == 7) {
    // A dark red glow: strongest against the marble, weakest in the corners.
    const double d = std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0);
    const double t = std::clamp((d - kCell / 2.0) / (std::sqrt(2.0) * (kCell / 2.0 - 0.5) - kCell / 2.0),
                                0.0, 1.0);
    return mix({62, 16, 16}, {41, 11, 12}, t);
  }
  return {0, 0, 0};
}

Rgb shade(const Look& look, double u, double v) {
  const double r = std::min(1.0, std::sqrt(u * u + v * v));
  Rgb c = r < look.bodyAt ? mix(look.centre, look.body, smooth(0, look.bodyAt, r))
                          : mix(look.body, look.rim, smooth(look.bodyAt, 1.0, r));
  if (look.bottomAmount > 0) c = mix(c, look.bottom, look.bottomAmount * smooth(0.05, 0.95, v));

  // Light from the upper right and in front: the lit side a little brighter.
  const double z = std::sqrt(std::max(0.0, 1 - r * r));
  const double lit = (0.55 * u - 0.55 * v + 0.63 * z) / std::sqrt(0.55 * 0.55 * 2 + 0.63 * 0.63);
  const double gain = 1 + look.light * (lit - 0.5);
  c = {c.r * gain, c.g * gain, c.b * gain};

  for (const Highlight& h : {look.main, look.second}) {
    if (h.amount <= 0) continue;
    const double d2 = (u - h.u) * (u - h.u) + (v - h.v) * (v - h.v);
    c = mix(c, kWhite, h.amount * std::exp(-d2 / (2 * h.size * h.size)));
  }
  return c;
}

// Pixels whose centre lies this close to the disc centre count for the mean.
constexpr double kInnerRadius = 14.0;

bool inner(int x, int y) {
  return std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0) <= kInnerRadius;
}

int channel(double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); }

// One cell: `offset` is added to every shaded sample before clipping.
void paintCell(QImage& cell, int k, const Rgb& offset) {
  constexpr int kSub = 4;
  const double radius = kCell / 2.0;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      Rgb sum;
      int inside = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const double u = (x + (sx + 0.5) / kSub - radius) / radius;
          const double v = (y + (sy + 0.5) / kSub - radius) / radius;
          if (u * u + v * v > 1) continue;
          const Rgb s = shade(kLooks[k], u, v);
          sum.r += std::clamp(s.r + offset.r, 0.0, 255.0);
          sum.g += std::clamp(s.g + offset.g, 0.0, 255.0);
          sum.b += std::clamp(s.b + offset.b, 0.0, 255.0);
          ++inside;
        }
      }
      const Rgb bg = background(k, x, y);
      Rgb out = bg;
      if (inside > 0) {
        const double cover = double(inside) / (kSub * kSub);
        const Rgb disc{sum.r / inside, sum.g / inside, sum.b / inside};
        out = mix(bg, disc, cover);
      }
      cell.setPixel(x, y, qRgb(channel(out.r), channel(out.g), channel(out.b)));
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
  // Clipping at 0 and 255 makes the shift not quite additive: a few rounds
  // settle it.
  for (int round = 0; round < 8; ++round) {
    paintCell(cell, k, offset);
    const Rgb m = innerMean(cell);
    offset.r += kLooks[k].mean.r - m.r;
    offset.g += kLooks[k].mean.g - m.g;
    offset.b += kLooks[k].mean.b - m.b;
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
