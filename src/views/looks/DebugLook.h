#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The staff debug tools: the round bug icon over a view follows the preset; the service pages
// behind it keep one look in every preset (a dark grey page, white text and lines, red
// actions, green and red filter chips), which their view models read too.
// Read in QML as Looks.debug; every value follows the design's changes.
class DebugLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.debug")
  Q_PROPERTY(QColor iconFill READ iconFill NOTIFY changed)
  Q_PROPERTY(QColor iconTint READ iconTint NOTIFY changed)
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
  explicit DebugLook(const Design& design, QObject* parent = nullptr);

  // The circle behind the bug.
  QColor iconFill() const;
  // The bug drawn on it.
  QColor iconTint() const;

  // The service pages, the same in every preset.
  static QColor page() { return QColor::fromRgb(0x212121); }  // material grey 900
  static QColor blackPage() { return QColor::fromRgb(0x000000); }
  static QColor text() { return QColor::fromRgb(0xFFFFFF); }
  static QColor dimText() { return QColor::fromRgb(0xBDBDBD); }
  static QColor line() { return text(); }
  static QColor red() { return QColor::fromRgb(0xF44336); }
  static QColor green() { return QColor::fromRgb(0x4CAF50); }
  static QColor blue() { return QColor::fromRgb(0x2196F3); }
  static QColor yellow() { return QColor::fromRgb(0xFFEB3B); }
  static QColor button() { return QColor::fromRgb(0x424242); }
  static QColor field() { return QColor::fromRgb(0x303030); }
  static QColor figmaPanel() { return QColor::fromRgb(0xE53935); }

 signals:
  void changed();

 private:
  const Design& d_;
};
