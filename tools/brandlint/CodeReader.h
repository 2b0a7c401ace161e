#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

// Reads the codes (QR and the other symbologies zbar knows) drawn in a picture, as a phone
// camera would, to check that what is shown decodes back to its data.
class CodeReader {
 public:
  // False when the tool was built without zbar: codes are then not checked.
  static bool available();
  // The data of every code found in the box of the picture (with the area around it, where
  // the quiet zone lies).
  static QStringList read(const QImage& image, const QRect& box);
};
