// plomix-draw-pictures OUTDIR: draws the game's pictures and writes them
// into OUTDIR — marbles.bmp, title.bmp (24-bit BMP), icon.bmp (4-bit BMP with
// the standard sixteen colours) and plomix.png (the icon for the desktop).
// Run it again and commit its output whenever a picture's drawing changes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <cstdio>

#include "pictures.h"

namespace {

constexpr int kDotsPerMetre = 2835;  // 72 dpi, written into every header

bool fail(const QString& message) {
  std::fprintf(stderr, "plomix-draw-pictures: %s\n", qPrintable(message));
  return false;
}

bool checkSize(const QString& name, const QImage& img, QSize expected) {
  if (img.size() != expected)
    return fail(QStringLiteral("%1 drawn %2x%3, expected %4x%5")
                    .arg(name).arg(img.width()).arg(img.height())
                    .arg(expected.width()).arg(expected.height()));
  return true;
}

// Reads back what was written and checks it decodes to the expected size.
bool checkWritten(const QString& path, QSize expected) {
  QImage back(path);
  if (back.isNull()) return fail(QStringLiteral("cannot read back %1").arg(path));
  return checkSize(path, back, expected);
}

bool write24BitBmp(const QString& path, QImage img) {
  img = img.convertToFormat(QImage::Format_RGB32);
  img.setDotsPerMeterX(kDotsPerMetre);
  img.setDotsPerMeterY(kDotsPerMetre);
  // Qt's BMP writer stores 32-bit images without alpha as 24-bit BI_RGB.
  if (!img.save(path, "BMP")) return fail(QStringLiteral("cannot write %1").arg(path));
  return true;
}

void putLe(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

// Qt writes no 4-bit BMPs, so this one is put together by hand: file header,
// BITMAPINFOHEADER, sixteen palette entries, then bottom-up rows of two
// pixels a byte (left pixel in the high nibble), each row padded to 4 bytes.
bool write4BitBmp(const QString& path, const QImage& img) {
  const int w = img.width(), h = img.height();
  const int rowBytes = ((w * 4 + 31) / 32) * 4;
  const quint32 paletteBytes = 16 * 4, pixelOffset = 14 + 40 + paletteBytes;
  const quint32 imageBytes = quint32(rowBytes * h);

  QByteArray out;
  out.append("BM");
  putLe(out, pixelOffset + imageBytes, 4);
  putLe(out, 0, 4);  // reserved
  putLe(out, pixelOffset, 4);

  putLe(out, 40, 4);
  putLe(out, quint32(w), 4);
  putLe(out, quint32(h), 4);
  putLe(out, 1, 2);   // planes
  putLe(out, 4, 2);   // bits per pixel
  putLe(out, 0, 4);   // BI_RGB
  putLe(out, imageBytes, 4);
  putLe(out, kDotsPerMetre, 4);
  putLe(out, kDotsPerMetre, 4);
  putLe(out, 16, 4);  // colours used
  putLe(out, 0, 4);   // all colours important

  for (int i = 0; i < 16; ++i) {
    const QRgb c = pictures::standardColour(i);
    out.append(char(qBlue(c)));
    out.append(char(qGreen(c)));
    out.append(char(qRed(c)));
    out.append('\0');
  }
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < w; ++x) {
      const int ix = img.pixelIndex(x, y);
      if (ix < 0 || ix > 15) return fail(QStringLiteral("icon pixel %1,%2 outside the palette").arg(x).arg(y));
      row[x / 2] = char(row[x / 2] | (x % 2 ? ix : ix << 4));
    }
    out.append(row);
  }

  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
    return fail(QStringLiteral("cannot write %1").arg(path));
  return true;
}

bool drawAll(const QDir& dir) {
  using namespace pictures;
  const QSize stripSize(kCell * kStripImages, kCell), titleSize(kTitleWidth, kTitleHeight),
      iconSize(kIconSize, kIconSize);

  const QImage strip = drawMarbleStrip();
  const QImage title = drawTitle();
  const QImage icon = drawIcon();
  if (!checkSize("marbles.bmp", strip, stripSize) || !checkSize("title.bmp", title, titleSize) ||
      !checkSize("icon.bmp", icon, iconSize))
    return false;

  const QString stripPath = dir.filePath("marbles.bmp"), titlePath = dir.filePath("title.bmp"),
                iconPath = dir.filePath("icon.bmp"), pngPath = dir.filePath("plomix.png");
  if (!write24BitBmp(stripPath, strip) || !checkWritten(stripPath, stripSize)) return false;
  std::printf("%s: %dx%d, 24-bit BMP\n", qPrintable(stripPath), strip.width(), strip.height());
  if (!write24BitBmp(titlePath, title) || !checkWritten(titlePath, titleSize)) return false;
  std::printf("%s: %dx%d, 24-bit BMP\n", qPrintable(titlePath), title.width(), title.height());
  if (!write4BitBmp(iconPath, icon) || !checkWritten(iconPath, iconSize)) return false;
  std::printf("%s: %dx%d, 4-bit BMP, 16 colours\n", qPrintable(iconPath), icon.width(), icon.height());
  if (!icon.save(pngPath, "PNG") || !checkWritten(pngPath, iconSize))
    return fail(QStringLiteral("cannot write %1").arg(pngPath));
  std::printf("%s: %dx%d, PNG\n", qPrintable(pngPath), icon.width(), icon.height());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: plomix-draw-pictures OUTDIR\n");
    return 2;
  }
  QDir dir(args[1]);
  if (!dir.exists() && !QDir().mkpath(args[1])) {
    std::fprintf(stderr, "plomix-draw-pictures: cannot create %s\n", qPrintable(args[1]));
    return 1;
  }
  return drawAll(dir) ? 0 : 1;
}
