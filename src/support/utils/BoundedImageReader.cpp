/*
 * Judges a picture by its byte size or stated dimensions before decoding it, then decodes it
 * within a maximum side length. The constructors open the device, and both size and read go
 * through check, which does its work once. A failure is kept as refused when a limit or rule
 * forbids the picture, and as broken when it cannot be opened or decoded.
 */
#include "support/utils/BoundedImageReader.h"

namespace {

// Qt's PNG reader scales while it reads only 8-bit colour pictures that are not interlaced;
// any other PNG (grey, palette, 16-bit, interlaced) is decoded whole and scaled afterwards.
bool isPngScaledWhileRead(const QByteArray& head) {
  // The signature, the header chunk's length and type, width and height take 24 bytes.
  if (head.size() < 29) return false;
  // Depth, colour type, compression, filter and interlace sit at offsets 24 to 28, hence the 29
  // bytes required.
  const int depth = uchar(head[24]);
  const int colourType = uchar(head[25]);
  const int interlace = uchar(head[28]);
  return depth == 8 && (colourType == 2 || colourType == 4 || colourType == 6) && interlace == 0;
}

}  // namespace

BoundedImageReader::BoundedImageReader(const QString& file, bool vector) : device_(std::make_unique<QFile>(file)) {
  open(vector);
}

// The buffer reads the member bytes_, not the argument, so the caller's array need not outlive the
// reader.
BoundedImageReader::BoundedImageReader(const QByteArray& bytes, bool vector)
    : bytes_(bytes), device_(std::make_unique<QBuffer>(&bytes_)) {
  open(vector);
}

void BoundedImageReader::open(bool vector) {
  if (!device_->open(QIODevice::ReadOnly)) {
    // The reader gets no device in this case; check sees the recorded failure and never touches
    // it.
    fail(Failure::broken, QStringLiteral("cannot open the picture: ") + device_->errorString());
    return;
  }
  reader_.setDevice(device_.get());
  if (vector) reader_.setFormat("svg");
  reader_.setAutoTransform(true);
}

// Returns false so that a check can record its failure and return in one statement.
bool BoundedImageReader::fail(Failure failure, const QString& error) {
  failure_ = failure;
  error_ = error;
  return false;
}

bool BoundedImageReader::isVector() {
  const QByteArray format = reader_.format();
  return format == "svg" || format == "svgz";
}

QSize BoundedImageReader::size() {
  return check() ? size_ : QSize();
}

bool BoundedImageReader::check() {
  if (checked_) return acceptable_;
  checked_ = true;
  if (failure_ != Failure::none) return false;
  acceptable_ = isVector() ? checkVector() : checkRaster();
  return acceptable_;
}

bool BoundedImageReader::checkVector() {
  // Both before the document is parsed: parsing is what costs.
  if (const qint64 bytes = device_->size(); bytes > maxVectorBytes)
    return fail(Failure::refused, QStringLiteral("a vector picture of %1 bytes, more than %2").arg(bytes).arg(maxVectorBytes));
  // Unpacked, a small compressed file can hold any number of shapes.
  if (device_->peek(2) == QByteArrayLiteral("\x1f\x8b")) return fail(Failure::refused, QStringLiteral("a compressed vector picture"));
  size_ = reader_.size();
  if (size_.isEmpty()) return fail(Failure::broken, QStringLiteral("not a picture: ") + reader_.errorString());
  return true;
}

bool BoundedImageReader::checkRaster() {
  size_ = reader_.size();
  if (size_.isEmpty()) return fail(Failure::broken, QStringLiteral("not a picture: ") + reader_.errorString());
  // Widened before multiplying: 100000x100000 is 10000000000 pixels, too many for an int.
  const qint64 pixels = qint64(size_.width()) * size_.height();
  const QString dimensions = QStringLiteral("%1x%2").arg(size_.width()).arg(size_.height());
  if (pixels > maxPixels)
    return fail(Failure::refused, QStringLiteral("a picture of %1 pixels, more than %2").arg(dimensions).arg(maxPixels));
  // The lower limit applies when the whole picture must be held in memory before it can be scaled
  // down.
  if (pixels > maxUnscaledPixels && !isScaledWhileRead())
    return fail(Failure::refused,
                QStringLiteral("a %1 picture of %2 pixels, more than %3").arg(QString::fromLatin1(reader_.format()), dimensions).arg(maxUnscaledPixels));
  return true;
}

bool BoundedImageReader::isScaledWhileRead() {
  if (!reader_.supportsOption(QImageIOHandler::ScaledSize)) return false;
  if (reader_.format() != "png") return true;
  // The reader shares this device and has already read from it for the size, so its position is
  // put back after the look at the header.
  const qint64 position = device_->pos();
  device_->seek(0);
  const QByteArray head = device_->read(29);
  device_->seek(position);
  return isPngScaledWhileRead(head);
}

QImage BoundedImageReader::read(QSize scaled) {
  if (!check()) return {};
  QSize target = scaled.isEmpty() ? size_ : scaled;
  // Very long pictures can round to a zero side: with a limit of 1000, 10000x2 would become
  // 1000x0, and expandedTo makes it 1000x1.
  if (target.width() > maxSide || target.height() > maxSide)
    target = target.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  if (target != size_) reader_.setScaledSize(target);
  QImage image = reader_.read();
  // A good header does not prove good data, so decoding can still fail after check has passed; the
  // caller then gets a null image.
  if (image.isNull()) fail(Failure::broken, QStringLiteral("not a picture: ") + reader_.errorString());
  return image;
}
