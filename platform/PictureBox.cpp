// Hidden picture boxes and the loading of embedded pictures.
#include "platform/PictureBox.h"

#include <QtGlobal>

namespace platform {

QImage LoadPicture(const char* resource) {
  QImage picture(QString::fromUtf8(resource));
  if (picture.isNull()) qFatal("the picture %s is missing from the program", resource);
  return picture.convertToFormat(QImage::Format_RGB32);
}

PictureBox::PictureBox(const char* resource) : picture_(LoadPicture(resource)), dc_{&picture_} {}

}  // namespace platform
