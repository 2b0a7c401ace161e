/*
 * Turns text into black rectangles through zint and paints them. encode() looks the format name up
 * in a table, checks the length where the table gives one, and runs the encoder; an unknown name
 * or a failure leads on to a second run as QR. The result is in module units with the quiet zone
 * included in its size, so paint() only has to scale and centre it. Failures come back as error
 * text inside Encoded and are logged from encode().
 */
#include "views/guest/BarcodeSymbol.h"

#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogText.h"

#include <QPainter>
#include <QRegularExpression>
#include <memory>
#include <optional>
#include <zint.h>

namespace {

// One row of the name table. Several names may share a symbology: the EAN variants all use
// BARCODE_EANX and differ only in the lengths allowed, where the shorter of two leaves out the
// check digit.
struct Format {
  const char* name;
  int symbology;
  // Lengths of the all-digit data the format takes (zint would otherwise silently pad
  // short data or switch to another EAN size); empty when zint checks the data itself.
  QList<int> digitLengths;
};

const QList<Format>& formats() {
  static const QList<Format> table = {
      {"code128", BARCODE_CODE128, {}}, {"ean13", BARCODE_EANX, {12, 13}}, {"upca", BARCODE_UPCA, {11, 12}},
      {"upce", BARCODE_UPCE, {}},       {"ean8", BARCODE_EANX, {7, 8}},    {"ean5", BARCODE_EANX, {5}},
      {"ean2", BARCODE_EANX, {2}},      {"code39", BARCODE_CODE39, {}},
  };
  return table;
}

// Outcome of one zint run: an empty error means bars and size are usable.
struct Encoded {
  QList<QRectF> bars;
  QSizeF size;
  QString error;
};

// The deleter frees the zint symbol on every return path, and its vector with it, so the
// rectangles are copied out first. Results below ZINT_ERROR are warnings and still give a drawable
// symbol. Unicode mode and the ECI mark, 26 for UTF-8, apply to QR only; plain ASCII goes without
// the mark.
Encoded encodeWith(int symbology, const QByteArray& utf8, bool needsUtf8Eci) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol) return {{}, {}, QStringLiteral("out of memory")};
  symbol->symbology = symbology;
  symbol->show_hrt = 0;
  symbol->output_options |= BARCODE_QUIET_ZONES;
  if (symbology == BARCODE_QRCODE) {
    symbol->input_mode = UNICODE_MODE;
    if (needsUtf8Eci) symbol->eci = 26;
  }
  const int result = ZBarcode_Encode_and_Buffer_Vector(
      symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), static_cast<int>(utf8.size()), 0);
  if (result >= ZINT_ERROR || !symbol->vector) {
    return {{}, {}, QString::fromLatin1(symbol->errtxt)};
  }
  Encoded encoded;
  encoded.size = QSizeF(symbol->vector->width, symbol->vector->height);
  for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next) {
    encoded.bars.append(QRectF(rect->x, rect->y, rect->width, rect->height));
  }
  if (encoded.bars.isEmpty()) encoded.error = QStringLiteral("empty symbol");
  return encoded;
}

// Returns nullopt when the data may go on to zint. For "ean8" with "12345" the text is "ean8 takes
// only digits, 7 or 8 of them".
std::optional<QString> lengthError(const Format& format, const QString& data) {
  if (format.digitLengths.isEmpty()) return std::nullopt;
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  if (!digits.match(data).hasMatch() || !format.digitLengths.contains(static_cast<int>(data.size())))
    return QStringLiteral("%1 takes only digits, %2 of them").arg(QString::fromLatin1(format.name)).arg(
        QString::number(format.digitLengths.first()) +
        (format.digitLengths.size() > 1 ? " or " + QString::number(format.digitLengths.last()) : QString()));
  return std::nullopt;
}

// A code that does not encode is met again at every redraw of its panel: it is said once,
// until other data fails.
void logBarcodeError(const QByteArray& data, const QString& details) {
  // The memory is shared by all symbols and compares the data alone, so a second failure of the
  // same data is not logged even when the format differs.
  static QByteArray lastFailed;
  static bool logged = false;
  if (logged && data == lastFailed) return;
  lastFailed = data;
  logged = true;
  logE(QStringLiteral("Barcode error"), details);
}

}  // namespace

// The symbol's fields are set only after a successful run, so an early or failed return hands back
// a null symbol. The name is matched without regard to case or outer spaces.
BarcodeSymbol BarcodeSymbol::encode(const QString& data, const QString& formatName) {
  BarcodeSymbol symbol;
  if (data.isEmpty()) return symbol;
  const QString name = formatName.trimmed().toLower();
  const QByteArray utf8 = data.toUtf8();
  bool ascii = true;
  for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;

  for (const Format& format : formats()) {
    if (name != QLatin1String(format.name)) continue;
    Encoded encoded;
    if (const auto error = lengthError(format, data)) {
      encoded.error = *error;
    } else {
      encoded = encodeWith(format.symbology, utf8, !ascii);
    }
    if (encoded.error.isEmpty()) {
      symbol.format_ = name;
      symbol.bars_ = encoded.bars;
      symbol.size_ = encoded.size;
      return symbol;
    }
    logBarcodeError(utf8, QStringLiteral("%1 [%2]").arg(encoded.error, LogText::forEntry(data, 200)));
    // Leaves the loop for the QR attempt below: "ean13" with "12345" is logged, then drawn as QR
    // with format() "qr".
    break;
  }

  const Encoded qr = encodeWith(BARCODE_QRCODE, utf8, !ascii);
  if (!qr.error.isEmpty()) {
    logBarcodeError(utf8, QStringLiteral("qr: %1 [%2 bytes]").arg(qr.error).arg(utf8.size()));
    return symbol;
  }
  symbol.format_ = QStringLiteral("qr");
  symbol.bars_ = qr.bars;
  symbol.size_ = qr.size;
  return symbol;
}

void BarcodeSymbol::paint(QPainter& painter, const QRectF& square) const {
  if (isNull() || square.isEmpty() || size_.isEmpty()) return;
  // Readers need dark modules on a light ground whatever the panel around the code is.
  painter.fillRect(square, Qt::white);
  // The smaller ratio keeps the whole code inside. A 100 by 50 symbol in a 200 square gets scale
  // 2, becomes 200 by 100 and starts 50 below the top. The empty-size check above keeps these
  // divisions off zero.
  const double scale = std::min(square.width() / size_.width(), square.height() / size_.height());
  const QPointF origin = square.center() - QPointF(size_.width() * scale / 2, size_.height() * scale / 2);
  painter.save();
  // Without antialiasing, module edges at fractional positions stay black or white instead of
  // turning grey.
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Translation goes before scaling because origin is in the painter's units while the bars are in
  // modules.
  painter.translate(origin);
  painter.scale(scale, scale);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const QRectF& bar : bars_) painter.drawRect(bar);
  painter.restore();
}
