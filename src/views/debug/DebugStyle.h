/*
 * Supplies the service screens with one fixed palette. The colours are compile-time ARGB
 * constants, and each static getter wraps one of them in a QColor. QML reads them through the
 * singleton's properties, while C++ code such as LogsViewModel::toneColor calls the static getters
 * without an instance. The properties are CONSTANT, so QML bindings do not follow later changes; a
 * colour that varies at run time would need a notify signal.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The fixed look of the service screens (the same in every preset): a dark grey page,
// white text and lines, red actions, green and red filter chips.
class DebugStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor page READ page CONSTANT)
  Q_PROPERTY(QColor blackPage READ blackPage CONSTANT)
  Q_PROPERTY(QColor text READ text CONSTANT)
  Q_PROPERTY(QColor dimText READ dimText CONSTANT)
  Q_PROPERTY(QColor line READ line CONSTANT)
  Q_PROPERTY(QColor red READ red CONSTANT)
  Q_PROPERTY(QColor green READ green CONSTANT)
  Q_PROPERTY(QColor blue READ blue CONSTANT)
  Q_PROPERTY(QColor yellow READ yellow CONSTANT)
  Q_PROPERTY(QColor button READ button CONSTANT)
  Q_PROPERTY(QColor field READ field CONSTANT)
  Q_PROPERTY(QColor figmaPanel READ figmaPanel CONSTANT)

 public:
  // The digits are in AARRGGBB order: here alpha is FF (opaque) and red, green and blue are each
  // 0x21, or 33. Keep the leading FF, because fromRgba() takes the alpha from it and 0x00212121
  // would be fully transparent.
  static constexpr QRgb kPage = 0xFF212121;  // material grey 900
  static constexpr QRgb kBlackPage = 0xFF000000;
  static constexpr QRgb kText = 0xFFFFFFFF;
  static constexpr QRgb kDimText = 0xFFBDBDBD;
  static constexpr QRgb kRed = 0xFFF44336;
  static constexpr QRgb kGreen = 0xFF4CAF50;
  static constexpr QRgb kBlue = 0xFF2196F3;
  static constexpr QRgb kYellow = 0xFFFFEB3B;
  static constexpr QRgb kButton = 0xFF424242;
  static constexpr QRgb kField = 0xFF303030;
  static constexpr QRgb kFigmaPanel = 0xFFE53935;

  using QObject::QObject;

  static QColor page() { return QColor::fromRgba(kPage); }
  static QColor blackPage() { return QColor::fromRgba(kBlackPage); }
  static QColor text() { return QColor::fromRgba(kText); }
  static QColor dimText() { return QColor::fromRgba(kDimText); }
  // Lines share kText, so changing the text colour changes them too.
  static QColor line() { return QColor::fromRgba(kText); }
  static QColor red() { return QColor::fromRgba(kRed); }
  static QColor green() { return QColor::fromRgba(kGreen); }
  static QColor blue() { return QColor::fromRgba(kBlue); }
  static QColor yellow() { return QColor::fromRgba(kYellow); }
  static QColor button() { return QColor::fromRgba(kButton); }
  static QColor field() { return QColor::fromRgba(kField); }
  static QColor figmaPanel() { return QColor::fromRgba(kFigmaPanel); }
};
