#pragma once

#include "support/utils/BoundedImageReader.h"

#include <QByteArray>
#include <QString>
#include <memory>

// A picture as the image cache hands it out: its file, or its downloaded bytes when the
// cache folder could not keep them.
struct CachedPicture {
  QString path;
  QByteArray bytes;

  bool inMemory() const { return path.isEmpty(); }
  // A reader of the file or of the bytes; see BoundedImageReader for `vector`.
  std::unique_ptr<BoundedImageReader> reader(bool vector = false) const {
    return inMemory() ? std::make_unique<BoundedImageReader>(bytes, vector) : std::make_unique<BoundedImageReader>(path, vector);
  }
};
