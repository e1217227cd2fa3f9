// The title picture: a field of glossy marbles on the left fading into light
// grey paper, the name in thin capitals across the top, a tag line, one large
// pale marble on the right, two figures at the lower left and a credit line.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "pictures.h"

namespace pictures {
namespace {

constexpr int kW = kTitleWidth;
constexpr int kH = kTitleHeight;
constexpr int kGround = 203;

double smooth(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

int channel(double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); }

// ---- Marble field -----------------------------------------------------------

void drawFieldMarble(QPainter& p, QPointF c, QColor base) {
  const double w = 25, h = 21;
  p.save();
  // Draw a circle and squash it, so the gradient follows the oval.
  p.translate(c);
  p.scale(1.0, h / w);
  QRadialGradient body(QPointF(0, 0), w / 2, QPointF(-w * 0.2, -w * 0.22));
  body.setColorAt(0.0, base.lighter(150));
  body.setColorAt(0.55, base);
  body.setColorAt(0.92, base.darker(170));
  body.setColorAt(1.0, base.darker(240));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(QPointF(0, 0), w / 2, w / 2);
  // The gloss: a soft white spot up and left, and a faint bounce low right.
  QRadialGradient gloss(QPointF(-w * 0.2, -w * 0.24), w * 0.2);
  gloss.setColorAt(0.0, QColor(255, 255, 255, 235));
  gloss.setColorAt(0.45, QColor(255, 255, 255, 120));
  gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(gloss);
  p.drawEllipse(QPointF(-w * 0.2, -w * 0.24), w * 0.2, w * 0.2);
  QRadialGradient bounce(QPointF(w * 0.16, w * 0.28), w * 0.16);
  bounce.setColorAt(0.0, QColor(255, 255, 255, 70));
  bounce.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(bounce);
  p.drawEllipse(QPointF(w * 0.16, w * 0.28), w * 0.16, w * 0.16);
  p.restore();
}

// The field on its own layer, already faded out toward the right.
QImage marbleField() {
  QImage layer(kW, kH, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 320, kH), QColor(36, 22, 46));
    const std::array<QColor, 6> colours = {
        QColor(255, 96, 176),  // pink
        QColor(222, 30, 196),  // magenta
        QColor(250, 216, 34),  // yellow
        QColor(142, 68, 222),  // violet
        QColor(46, 112, 236),  // blue
        QColor(58, 196, 78),   // green
    };
    Rng rng(0xF1E1D);
    const double dx = 24, dy = 18;
    for (int row = 0; row * dy < kH + dy; ++row) {
      for (int col = 0; col * dx < 330; ++col) {
        const QPointF c(col * dx + (row % 2 ? dx / 2 : 0) + rng.range(-1, 1),
                        row * dy + rng.range(-1, 1));
        drawFieldMarble(p, c, colours[rng.below(int(colours.size()))]);
      }
    }
  }
  // Fade to nothing between x = 125 and x = 300, the edge a little wavy.
  for (int y = 0; y < kH; ++y) {
    const double wave = 9 * std::sin(y * 0.031) + 5 * std::sin(y * 0.083 + 1.3);
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < kW; ++x) {
      const double keep = 1 - smooth(125 + wave, 300 + wave, x);
      const QRgb q = line[x];
      line[x] = qRgba(channel(qRed(q) * keep), channel(qGreen(q) * keep), channel(qBlue(q) * keep),
                      channel(qAlpha(q) * keep));
    }
  }
  return layer;
}

// ---- Paper ------------------------------------------------------------------

// A brightness factor per pixel around 1: folds (a light and a dark side
// along a line, fading toward the fold's ends) and a fine grain.
std::vector<double> paper() {
  std::vector<double> t(std::size_t(kW) * kH, 0.0);
  Rng rng(0x9A9E5);
  struct Fold {
    double x, y, dirX, dirY, width, depth, length;
  };
  std::vector<Fold> folds;
  for (int i = 0; i < 18; ++i) {
    const double a = rng.range(0, std::numbers::pi);
    folds.push_back({rng.range(0, kW), rng.range(0, kH), std::cos(a), std::sin(a),
                     rng.range(1.2, 3.5), rng.range(0.025, 0.06) * (rng.below(2) ? 1 : -1),
                     rng.range(90, 320)});
  }
  // Grain: value noise on a coarse grid, smoothly interpolated.
  constexpr int kGrid = 5;
  const int gw = kW / kGrid + 2, gh = kH / kGrid + 2;
  std::vector<double> grid(std::size_t(gw) * gh);
  for (double& g : grid) g = rng.range(-1, 1);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      double v = 0;
      for (const Fold& f : folds) {
        const double rx = x - f.x, ry = y - f.y;
        const double across = (rx * -f.dirY + ry * f.dirX) / f.width;
        const double along = (rx * f.dirX + ry * f.dirY) / f.length;
        if (std::abs(across) > 6) continue;
        v += f.depth * across * std::exp(-0.5 * across * across) * std::exp(-along * along);
      }
      const double gx = double(x) / kGrid, gy = double(y) / kGrid;
      const int ix = int(gx), iy = int(gy);
      const double fx = smooth(0, 1, gx - ix), fy = smooth(0, 1, gy - iy);
      auto g = [&](int a, int b) { return grid[std::size_t(b) * gw + a]; };
      const double n = (g(ix, iy) * (1 - fx) + g(ix + 1, iy) * fx) * (1 - fy) +
                       (g(ix, iy + 1) * (1 - fx) + g(ix + 1, iy + 1) * fx) * fy;
      t[std::size_t(y) * kW + x] = 1 + v + 0.018 * n + 0.008 * rng.range(-1, 1);
    }
  }
  return t;
}

// ---- Figures ----------------------------------------------------------------

// The cartoon figure in front, feet at the origin, about 150 pixels tall.
void drawFrontFigure(QPainter& p) {
  const QPen outline(QColor(44, 30, 36), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QColor skin(255, 212, 168), shirt(255, 150, 20), trousers(30, 120, 235),
      shoes(230, 30, 40), cap(30, 190, 90), hair(150, 70, 20);
  p.setPen(outline);

  // Arms behind the body: one waving high, one hanging.
  auto arm = [&](QPointF from, QPointF to) {
    p.setPen(QPen(QColor(44, 30, 36), 13, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(shirt, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(outline);
  };
  arm({-20, -92}, {-38, -124});
  arm({20, -92}, {32, -62});
  p.setBrush(skin);
  p.drawEllipse(QPointF(-40, -130), 7, 7);
  p.drawEllipse(QPointF(33, -57), 7, 7);

  p.setBrush(trousers);
  p.drawRoundedRect(QRectF(-18, -58, 15, 52), 5, 5);
  p.drawRoundedRect(QRectF(3, -58, 15, 52), 5, 5);
  p.setBrush(shoes);
  p.drawEllipse(QRectF(-28, -12, 26, 12));
  p.drawEllipse(QRectF(3, -12, 26, 12));

  p.setBrush(shirt);
  p.drawRoundedRect(QRectF(-25, -102, 50, 52), 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 60));
  p.drawRect(QRectF(-24, -80, 48, 8));
  p.setPen(outline);

  // Head, hair, cap and face.
  p.setBrush(skin);
  p.drawEllipse(QPointF(0, -124), 22, 22);
  p.setBrush(hair);
  QPainterPath fringe;
  fringe.moveTo(-21, -128);
  fringe.lineTo(-14, -120);
  fringe.lineTo(-10, -129);
  fringe.lineTo(-3, -121);
  fringe.lineTo(2, -130);
  fringe.lineTo(-4, -140);
  fringe.closeSubpath();
  p.drawPath(fringe);
  p.setBrush(cap);
  QPainterPath capPath;
  capPath.moveTo(-22, -132);
  capPath.cubicTo(-20, -156, 20, -156, 22, -132);
  capPath.lineTo(36, -130);
  capPath.lineTo(22, -127);
  capPath.closeSubpath();
  p.drawPath(capPath);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(-7, -121), 5, 6);
  p.drawEllipse(QPointF(8, -121), 5, 6);
  p.setBrush(QColor(30, 20, 20));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(-6, -120), 2.4, 2.8);
  p.drawEllipse(QPointF(9, -120), 2.4, 2.8);
  p.setBrush(QColor(255, 120, 140, 170));
  p.drawEllipse(QPointF(-14, -112), 4, 3);
  p.drawEllipse(QPointF(15, -112), 4, 3);
  p.setPen(QPen(QColor(120, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(-8, -118, 16, 12), -20 * 16, -140 * 16);
}

// The figure behind, in dark clothes, feet at the origin, about 165 tall.
void drawBackFigure(QPainter& p) {
  const QPen outline(QColor(16, 14, 20), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QColor coat(48, 46, 66), trousers(26, 24, 32), skin(214, 184, 156);
  p.setPen(outline);
  p.setBrush(trousers);
  p.drawRoundedRect(QRectF(-16, -72, 14, 68), 4, 4);
  p.drawRoundedRect(QRectF(2, -72, 14, 68), 4, 4);
  p.setBrush(QColor(14, 12, 16));
  p.drawEllipse(QRectF(-22, -9, 22, 10));
  p.drawEllipse(QRectF(2, -9, 22, 10));
  p.setBrush(coat);
  QPainterPath body;
  body.moveTo(-22, -130);
  body.lineTo(22, -130);
  body.lineTo(26, -64);
  body.lineTo(-26, -64);
  body.closeSubpath();
  p.drawPath(body);
  p.setPen(QPen(QColor(16, 14, 20), 12, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-22, -124), QPointF(-30, -76));
  p.drawLine(QPointF(22, -124), QPointF(30, -76));
  p.setPen(QPen(coat, 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-22, -124), QPointF(-30, -76));
  p.drawLine(QPointF(22, -124), QPointF(30, -76));
  p.setPen(outline);
  p.setBrush(skin);
  p.drawEllipse(QPointF(-30, -72), 5, 5);
  p.drawEllipse(QPointF(30, -72), 5, 5);
  p.drawEllipse(QPointF(0, -148), 15, 18);
  p.setBrush(QColor(30, 24, 22));
  QPainterPath hair;
  hair.moveTo(-15, -148);
  hair.cubicTo(-16, -172, 16, -172, 15, -148);
  hair.cubicTo(8, -158, -8, -158, -15, -148);
  p.drawPath(hair);
}

// ---- The large marble -------------------------------------------------------

constexpr double kBigX = 394, kBigY = 218, kBigR = 70;

struct Rgb {
  double r, g, b;
};

Rgb bigShade(double u, double v) {
  // Pale lavender above, deeper violet toward the bottom, a lighter glow
  // along the lower rim where light comes through the glass.
  const double r = std::min(1.0, std::hypot(u, v));
  const double down = smooth(-0.7, 0.95, v);
  Rgb c{206 - 78 * down, 210 - 96 * down, 238 - 42 * down};
  const double rim = smooth(0.72, 1.0, r);
  const double glow = smooth(0.2, 0.9, v) * smooth(0.6, 0.95, r) * (1 - smooth(0.96, 1.0, r));
  c = {c.r - 30 * rim + 40 * glow, c.g - 34 * rim + 36 * glow, c.b - 10 * rim + 20 * glow};

  auto toWhite = [&](double a) {
    a = std::clamp(a, 0.0, 1.0);
    c = {c.r + (255 - c.r) * a, c.g + (255 - c.g) * a, c.b + (255 - c.b) * a};
  };
  // A star at the upper left: a bright core, long rays along the axes and
  // shorter ones along the diagonals.
  {
    const double su = u + 0.42, sv = v + 0.42;
    const double d = std::hypot(su, sv);
    const double a = std::atan2(sv, su);
    const double axes = std::pow(std::abs(std::cos(2 * a)), 60.0) * std::exp(-d / 0.14);
    const double diag = std::pow(std::abs(std::sin(2 * a)), 90.0) * std::exp(-d / 0.07);
    toWhite(std::exp(-d * d / (2 * 0.045 * 0.045)) + 0.5 * std::exp(-d * d / (2 * 0.11 * 0.11)) +
            1.2 * axes + 0.9 * diag);
  }
  // A smaller, soft highlight at the upper right.
  {
    const double d2 = (u - 0.46) * (u - 0.46) + (v + 0.38) * (v + 0.38);
    toWhite(0.75 * std::exp(-d2 / (2 * 0.09 * 0.09)));
  }
  return c;
}

// Draws the marble, shifting its colours so the mean of the disc (within
// 66 pixels of its centre) is about (178, 183, 220).
void drawBigMarble(QImage& img) {
  constexpr int kSub = 3;
  const int x0 = int(kBigX - kBigR) - 1, x1 = int(kBigX + kBigR) + 1;
  const int y0 = int(kBigY - kBigR) - 1, y1 = int(kBigY + kBigR) + 1;
  const Rgb target{178, 183, 220};
  Rgb offset{0, 0, 0};
  const QImage ground = img;
  for (int round = 0; round < 5; ++round) {
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        Rgb acc{0, 0, 0};
        int inside = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx) {
            const double u = (x + (sx + 0.5) / kSub - kBigX) / kBigR;
            const double v = (y + (sy + 0.5) / kSub - kBigY) / kBigR;
            if (u * u + v * v > 1) continue;
            const Rgb s = bigShade(u, v);
            acc.r += std::clamp(s.r + offset.r, 0.0, 255.0);
            acc.g += std::clamp(s.g + offset.g, 0.0, 255.0);
            acc.b += std::clamp(s.b + offset.b, 0.0, 255.0);
            ++inside;
          }
        if (inside == 0) continue;
        const double cover = double(inside) / (kSub * kSub);
        const QRgb g = ground.pixel(x, y);
        const int r = channel(qRed(g) + (acc.r / inside - qRed(g)) * cover);
        const int gr = channel(qGreen(g) + (acc.g / inside - qGreen(g)) * cover);
        const int b = channel(qBlue(g) + (acc.b / inside - qBlue(g)) * cover);
        img.setPixel(x, y, qRgb(r, gr, b));
        if (std::hypot(x + 0.5 - kBigX, y + 0.5 - kBigY) <= 66) {
          sum = {sum.r + r, sum.g + gr, sum.b + b};
          ++n;
        }
      }
    }
    offset = {offset.r + target.r - sum.r / n, offset.g + target.g - sum.g / n,
              offset.b + target.b - sum.b / n};
  }
}

// ---- Lettering --------------------------------------------------------------

void strokeAt(QPainter& p, const QPainterPath& path, QPointF at, const QPen& pen) {
  p.save();
  p.translate(at);
  p.strokePath(path, pen);
  p.restore();
}

}  // namespace

QImage drawTitle() {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(QColor(kGround, kGround, kGround));
  {
    QPainter p(&img);
    p.drawImage(0, 0, marbleField());
  }

  // The whole ground is seen through creased paper.
  const std::vector<double> tex = paper();
  for (int y = 0; y < kH; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < kW; ++x) {
      const double f = tex[std::size_t(y) * kW + x];
      const QRgb q = line[x];
      line[x] = qRgb(channel(qRed(q) * f), channel(qGreen(q) * f), channel(qBlue(q) * f));
    }
  }

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  // The figures: the one behind first, faint, then the bright one in front.
  {
    QImage back(kW, kH, QImage::Format_ARGB32_Premultiplied);
    back.fill(Qt::transparent);
    QPainter bp(&back);
    bp.setRenderHint(QPainter::Antialiasing);
    bp.translate(132, 324);
    drawBackFigure(bp);
    bp.end();
    p.setOpacity(0.7);
    p.drawImage(0, 0, back);
    p.setOpacity(1.0);
  }
  p.save();
  p.translate(50, 336);
  drawFrontFigure(p);
  p.restore();

  // The shadow of the large marble, on the ground to its lower right.
  {
    p.save();
    p.translate(414, 282);
    p.scale(1.0, 0.26);
    QRadialGradient shade(QPointF(0, 0), 62);
    shade.setColorAt(0.0, QColor(96, 96, 104, 150));
    shade.setColorAt(0.6, QColor(110, 110, 116, 70));
    shade.setColorAt(1.0, QColor(120, 120, 126, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(0, 0), 62, 62);
    p.restore();
  }
  p.end();
  drawBigMarble(img);
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);

  // The name, stretched to span x = 130..495 with wide letter spacing.
  {
    const QString name = QStringLiteral("PLOMIX");
    const double cap = 66, pen = 3.6, left = 130 + pen / 2, right = 495 - pen / 2;
    double bare = 0;
    strokeText(name, cap, 0, &bare);
    const double tracking = (right - left - bare) / (name.size() - 1);
    const QPainterPath path = strokeText(name, cap, tracking);
    strokeAt(p, path, {left, 12}, QPen(QColor(61, 62, 65), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  // The tag line, two lines centred on x = 300.
  {
    const QPen pen(QColor(114, 117, 127), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const std::array<QString, 2> lines = {QStringLiteral("A GAME OF MARBLES"),
                                          QStringLiteral("CLICK, CLEAR, SCORE")};
    const std::array<double, 2> tops = {89, 109};
    for (int i = 0; i < 2; ++i) {
      double w = 0;
      const QPainterPath path = strokeText(lines[i], 12, 3.2, &w);
      strokeAt(p, path, {300 - w / 2, tops[i]}, pen);
    }
  }
  // The credit, slanted, its right end 8 pixels from the right edge.
  {
    const double pen = 1.35, cap = 10, slant = 0.22;
    const QTransform italic(1, 0, -slant, 1, slant * cap, 0);  // tops lean right
    const QPainterPath path =
        italic.map(strokeText(QStringLiteral("DRAWN FOR PLOMIX 1.00"), cap, 2.0));
    const QRectF box = path.boundingRect();
    strokeAt(p, path, {kW - 8 - pen / 2 - box.right(), 322 - box.top()},
             QPen(QColor(86, 85, 87), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  p.end();
  return img;
}

}  // namespace pictures
