// Checks the committed pictures in assets/ (their formats, the looks the game
// relies on) and that plomix-draw-pictures still draws the same pictures.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/PictureBox.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kCell = 31;

QString assetPath(const char* name) {
  const QByteArray dir = qgetenv("PLOMIX_ASSETS");
  return QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

quint32 le(const QByteArray& b, int at, int bytes) {
  quint32 v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
  return v;
}

// The header fields the game's loader and the desktop care about.
struct BmpHeader {
  bool valid = false;
  quint32 fileSize, pixelOffset, infoSize, compression, coloursUsed;
  qint32 width, height;
  int bitCount;
};

BmpHeader parseBmp(const QByteArray& b) {
  BmpHeader h;
  if (b.size() < 54 || !b.startsWith("BM")) return h;
  h.valid = true;
  h.fileSize = le(b, 2, 4);
  h.pixelOffset = le(b, 10, 4);
  h.infoSize = le(b, 14, 4);
  h.width = qint32(le(b, 18, 4));
  h.height = qint32(le(b, 22, 4));
  h.bitCount = int(le(b, 28, 2));
  h.compression = le(b, 30, 4);
  h.coloursUsed = le(b, 46, 4);
  return h;
}

QImage load(const char* name) {
  return QImage(assetPath(name)).convertToFormat(QImage::Format_RGB32);
}

struct Mean {
  double r = 0, g = 0, b = 0;
};

// Mean colour of the pixels of `img` within `radius` of (cx, cy), measured
// from pixel centres.
Mean discMean(const QImage& img, double cx, double cy, double radius) {
  Mean m;
  int n = 0;
  for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
    for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > radius) continue;
      const QRgb p = img.pixel(x, y);
      m.r += qRed(p);
      m.g += qGreen(p);
      m.b += qBlue(p);
      ++n;
    }
  return {m.r / n, m.g / n, m.b / n};
}

QString show(const Mean& m) {
  return QStringLiteral("(%1, %2, %3)").arg(m.r, 0, 'f', 1).arg(m.g, 0, 'f', 1).arg(m.b, 0, 'f', 1);
}

bool near(const Mean& m, QRgb want, double tolerance) {
  return std::abs(m.r - qRed(want)) <= tolerance && std::abs(m.g - qGreen(want)) <= tolerance &&
         std::abs(m.b - qBlue(want)) <= tolerance;
}

// One 31 x 31 image of the marble strip, in the cell's own coordinates.
struct Marble {
  const QImage& strip;
  int image;
  QRgb at(int x, int y) const { return strip.pixel(image * kCell + x, y); }
  QRgb at(QPoint p) const { return at(p.x(), p.y()); }
};

// Distance of a pixel's centre from the centre of the disc.
double fromCentre(int x, int y) { return std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0); }
// Right of and above the centre pixel's row and column: where the light is.
bool upperRight(int x, int y) { return x > kCell / 2 && y < kCell / 2; }
bool lowerLeft(int x, int y) { return x < kCell / 2 && y > kCell / 2; }
int minChannel(QRgb p) { return qMin(qRed(p), qMin(qGreen(p), qBlue(p))); }
int brightness(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p); }

// The brightest pixel (by the sum of its channels) among those for which
// `keep(x, y)` holds; the first in reading order wins a tie.
template <class Keep>
QPoint brightest(const Marble& m, Keep keep) {
  QPoint best(-1, -1);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (keep(x, y) && (best.x() < 0 || brightness(m.at(x, y)) > brightness(m.at(best))))
        best = QPoint(x, y);
  return best;
}

// The places of a marble image at which its look names a colour.
enum class Place { Inner, Centre, Body, Rim, Bottom, Highlight, NextToDisc };

bool inPlace(Place place, int x, int y, QPoint highlight) {
  const double d = fromCentre(x, y);
  switch (place) {
    case Place::Inner: return d <= 14;
    case Place::Centre: return d <= 2.5;
    // The body, less the upper right quarter where the highlight lies.
    case Place::Body: return d >= 5 && d <= 10 && !upperRight(x, y);
    // The light band just inside the soft edge.
    case Place::Rim: return d >= 12 && d <= 13.5;
    case Place::Bottom: return d <= 13.5 && y >= 24;
    case Place::Highlight: return std::hypot(x - highlight.x(), y - highlight.y()) <= 1.5;
    // The ground just off the disc.
    case Place::NextToDisc: return d >= 16.2 && d <= 17.5;
  }
  return false;
}

QPoint mainHighlight(const Marble& m) {
  return brightest(m, [](int x, int y) { return fromCentre(x, y) <= 13; });
}

Mean placeMean(const Marble& m, Place place) {
  const QPoint highlight = mainHighlight(m);
  Mean sum;
  int n = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (inPlace(place, x, y, highlight)) {
        const QRgb p = m.at(x, y);
        sum = {sum.r + qRed(p), sum.g + qGreen(p), sum.b + qBlue(p)};
        ++n;
      }
  return {sum.r / n, sum.g / n, sum.b / n};
}

double distance(const Mean& a, QRgb b) {
  return std::sqrt((a.r - qRed(b)) * (a.r - qRed(b)) + (a.g - qGreen(b)) * (a.g - qGreen(b)) +
                   (a.b - qBlue(b)) * (a.b - qBlue(b)));
}

const std::array<QRgb, 16> kStandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

QPointF centroid(const QList<QPoint>& points) {
  QPointF sum;
  for (const QPoint p : points) sum += QPointF(p) + QPointF(0.5, 0.5);
  return sum / double(points.size());
}

// The icon as palette indices, with the regions its looks are told by.
enum IconColour { kIxGreen = 2, kIxOlive = 3, kIxNavy = 4, kIxTeal = 6, kIxSilver = 7, kIxGrey = 8, kIxLime = 10,
                  kIxWhite = 15 };

struct IconMap {
  static constexpr int kSize = 32;
  std::array<std::array<int, kSize>, kSize> ix{};  // [y][x]; -1 if not a standard colour
  // Everything joined to the border through white and silver: the ground
  // and the crescent of shadow. The ball is the rest, `middle` its centroid.
  std::array<std::array<bool, kSize>, kSize> off{};
  QList<QPoint> ball;
  QPointF middle;

  explicit IconMap(const QImage& icon) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const auto it = std::find(kStandardPalette.begin(), kStandardPalette.end(), icon.pixel(x, y) & 0xFFFFFF);
        ix[y][x] = it == kStandardPalette.end() ? -1 : int(it - kStandardPalette.begin());
      }
    const auto light = [&](QPoint p) { return at(p) == kIxWhite || at(p) == kIxSilver; };
    for (const QList<QPoint>& r : regions(light, false)) {
      bool border = false;
      for (const QPoint p : r) border = border || p.x() == 0 || p.y() == 0 || p.x() == kSize - 1 || p.y() == kSize - 1;
      if (border)
        for (const QPoint p : r) off[p.y()][p.x()] = true;
    }
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (!off[y][x]) ball.append(QPoint(x, y));
    middle = centroid(ball);
  }

  int at(QPoint p) const { return ix[p.y()][p.x()]; }
  bool onBall(QPoint p) const { return !off[p.y()][p.x()]; }
  static bool inside(QPoint p) { return p.x() >= 0 && p.y() >= 0 && p.x() < kSize && p.y() < kSize; }

  // The regions of pixels for which `keep` holds, joined through the four
  // (or, with `diagonal`, the eight) neighbours.
  template <class Keep>
  QList<QList<QPoint>> regions(Keep keep, bool diagonal) const {
    std::array<std::array<bool, kSize>, kSize> seen{};
    QList<QList<QPoint>> out;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        if (seen[y][x] || !keep(QPoint(x, y))) continue;
        QList<QPoint> region{QPoint(x, y)};
        seen[y][x] = true;
        for (qsizetype i = 0; i < region.size(); ++i)
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const QPoint n = region[i] + QPoint(dx, dy);
              if ((!diagonal && dx != 0 && dy != 0) || !inside(n) || seen[n.y()][n.x()] || !keep(n)) continue;
              seen[n.y()][n.x()] = true;
              region.append(n);
            }
        out.append(region);
      }
    return out;
  }

  // Whether one of the eight neighbours of `p` has the colour.
  bool touches(QPoint p, int colour) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QPoint n = p + QPoint(dx, dy);
        if ((dx || dy) && inside(n) && at(n) == colour) return true;
      }
    return false;
  }
};

}  // namespace

Q_DECLARE_METATYPE(Place)

class TestPictures : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(!qgetenv("PLOMIX_ASSETS").isEmpty(), "PLOMIX_ASSETS must name the assets directory");
  }

  void bmpFormat_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::newRow("marble strip") << "marbles.bmp" << 310 << 31 << 24;
    QTest::newRow("title") << "title.bmp" << 509 << 339 << 24;
    QTest::newRow("icon") << "icon.bmp" << 32 << 32 << 4;
  }

  // Uncompressed BMPs with a BITMAPINFOHEADER, bottom-up, of the stated
  // depth; the 24-bit ones carry no palette, the icon exactly sixteen colours.
  void bmpFormat() {
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    const QByteArray bytes = readFile(assetPath(file.toLatin1().constData()));
    const BmpHeader h = parseBmp(bytes);
    QVERIFY2(h.valid, qPrintable(file + " is missing or not a BMP"));
    QCOMPARE(h.fileSize, quint32(bytes.size()));
    QCOMPARE(h.infoSize, 40u);
    QCOMPARE(h.width, width);
    QCOMPARE(h.height, height);
    QCOMPARE(h.bitCount, bits);
    QCOMPARE(h.compression, 0u);  // BI_RGB
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    const quint32 palette = bits == 4 ? 16 * 4 : 0;
    QCOMPARE(h.pixelOffset, 14 + 40 + palette);
    QCOMPARE(quint32(bytes.size()), h.pixelOffset + quint32(rowBytes * height));
    if (bits == 4) QVERIFY(h.coloursUsed == 16 || h.coloursUsed == 0);
    const QImage img(assetPath(file.toLatin1().constData()));
    QVERIFY2(!img.isNull(), qPrintable("Qt cannot read " + file));
    QCOMPARE(img.size(), QSize(width, height));
  }

  // The sixteen standard colours in the usual order, and every pixel one of
  // them; the PNG is the same picture.
  void iconPalette() {
    const QByteArray bytes = readFile(assetPath("icon.bmp"));
    QVERIFY2(parseBmp(bytes).valid, "icon.bmp is missing or not a BMP");
    for (int i = 0; i < 16; ++i) {
      const int at = 54 + 4 * i;
      const QRgb entry = qRgb(quint8(bytes[at + 2]), quint8(bytes[at + 1]), quint8(bytes[at]));
      QVERIFY2((entry & 0xFFFFFF) == kStandardPalette[i],
               qPrintable(QStringLiteral("palette entry %1 is %2").arg(i).arg(entry & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    }
    const QImage icon = load("icon.bmp");
    const QImage png = QImage(assetPath("plomix.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png.size(), icon.size());
    QCOMPARE(png, icon);
    int used[16] = {};
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) {
        const auto it = std::find(kStandardPalette.begin(), kStandardPalette.end(), icon.pixel(x, y) & 0xFFFFFF);
        QVERIFY(it != kStandardPalette.end());
        ++used[it - kStandardPalette.begin()];
      }
    // White ground (not transparent), a black ball with lime patches, a navy rim.
    QCOMPARE(icon.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(icon.pixel(31, 0) & 0xFFFFFF, 0xFFFFFFu);
    QVERIFY2(used[0] > 150, "too little black");
    QVERIFY2(used[10] > 40, "too little lime");
    QVERIFY2(used[4] > 30, "too little navy");
    QVERIFY2(used[7] > 40, "too little silver");
  }

  // The ball: one piece, fills most of the square a little right of and
  // above the middle, navy wherever it meets the ground, and the silver
  // crescent to its lower left; nothing else off the ball.
  void iconBall() {
    const IconMap map(load("icon.bmp"));
    const QList<QList<QPoint>> pieces = map.regions([&](QPoint p) { return map.onBall(p); }, false);
    QVERIFY2(pieces.size() == 1, qPrintable(QStringLiteral("the ball is in %1 pieces: a pixel lies off it").arg(pieces.size())));
    QVERIFY2(map.ball.size() > 450, qPrintable(QStringLiteral("the ball covers only %1 pixels").arg(map.ball.size())));
    QVERIFY2(map.middle.x() > 16 && map.middle.y() < 16,
             qPrintable(QStringLiteral("the ball's middle is at %1,%2").arg(map.middle.x()).arg(map.middle.y())));
    for (const QPoint p : map.ball) {
      bool rim = false;
      for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const QPoint n = p + d;
        rim = rim || !IconMap::inside(n) || !map.onBall(n);
      }
      QVERIFY2(!rim || map.at(p) == kIxNavy,
               qPrintable(QStringLiteral("rim pixel %1,%2 is colour %3, not navy").arg(p.x()).arg(p.y()).arg(map.at(p))));
    }
    QList<QPoint> crescent;
    for (int y = 0; y < IconMap::kSize; ++y)
      for (int x = 0; x < IconMap::kSize; ++x)
        if (map.off[y][x] && map.ix[y][x] == kIxSilver) crescent.append(QPoint(x, y));
    QVERIFY2(crescent.size() > 40, "no crescent of shadow");
    const QPointF shadow = centroid(crescent);
    QVERIFY2(shadow.x() < map.middle.x() && shadow.y() > map.middle.y(), "the crescent is not to the lower left of the ball");
  }

  // Several bright lime patches spread over the quarters of the face, none
  // of them dominating, edged with dark green, olive and teal; no edge pixel
  // stands apart from its patch.
  void iconPatches() {
    const IconMap map(load("icon.bmp"));

    const QList<QList<QPoint>> found = map.regions([&](QPoint p) { return map.at(p) == kIxLime; }, true);
    QList<QList<QPoint>> patches;
    qsizetype lime = 0, largest = 0;
    bool quarter[2][2] = {};
    for (const QList<QPoint>& r : found) {
      lime += r.size();
      if (r.size() < 4) continue;
      patches.append(r);
      largest = qMax(largest, r.size());
      const QPointF c = centroid(r);
      quarter[c.y() > map.middle.y()][c.x() > map.middle.x()] = true;
    }
    QVERIFY2(patches.size() >= 4, qPrintable(QStringLiteral("%1 lime patches").arg(patches.size())));
    QVERIFY2(quarter[0][0] && quarter[0][1] && quarter[1][0] && quarter[1][1],
             qPrintable(QStringLiteral("patches in the quarters: upper left %1, upper right %2, lower left %3, lower right %4")
                            .arg(quarter[0][0]).arg(quarter[0][1]).arg(quarter[1][0]).arg(quarter[1][1])));
    QVERIFY2(largest * 100 <= lime * 35,
             qPrintable(QStringLiteral("one patch holds %1 of the %2 lime pixels").arg(largest).arg(lime)));

    int edge[16] = {};
    for (const QPoint p : map.ball) {
      const int c = map.at(p);
      if (c != kIxGreen && c != kIxOlive && c != kIxTeal) continue;
      ++edge[c];
      QVERIFY2(map.touches(p, kIxLime),
               qPrintable(QStringLiteral("edge pixel %1,%2 (colour %3) touches no lime").arg(p.x()).arg(p.y()).arg(c)));
    }
    QVERIFY2(edge[kIxGreen] >= 20 && edge[kIxOlive] >= 20 && edge[kIxTeal] >= 20,
             qPrintable(QStringLiteral("edges: %1 dark green, %2 olive, %3 teal")
                            .arg(edge[kIxGreen]).arg(edge[kIxOlive]).arg(edge[kIxTeal])));
  }

  // One small white and silver highlight in the upper right, standing apart
  // from the grey on the lit side; no checkerboard anywhere.
  void iconHighlight() {
    const IconMap map(load("icon.bmp"));

    const QList<QList<QPoint>> lights = map.regions(
        [&](QPoint p) { return map.onBall(p) && (map.at(p) == kIxWhite || map.at(p) == kIxSilver); }, false);
    QCOMPARE(lights.size(), 1);
    const QList<QPoint>& high = lights[0];
    int white = 0;
    for (const QPoint p : high) {
      white += map.at(p) == kIxWhite;
      QVERIFY2(!map.touches(p, kIxGrey),
               qPrintable(QStringLiteral("the highlight runs into grey at %1,%2").arg(p.x()).arg(p.y())));
    }
    QVERIFY2(high.size() >= 4 && high.size() <= 20, qPrintable(QStringLiteral("highlight of %1 pixels").arg(high.size())));
    QVERIFY2(white >= 1 && white < high.size(), qPrintable(QStringLiteral("%1 of its %2 pixels white").arg(white).arg(high.size())));
    const QPointF c = centroid(high);
    QVERIFY2(c.x() > map.middle.x() && c.y() < map.middle.y(),
             qPrintable(QStringLiteral("the highlight is at %1,%2").arg(c.x()).arg(c.y())));

    int checkers = 0;
    for (int y = 0; y + 1 < IconMap::kSize; ++y)
      for (int x = 0; x + 1 < IconMap::kSize; ++x) {
        const int a = map.ix[y][x], b = map.ix[y][x + 1];
        if (a != b && map.ix[y + 1][x + 1] == a && map.ix[y + 1][x] == b) ++checkers;
      }
    QCOMPARE(checkers, 0);
  }

  void stripBackgrounds_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<QRgb>("corner");  // the expected top-left corner pixel
    QTest::addColumn<int>("spread");   // how far the four corners may differ from it
    QTest::newRow("0 colour 1") << 0 << qRgb(0, 0, 0) << 0;
    QTest::newRow("1 colour 1 marked") << 1 << qRgb(18, 18, 18) << 0;
    QTest::newRow("2 colour 2") << 2 << qRgb(0, 0, 0) << 0;
    QTest::newRow("3 colour 2 marked") << 3 << qRgb(0, 0, 0) << 0;
    QTest::newRow("4 colour 3") << 4 << qRgb(0, 0, 0) << 0;
    QTest::newRow("5 colour 3 marked") << 5 << qRgb(18, 18, 18) << 0;
    QTest::newRow("6 colour 4") << 6 << qRgb(0, 0, 0) << 0;
    QTest::newRow("7 colour 4 marked") << 7 << qRgb(41, 11, 12) << 3;
    QTest::newRow("8 colour 5") << 8 << qRgb(0, 0, 0) << 0;
    QTest::newRow("9 colour 5 marked") << 9 << qRgb(0, 0, 0) << 0;
  }

  // Corners show the ground; on unmarked images everything off the disc is
  // exactly black; the disc touches all four edges.
  void stripBackgrounds() {
    QFETCH(int, image);
    QFETCH(QRgb, corner);
    QFETCH(int, spread);
    const QImage strip = load("marbles.bmp");
    QCOMPARE(strip.size(), QSize(310, 31));
    const int x0 = image * kCell;
    for (const QPoint c : {QPoint(0, 0), QPoint(30, 0), QPoint(0, 30), QPoint(30, 30)}) {
      const QRgb p = strip.pixel(x0 + c.x(), c.y());
      const bool ok = std::abs(qRed(p) - qRed(corner)) <= spread && std::abs(qGreen(p) - qGreen(corner)) <= spread &&
                      std::abs(qBlue(p) - qBlue(corner)) <= spread;
      QVERIFY2(ok, qPrintable(QStringLiteral("corner %1,%2 is %3").arg(c.x()).arg(c.y()).arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    }
    if (image % 2 == 0) {
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          // Pixels wholly off the disc (radius 15.5, plus half a
          // pixel's diagonal).
          if (std::hypot(x + 0.5 - 15.5, y + 0.5 - 15.5) < 15.5 + 0.71) continue;
          QVERIFY2((strip.pixel(x0 + x, y) & 0xFFFFFF) == 0,
                   qPrintable(QStringLiteral("pixel %1,%2 outside the disc is not black").arg(x).arg(y)));
        }
    }
    if (image == 7) {
      // The red glow is brightest against the marble.
      const QRgb nearDisc = strip.pixel(x0 + 3, 3);
      QVERIFY2(qRed(nearDisc) > qRed(strip.pixel(x0, 0)) + 5, "no glow toward the marble");
      QVERIFY(qRed(nearDisc) > 2 * qGreen(nearDisc));
    }
    // The disc reaches the middle of every edge, with a soft edge: there it
    // lies clearly between the ground next to the disc and the disc itself
    // 3 px further in.
    const Marble m{strip, image};
    const Mean ground = placeMean(m, Place::NextToDisc);
    for (const QPoint e : {QPoint(15, 0), QPoint(15, 30), QPoint(0, 15), QPoint(30, 15)}) {
      const QRgb p = m.at(e);
      QVERIFY2(qMax(qRed(p), qMax(qGreen(p), qBlue(p))) > qMax(qRed(corner), qMax(qGreen(corner), qBlue(corner))) + 20,
               qPrintable(QStringLiteral("the disc does not reach edge point %1,%2").arg(e.x()).arg(e.y())));
      const QPoint in = e + QPoint(e.x() == 0 ? 3 : e.x() == 30 ? -3 : 0, e.y() == 0 ? 3 : e.y() == 30 ? -3 : 0);
      const double share = distance(ground, p) / distance(ground, m.at(in));
      QVERIFY2(share >= 0.2 && share <= 0.75,
               qPrintable(QStringLiteral("edge point %1,%2 is %3 of the way from the ground to the disc")
                              .arg(e.x()).arg(e.y()).arg(share, 0, 'f', 2)));
    }
  }

  void stripColours_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<Place>("place");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("tolerance");  // per channel
    // A colour the look gives in figures is held within 10 or 12; one it
    // only names, within a wider margin of a colour of that name.
    QTest::newRow("0 olive yellow-green") << 0 << Place::Inner << qRgb(158, 178, 71) << 10;
    QTest::newRow("0 darker olive centre") << 0 << Place::Centre << qRgb(105, 125, 25) << 30;
    QTest::newRow("0 khaki rim") << 0 << Place::Rim << qRgb(189, 183, 107) << 25;
    QTest::newRow("1 pale yellow") << 1 << Place::Inner << qRgb(255, 255, 166) << 10;
    QTest::newRow("1 white around the highlight") << 1 << Place::Highlight << qRgb(255, 255, 240) << 15;
    QTest::newRow("2 purple") << 2 << Place::Inner << qRgb(148, 97, 164) << 10;
    QTest::newRow("2 darker purple centre") << 2 << Place::Centre << qRgb(95, 45, 115) << 30;
    QTest::newRow("2 light purple rim") << 2 << Place::Rim << qRgb(170, 125, 180) << 30;
    QTest::newRow("3 pale pink-violet") << 3 << Place::Inner << qRgb(255, 217, 255) << 10;
    QTest::newRow("3 bright magenta centre") << 3 << Place::Centre << qRgb(255, 40, 255) << 40;
    QTest::newRow("4 dark indigo centre") << 4 << Place::Centre << qRgb(54, 27, 107) << 12;
    QTest::newRow("4 dark slate blue body") << 4 << Place::Body << qRgb(72, 61, 139) << 12;
    QTest::newRow("4 light blue-grey rim") << 4 << Place::Rim << qRgb(160, 170, 200) << 25;
    QTest::newRow("5 pale blue-lavender") << 5 << Place::Inner << qRgb(214, 226, 255) << 10;
    QTest::newRow("5 violet centre") << 5 << Place::Centre << qRgb(160, 145, 250) << 30;
    QTest::newRow("6 crimson") << 6 << Place::Inner << qRgb(231, 27, 90) << 10;
    QTest::newRow("7 light pink") << 7 << Place::Inner << qRgb(255, 181, 234) << 10;
    QTest::newRow("7 dark red glow next to the marble") << 7 << Place::NextToDisc << qRgb(62, 16, 16) << 4;
    QTest::newRow("8 periwinkle") << 8 << Place::Inner << qRgb(126, 127, 201) << 10;
    QTest::newRow("9 almost white") << 9 << Place::Inner << qRgb(242, 240, 252) << 10;
    QTest::newRow("9 faint lavender toward the bottom") << 9 << Place::Bottom << qRgb(225, 220, 248) << 15;
  }

  // Each look's colours where the look names them: the mean of the inner
  // disc for a typical colour, else the centre, the body, the rim, the
  // bottom, around the highlight or the ground next to the disc.
  void stripColours() {
    QFETCH(int, image);
    QFETCH(Place, place);
    QFETCH(QRgb, colour);
    QFETCH(int, tolerance);
    const QImage strip = load("marbles.bmp");
    QCOMPARE(strip.size(), QSize(310, 31));
    const Mean m = placeMean(Marble{strip, image}, place);
    QVERIFY2(near(m, colour, tolerance), qPrintable("measured " + show(m)));
  }

  void stripHighlights_data() {
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("second");     // a second highlight low on the left
    QTest::addColumn<double>("white");    // least share of the inner disc that is near white
    for (int k = 0; k < 10; ++k) {
      const double white = k == 3 ? 0.6 : k == 9 ? 0.9 : 0.0;  // "largely", "almost pure" white
      QTest::addRow("image %d", k) << k << (k == 8) << white;
    }
  }

  // A small white highlight up and to the right of the centre that keeps its
  // outline, even on the nearly white marked marbles; on the unmarked ones
  // the rim lighter than the middle.
  void stripHighlights() {
    QFETCH(int, image);
    QFETCH(bool, second);
    QFETCH(double, white);
    const QImage strip = load("marbles.bmp");
    QCOMPARE(strip.size(), QSize(310, 31));
    const Marble m{strip, image};
    const QPoint peak = mainHighlight(m);
    const QString at = QStringLiteral("highlight at %1,%2 is %3").arg(peak.x()).arg(peak.y())
                           .arg(m.at(peak) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    QVERIFY2(upperRight(peak.x(), peak.y()), qPrintable(at + ": not up and to the right"));
    QVERIFY2(minChannel(m.at(peak)) >= 235, qPrintable(at + ": not white"));

    // Its outline: the pixels 3 to 5 px from its peak are clearly less white,
    // and the upper right quarter is not one flat white.
    double ring = 0;
    int inRing = 0, flatWhite = 0, nearWhite = 0, inner = 0, whiteInside = 0;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const QRgb p = m.at(x, y);
        const double toPeak = std::hypot(x - peak.x(), y - peak.y());
        if (fromCentre(x, y) <= 13 && toPeak >= 3 && toPeak <= 5) {
          ring += minChannel(p);
          ++inRing;
        }
        if (upperRight(x, y) && (p & 0xFFFFFF) == 0xFFFFFF) ++flatWhite;
        if (fromCentre(x, y) <= 14) {
          ++inner;
          if (minChannel(p) >= 200) ++nearWhite;
          if (minChannel(p) >= 220) ++whiteInside;
        }
      }
    ring /= inRing;
    QVERIFY2(minChannel(m.at(peak)) - ring >= 12,
             qPrintable(QStringLiteral("%1: its surroundings are as white (%2)").arg(at).arg(ring, 0, 'f', 1)));
    QVERIFY2(flatWhite <= 12, qPrintable(QStringLiteral("%1 pure white pixels in the upper right quarter").arg(flatWhite)));
    QVERIFY2(double(whiteInside) / inner >= white,
             qPrintable(QStringLiteral("only %1 of %2 inner pixels near white").arg(whiteInside).arg(inner)));

    if (image % 2 == 0) {
      QVERIFY2(nearWhite <= 24, qPrintable(QStringLiteral("the highlight is not small: %1 near-white pixels").arg(nearWhite)));
      const Mean centre = placeMean(m, Place::Centre), rim = placeMean(m, Place::Rim);
      QVERIFY2(rim.r + rim.g + rim.b > centre.r + centre.g + centre.b + 30,
               qPrintable("rim " + show(rim) + " not lighter than the centre " + show(centre)));
      const QPoint low = brightest(m, [](int x, int y) { return lowerLeft(x, y) && fromCentre(x, y) <= 13; });
      QVERIFY2((minChannel(m.at(low)) >= 180) == second,
               qPrintable(QStringLiteral("brightest pixel low on the left %1,%2 is %3").arg(low.x()).arg(low.y())
                              .arg(m.at(low) & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    }
  }

  // Every image can be told from every other by its pixels alone: at least
  // a fifth of the cell differs by more than 24 in some channel.
  void stripImagesDistinct() {
    const QImage strip = load("marbles.bmp");
    QCOMPARE(strip.size(), QSize(310, 31));
    for (int a = 0; a < 10; ++a)
      for (int b = a + 1; b < 10; ++b) {
        int differing = 0;
        for (int y = 0; y < kCell; ++y)
          for (int x = 0; x < kCell; ++x) {
            const QRgb p = strip.pixel(a * kCell + x, y), q = strip.pixel(b * kCell + x, y);
            const int d = qMax(std::abs(qRed(p) - qRed(q)), qMax(std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))));
            if (d > 24) ++differing;
          }
        QVERIFY2(differing >= kCell * kCell / 5,
                 qPrintable(QStringLiteral("images %1 and %2 differ in only %3 pixels").arg(a).arg(b).arg(differing)));
      }
  }

  // The marked images are the light ones: each marked disc is brighter than
  // every unmarked one.
  void markedLighterThanUnmarked() {
    const QImage strip = load("marbles.bmp");
    auto brightness = [&](int k) {
      const Mean m = discMean(strip, k * kCell + 15.5, 15.5, 14.0);
      return (m.r + m.g + m.b) / 3;
    };
    double darkestMarked = 255, brightestUnmarked = 0;
    for (int k = 0; k < 10; ++k) {
      if (k % 2)
        darkestMarked = qMin(darkestMarked, brightness(k));
      else
        brightestUnmarked = qMax(brightestUnmarked, brightness(k));
    }
    QVERIFY2(darkestMarked > brightestUnmarked + 40,
             qPrintable(QStringLiteral("darkest marked %1, brightest unmarked %2").arg(darkestMarked).arg(brightestUnmarked)));
  }

  // Regions of the title picture whose colour the look fixes.
  void titleColours() {
    const QImage title = load("title.bmp");
    QCOMPARE(title.size(), QSize(509, 339));

    // The right-hand side is light grey paper: neutral, about 203.
    Mean ground;
    int n = 0;
    for (int y = 130; y < 300; ++y)
      for (int x = 478; x < 505; ++x) {
        const QRgb p = title.pixel(x, y);
        ground = {ground.r + qRed(p), ground.g + qGreen(p), ground.b + qBlue(p)};
        ++n;
      }
    ground = {ground.r / n, ground.g / n, ground.b / n};
    QVERIFY2(near(ground, qRgb(203, 203, 203), 8), qPrintable("right-hand ground " + show(ground)));

    // The large marble is pale lavender on average, violet below.
    const Mean marble = discMean(title, 394, 218, 60);
    QVERIFY2(near(marble, qRgb(178, 183, 220), 14), qPrintable("large marble " + show(marble)));
    const Mean top = discMean(title, 394, 180, 15), bottom = discMean(title, 394, 262, 15);
    QVERIFY2(bottom.b - (bottom.r + bottom.g) / 2 > top.b - (top.r + top.g) / 2,
             qPrintable("marble not more violet below: top " + show(top) + ", bottom " + show(bottom)));

    // The left edge is a field of bright, saturated marbles.
    int saturated = 0, total = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 110; ++x, ++total) {
        const QColor c = QColor::fromRgb(title.pixel(x, y));
        if (c.hsvSaturation() > 120 && c.value() > 150) ++saturated;
      }
    QVERIFY2(saturated > total / 3, qPrintable(QStringLiteral("%1 of %2 pixels bright and saturated").arg(saturated).arg(total)));

    // Dark grey lettering across the top right, and none over the ground
    // between the tag line and the marble.
    auto darkest = [&](QRect r) {
      int best = 255 * 3;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          const QRgb p = title.pixel(x, y);
          best = qMin(best, qRed(p) + qGreen(p) + qBlue(p));
        }
      return best / 3;
    };
    QVERIFY2(darkest(QRect(300, 10, 195, 70)) < 80, "no dark title lettering at the top right");
    QVERIFY2(darkest(QRect(300, 87, 100, 36)) < 140, "no grey tag line under the title");
    QVERIFY2(darkest(QRect(420, 321, 81, 12)) < 120, "no credit line at the bottom right");
    QVERIFY2(darkest(QRect(470, 87, 30, 36)) > 170, "ink where the ground should be bare");
  }

  // The tool draws the committed pictures again, to the byte: none of them
  // depends on the clock, on installed fonts or on unseeded randomness.
  void toolRedrawsCommittedPictures() {
    const QString tool = QString::fromLocal8Bit(qgetenv("PLOMIX_DRAW_TOOL"));
    QVERIFY2(!tool.isEmpty(), "PLOMIX_DRAW_TOOL must name plomix-draw-pictures");
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess run;
    run.start(tool, {out.path()});
    QVERIFY2(run.waitForFinished(60000), "the tool did not finish");
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
             qPrintable("the tool failed: " + QString::fromLocal8Bit(run.readAllStandardError())));
    const QString said = QString::fromLocal8Bit(run.readAllStandardOutput());
    QVERIFY2(said.contains("310x31") && said.contains("509x339") && said.contains("32x32"),
             qPrintable("the tool does not state the sizes it wrote: " + said));
    for (const char* name : {"marbles.bmp", "icon.bmp", "title.bmp"}) {
      const QByteArray drawn = readFile(out.filePath(name));
      QVERIFY2(!drawn.isEmpty(), qPrintable(QStringLiteral("the tool wrote no %1").arg(name)));
      QVERIFY2(drawn == readFile(assetPath(name)),
               qPrintable(QStringLiteral("%1 as drawn differs from the committed one: run the tool into assets/").arg(name)));
    }
    const QImage png = QImage(out.filePath("plomix.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png, load("icon.bmp"));
  }

  // The program reads its own pictures with a decoder of its own; it must
  // see every pixel as Qt's reader does.
  void embeddedPicturesAsCommitted_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("marble strip") << "marbles.bmp";
    QTest::newRow("title") << "title.bmp";
    QTest::newRow("icon") << "icon.bmp";
  }
  void embeddedPicturesAsCommitted() {
    QFETCH(QString, file);
    const QImage embedded = platform::LoadPicture((":/" + file).toLatin1().constData());
    QCOMPARE(embedded.format(), QImage::Format_RGB32);
    QVERIFY2(embedded == load(file.toLatin1().constData()),
             qPrintable(file + " differs from the committed picture once embedded"));
  }

  void toolRejectsMissingDirectoryArgument() {
    QProcess run;
    run.start(QString::fromLocal8Bit(qgetenv("PLOMIX_DRAW_TOOL")), {});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() != 0, "the tool succeeded without an output directory");
  }
};

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
