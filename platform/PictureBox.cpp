// Hidden picture boxes and the loading of embedded pictures.
#include "platform/PictureBox.h"

#include <cstdint>
#include <cstring>

#include <QResource>
#include <QtEndian>
#include <QtGlobal>

namespace platform {

namespace {

template <class T>
T ReadLittleEndian(const uchar* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return qFromLittleEndian(v);
}
constexpr auto Read32 = ReadLittleEndian<std::uint32_t>;
constexpr auto Read16 = ReadLittleEndian<std::uint16_t>;

// Our own pictures are uncompressed 24-bit BMPs. Decoding them here spares
// the start-up Qt's search of its image plugins and its generic reader,
// about a millisecond each; any other picture goes through Qt.
QImage DecodeUncompressedBmp(const uchar* data, qint64 size) {
  constexpr qint64 kHeaders = 14 + 40;
  if (size < kHeaders || data[0] != 'B' || data[1] != 'M') return {};
  const std::uint32_t offset = Read32(data + 10);
  const auto width = static_cast<std::int32_t>(Read32(data + 18));
  const auto height = static_cast<std::int32_t>(Read32(data + 22));
  if (Read16(data + 28) != 24 || Read32(data + 30) != 0) return {};  // 24-bit, BI_RGB
  if (width <= 0 || height == 0 || width > 16384 || height > 16384 || height < -16384) return {};
  const int rows = height > 0 ? height : -height;
  const qint64 stride = (qint64{width} * 3 + 3) & ~qint64{3};
  if (offset + stride * rows > size) return {};

  QImage image(width, rows, QImage::Format_RGB32);
  for (int y = 0; y < rows; ++y) {
    const int fileRow = height > 0 ? rows - 1 - y : y;  // positive height: bottom row first
    const uchar* from = data + offset + stride * fileRow;
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x, from += 3) to[x] = qRgb(from[2], from[1], from[0]);
  }
  return image;
}

}  // namespace

QImage LoadPicture(const char* resource) {
  const QString name = QString::fromUtf8(resource);
  const QByteArray bytes = QResource(name).uncompressedData();
  QImage picture =
      DecodeUncompressedBmp(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
  if (picture.isNull()) picture = QImage(name).convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) qFatal("the picture %s is missing from the program", resource);
  return picture;
}

PictureBox::PictureBox(const char* resource) : picture_(LoadPicture(resource)), dc_{&picture_} {}

}  // namespace platform
