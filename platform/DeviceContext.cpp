// BitBlt with SRCCOPY: one memcpy per row of the clipped block.
#include "platform/DeviceContext.h"

#include <algorithm>
#include <cstring>

namespace platform {

Long BitBlt(HDC hDestDC, Long x, Long y, Long nWidth, Long nHeight, HDC hSrcDC, Long xSrc,
            Long ySrc, Long dwRop) {
  if (dwRop != SRCCOPY || !hDestDC || !hSrcDC || !hDestDC->image || !hSrcDC->image) return 0;
  QImage& dest = *hDestDC->image;
  const QImage& src = *hSrcDC->image;

  // Clip the block against the left and top edges of both images ...
  const Long skipX = std::max({Long{0}, -x, -xSrc});
  const Long skipY = std::max({Long{0}, -y, -ySrc});
  x += skipX, xSrc += skipX, nWidth -= skipX;
  y += skipY, ySrc += skipY, nHeight -= skipY;
  // ... and against their right and bottom edges.
  nWidth = std::min({nWidth, dest.width() - x, src.width() - xSrc});
  nHeight = std::min({nHeight, dest.height() - y, src.height() - ySrc});
  if (nWidth <= 0 || nHeight <= 0) return 1;

  // scanLine() checks for a shared copy on every call, and the strides are
  // calls into Qt as well; a board of 144 cells has 4464 rows, so the rows
  // are stepped through by hand with the strides read once.
  const std::size_t rowBytes = static_cast<std::size_t>(nWidth) * sizeof(QRgb);
  const qsizetype toStride = dest.bytesPerLine();
  const qsizetype fromStride = src.bytesPerLine();
  uchar* to = dest.bits() + y * toStride + x * sizeof(QRgb);
  const uchar* from = src.constBits() + ySrc * fromStride + xSrc * sizeof(QRgb);
  for (Long row = 0; row < nHeight; ++row, to += toStride, from += fromStride)
    std::memcpy(to, from, rowBytes);
  return 1;
}

}  // namespace platform
