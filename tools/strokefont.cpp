// A tiny single-stroke sans-serif, so that the lettering of the title picture
// does not depend on the fonts installed. Glyphs are laid out on a grid six
// units tall (0 = cap line, 6 = baseline), y pointing down.
#include <QChar>
#include <QRectF>

#include "pictures.h"

namespace pictures {
namespace {

// The default advance of 0 suits glyphs that have no width of their own, so a new case must set it
// whenever its strokes take up room.
struct Glyph {
  QPainterPath path;
  double advance = 0;  // in grid units, before the tracking
};

// Starts a new subpath and needs at least one point, since the first is read unchecked. The
// current point stays on the last one, so a following arcTo or lineTo continues the same stroke.
void poly(QPainterPath& p, std::initializer_list<QPointF> points) {
  auto it = points.begin();
  p.moveTo(*it);
  for (++it; it != points.end(); ++it) p.lineTo(*it);
}

// The arc of the ellipse in `box`, from `start` degrees (counter-clockwise from
// three o'clock, as Qt counts) over `sweep` degrees, as its own stroke.
void arc(QPainterPath& p, const QRectF& box, double start, double sweep) {
  // Without this move, arcTo would draw a line from the previous current point to the start of the
  // arc.
  p.arcMoveTo(box, start);
  p.arcTo(box, start, sweep);
}

Glyph glyph(QChar c) {
  Glyph g;
  QPainterPath& p = g.path;
  switch (c.unicode()) {
    case 'A':
      poly(p, {{0, 6}, {2.1, 0}, {4.2, 6}});
      poly(p, {{0.75, 3.9}, {3.45, 3.9}});
      g.advance = 4.2;
      break;
    case 'B':
      poly(p, {{0, 3}, {0, 0}, {2.2, 0}});
      // The box is centred on x = 0.7 + 1.5 = 2.2, so the arc begins where the top bar ended and
      // runs clockwise to (2.2, 3). Bar ends and boxes must be changed together, or arcTo adds a
      // joining line.
      p.arcTo(QRectF(0.7, 0, 3, 3), 90, -180);
      p.lineTo(0, 3);
      p.lineTo(0, 6);
      p.lineTo(2.3, 6);
      p.arcTo(QRectF(0.8, 3, 3, 3), -90, 180);
      p.lineTo(2.2, 3);
      g.advance = 3.8;
      break;
    case 'C':
      arc(p, QRectF(0, 0, 4.4, 6), 42, 276);
      g.advance = 4.2;
      break;
    case 'D':
      poly(p, {{1.2, 0}, {0, 0}, {0, 6}, {1.2, 6}});
      p.arcTo(QRectF(-1.7, 0, 5.8, 6), -90, 180);
      g.advance = 4.1;
      break;
    case 'E':
      poly(p, {{3.6, 0}, {0, 0}, {0, 6}, {3.6, 6}});
      poly(p, {{0, 3}, {3.0, 3}});
      g.advance = 3.6;
      break;
    case 'F':
      poly(p, {{3.6, 0}, {0, 0}, {0, 6}});
      poly(p, {{0, 3}, {3.0, 3}});
      g.advance = 3.4;
      break;
    case 'G':
      // 42 + 318 = 360, so the arc ends at three o'clock, (4.6, 3), where the crossbar starts.
      arc(p, QRectF(0, 0, 4.6, 6), 42, 318);
      p.lineTo(2.5, 3);
      g.advance = 4.6;
      break;
    case 'I':
      poly(p, {{0, 0}, {0, 6}});
      // A vertical stroke has no width in the grid; the gap to the next letter comes from tracking
      // alone.
      g.advance = 0;
      break;
    case 'K':
      poly(p, {{0, 0}, {0, 6}});
      poly(p, {{3.8, 0}, {0, 4}});
      poly(p, {{1.35, 2.6}, {3.9, 6}});
      g.advance = 3.9;
      break;
    case 'L':
      poly(p, {{0, 0}, {0, 6}, {3.4, 6}});
      g.advance = 3.4;
      break;
    case 'M':
      poly(p, {{0, 6}, {0, 0}, {2.5, 4.2}, {5, 0}, {5, 6}});
      g.advance = 5;
      break;
    case 'N':
      poly(p, {{0, 6}, {0, 0}, {4, 6}, {4, 0}});
      g.advance = 4;
      break;
    case 'O':
      p.addEllipse(QRectF(0, 0, 4.8, 6));
      g.advance = 4.8;
      break;
    case 'P':
      poly(p, {{0, 6}, {0, 0}, {2.1, 0}});
      p.arcTo(QRectF(0.5, 0, 3.2, 3.2), 90, -180);
      p.lineTo(0, 3.2);
      g.advance = 3.7;
      break;
    case 'R':
      poly(p, {{0, 6}, {0, 0}, {2.1, 0}});
      p.arcTo(QRectF(0.5, 0, 3.2, 3.2), 90, -180);
      p.lineTo(0, 3.2);
      poly(p, {{2.0, 3.2}, {3.8, 6}});
      g.advance = 3.8;
      break;
    case 'S':
      arc(p, QRectF(0.15, 0, 3.5, 3), 25, 245);
      // The upper arc ends at 25 + 245 = 270 degrees, the point (1.9, 3), which is also the top of
      // this box, so the two curves join.
      p.arcTo(QRectF(0, 3, 3.8, 3), 90, -250);
      g.advance = 3.8;
      break;
    case 'W':
      poly(p, {{0, 0}, {1.3, 6}, {2.75, 1.4}, {4.2, 6}, {5.5, 0}});
      g.advance = 5.5;
      break;
    case 'X':
      poly(p, {{0, 0}, {4, 6}});
      poly(p, {{4, 0}, {0, 6}});
      g.advance = 4;
      break;
    case '0':
      p.addEllipse(QRectF(0, 0, 3.4, 6));
      g.advance = 3.4;
      break;
    case '1':
      poly(p, {{0, 1.3}, {1.4, 0}, {1.4, 6}});
      g.advance = 1.4;
      break;
    case '.':
      p.addEllipse(QPointF(0.35, 5.7), 0.3, 0.3);
      g.advance = 0.7;
      break;
    case ',':
      poly(p, {{0.35, 5.6}, {-0.25, 7.1}});
      g.advance = 0.35;
      break;
    case ' ':
      g.advance = 1.6;
      break;
    default:
      // Where asserts are compiled out, the character becomes an empty glyph with no advance.
      Q_ASSERT_X(false, "strokeText", "character not drawn by the stroke font");
      break;
  }
  return g;
}

}  // namespace

QPainterPath strokeText(const QString& text, double capHeight, double tracking,
                        double* width) {
  const double unit = capHeight / 6.0;
  QPainterPath out;
  double x = 0;
  for (int i = 0; i < text.size(); ++i) {
    const Glyph g = glyph(text[i]);
    QTransform place;
    // Qt applies the later call to the points first: they are scaled, then moved by x, which is
    // already in pixels.
    place.translate(x, 0);
    place.scale(unit, unit);
    out.addPath(place.map(g.path));
    x += g.advance * unit;
    // No tracking follows the last character. drawTitle relies on this when it divides the spare
    // width by size - 1: PLOMIX at cap height 66 is 20.9 * 11 = 229.9 wide, leaving 131.5 / 5 =
    // 26.3 per gap.
    if (i + 1 < text.size()) x += tracking;
  }
  if (width) *width = x;
  return out;
}

}  // namespace pictures
