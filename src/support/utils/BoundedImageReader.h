#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <memory>

// Reads a picture that came from outside within fixed bounds of time and memory. Its size
// is taken from the header before anything is decoded: a raster picture with more pixels
// than maxPixels is refused (a one-colour picture of a billion pixels is a few megabytes of
// file and seconds of decoding), and so is one beyond maxUnscaledPixels whose format can
// only be decoded whole. A vector picture is refused beyond maxVectorBytes, or compressed:
// its shapes cost memory and time however small it is drawn. Everything is decoded at
// most maxSide on its longer side.
class BoundedImageReader {
 public:
  static constexpr qint64 maxPixels = 64LL * 1024 * 1024;
  static constexpr qint64 maxUnscaledPixels = 16LL * 1024 * 1024;
  static constexpr qint64 maxVectorBytes = 2LL * 1024 * 1024;
  static constexpr int maxSide = 2048;

  enum class Failure { none, refused, broken };

  // `vector`: read as a vector picture whatever the bytes look like (the picture's own
  // name says so; a cache file's name need not).
  BoundedImageReader(const QString& file, bool vector);
  BoundedImageReader(const QByteArray& bytes, bool vector);
  BoundedImageReader(const BoundedImageReader&) = delete;
  BoundedImageReader& operator=(const BoundedImageReader&) = delete;

  // The picture's own size from its header; invalid when it is refused or unreadable.
  QSize size();
  bool isVector();
  // The picture at `scaled` (its own size when invalid), within maxSide either way; a
  // null image with failure() and errorString() set when it is refused or does not decode.
  QImage read(QSize scaled = {});

  Failure failure() const { return failure_; }
  QString errorString() const { return error_; }

 private:
  void open(bool vector);
  bool check();
  bool checkVector();
  bool checkRaster();
  // Whether the decoder scales while it reads; otherwise the picture is decoded whole first.
  bool isScaledWhileRead();
  bool fail(Failure failure, const QString& error);

  QByteArray bytes_;
  std::unique_ptr<QIODevice> device_;
  QImageReader reader_;
  bool checked_ = false;
  bool acceptable_ = false;
  QSize size_;
  Failure failure_ = Failure::none;
  QString error_;
};
