// Device contexts over the run time's off-screen images, and the block copy
// between them. Every image behind a device context is 32-bit RGB, so a copy
// moves pixels unchanged.
#pragma once

#include <QImage>

#include "platform/Types.h"

namespace platform {

struct DeviceContext {
  QImage* image = nullptr;
};
using HDC = DeviceContext*;

inline constexpr Long SRCCOPY = 0x00CC0020;

// Copies nWidth by nHeight pixels from (xSrc, ySrc) of hSrcDC to (x, y) of
// hDestDC, clipped to both images. Only SRCCOPY is supported; any other
// operation copies nothing. Non-zero on success.
Long BitBlt(HDC hDestDC, Long x, Long y, Long nWidth, Long nHeight, HDC hSrcDC, Long xSrc,
            Long ySrc, Long dwRop);

// The run time's colour value: red in the low byte, then green, then blue.
inline constexpr QRgb ColorToRgb(Long color) {
  return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace platform
