#include "tools/brandlint/CodeReader.h"

#ifdef GD_HAVE_ZBAR
#include <zbar.h>

// In C++ zbar.h declares its C interface inside namespace zbar.
using namespace zbar;
#endif

namespace {

#ifdef GD_HAVE_ZBAR
QStringList scan(const QImage& grey) {
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* frame = zbar_image_create();
  zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(frame, static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()));
  // zbar reads rows without padding: the picture's lines are copied one after another.
  QByteArray plain;
  plain.reserve(grey.width() * grey.height());
  for (int y = 0; y < grey.height(); ++y) plain.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
  zbar_image_set_data(frame, plain.constData(), static_cast<unsigned long>(plain.size()), nullptr);
  QStringList found;
  if (zbar_scan_image(scanner, frame) > 0)
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(frame); symbol; symbol = zbar_symbol_next(symbol))
      found << QString::fromUtf8(zbar_symbol_get_data(symbol), static_cast<qsizetype>(zbar_symbol_get_data_length(symbol)));
  zbar_image_destroy(frame);
  zbar_image_scanner_destroy(scanner);
  return found;
}
#endif

}  // namespace

bool CodeReader::available() {
#ifdef GD_HAVE_ZBAR
  return true;
#else
  return false;
#endif
}

QStringList CodeReader::read(const QImage& image, const QRect& box) {
#ifdef GD_HAVE_ZBAR
  // A quarter of the code on each side: enough for its quiet zone when the screen draws one.
  const int margin = std::max(box.width(), box.height()) / 4;
  const QRect area = box.adjusted(-margin, -margin, margin, margin).intersected(image.rect());
  if (area.isEmpty()) return {};
  return scan(image.copy(area).convertToFormat(QImage::Format_Grayscale8));
#else
  Q_UNUSED(image);
  Q_UNUSED(box);
  return {};
#endif
}
