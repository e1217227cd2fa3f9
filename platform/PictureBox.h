// A picture box that is never shown: it holds a picture and offers its
// device context, (0, 0) at the picture's top-left pixel.
#pragma once

#include <QImage>

#include "platform/DeviceContext.h"
#include "platform/Types.h"

namespace platform {

class PictureBox {
 public:
  // resource: a picture embedded in the program, such as ":/marbles.bmp".
  explicit PictureBox(const char* resource);
  HDC hDC() { return &dc_; }
  const QImage& Picture() const { return picture_; }

 private:
  QImage picture_;
  DeviceContext dc_;
};

// Loads an embedded picture as 32-bit RGB; a missing picture ends the program.
QImage LoadPicture(const char* resource);

}  // namespace platform
