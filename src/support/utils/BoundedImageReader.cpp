#include "support/utils/BoundedImageReader.h"

BoundedImageReader::BoundedImageReader(const QString& file, bool vector) : device_(std::make_unique<QFile>(file)) {
  open(vector);
}

BoundedImageReader::BoundedImageReader(const QByteArray& bytes, bool vector)
    : bytes_(bytes), device_(std::make_unique<QBuffer>(&bytes_)) {
  open(vector);
}

void BoundedImageReader::open(bool vector) {
  if (!device_->open(QIODevice::ReadOnly)) {
    fail(Failure::broken, QStringLiteral("cannot open the picture: ") + device_->errorString());
    return;
  }
  reader_.setDevice(device_.get());
  if (vector) reader_.setFormat("svg");
  reader_.setAutoTransform(true);
}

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
  const qint64 pixels = qint64(size_.width()) * size_.height();
  const QString dimensions = QStringLiteral("%1x%2").arg(size_.width()).arg(size_.height());
  if (pixels > maxPixels)
    return fail(Failure::refused, QStringLiteral("a picture of %1 pixels, more than %2").arg(dimensions).arg(maxPixels));
  // Such a format is decoded whole before it is scaled.
  if (pixels > maxUnscaledPixels && !reader_.supportsOption(QImageIOHandler::ScaledSize))
    return fail(Failure::refused,
                QStringLiteral("a %1 picture of %2 pixels, more than %3").arg(QString::fromLatin1(reader_.format()), dimensions).arg(maxUnscaledPixels));
  return true;
}

QImage BoundedImageReader::read(QSize scaled) {
  if (!check()) return {};
  QSize target = scaled.isEmpty() ? size_ : scaled;
  if (target.width() > maxSide || target.height() > maxSide)
    target = target.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  if (target != size_) reader_.setScaledSize(target);
  QImage image = reader_.read();
  if (image.isNull()) fail(Failure::broken, QStringLiteral("not a picture: ") + reader_.errorString());
  return image;
}
