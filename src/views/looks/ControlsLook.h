#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The designed controls: buttons, fields, dividers, icons, shimmer placeholders, the progress
// indicator and overlay, with the brand's own button and progress choices over the preset's.
// Read in QML as Looks.controls; every value follows the design's changes.
class ControlsLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.controls")
  Q_PROPERTY(QFont buttonFont READ buttonFont NOTIFY changed)
  Q_PROPERTY(QColor secondaryBorder READ secondaryBorder NOTIFY changed)
  Q_PROPERTY(QColor divider READ divider NOTIFY changed)
  Q_PROPERTY(QFont fieldFont READ fieldFont NOTIFY changed)
  Q_PROPERTY(QColor fieldText READ fieldText NOTIFY changed)
  Q_PROPERTY(QColor fieldHint READ fieldHint NOTIFY changed)
  Q_PROPERTY(QColor fieldUnderline READ fieldUnderline NOTIFY changed)
  Q_PROPERTY(QColor fieldFocus READ fieldFocus NOTIFY changed)
  Q_PROPERTY(QColor fieldError READ fieldError NOTIFY changed)
  Q_PROPERTY(QColor fieldLabel READ fieldLabel NOTIFY changed)
  Q_PROPERTY(QFont fieldLabelFont READ fieldLabelFont NOTIFY changed)
  Q_PROPERTY(QColor progressDot READ progressDot NOTIFY changed)
  Q_PROPERTY(bool roundProgressDots READ roundProgressDots NOTIFY changed)
  Q_PROPERTY(double buttonRadius READ buttonRadius NOTIFY changed)
  Q_PROPERTY(QColor primaryBackground READ primaryBackground NOTIFY changed)
  Q_PROPERTY(QColor primaryBackgroundDisabled READ primaryBackgroundDisabled NOTIFY changed)
  Q_PROPERTY(QColor primaryText READ primaryText NOTIFY changed)
  Q_PROPERTY(QColor primaryTextDisabled READ primaryTextDisabled NOTIFY changed)
  Q_PROPERTY(QColor primaryDisabledCover READ primaryDisabledCover NOTIFY changed)
  Q_PROPERTY(QColor preloaderTone READ preloaderTone NOTIFY changed)
  Q_PROPERTY(QString preloaderImage READ preloaderImage NOTIFY changed)
  Q_PROPERTY(bool preloaderHidden READ preloaderHidden NOTIFY changed)
  Q_PROPERTY(QColor iconColor READ iconColor NOTIFY changed)
  Q_PROPERTY(QColor shimmerLow READ shimmerLow NOTIFY changed)
  Q_PROPERTY(QColor shimmerHigh READ shimmerHigh NOTIFY changed)
  Q_PROPERTY(QColor barrier READ barrier CONSTANT)

 public:
  explicit ControlsLook(const Design& design, QObject* parent = nullptr);

  // The label of primary and secondary buttons.
  QFont buttonFont() const;
  // The outline and text of a secondary button unless it is given others.
  QColor secondaryBorder() const;
  // Dividers unless given another colour.
  QColor divider() const;

  // An underlined field: what is typed and its hint.
  QFont fieldFont() const;
  QColor fieldText() const;
  QColor fieldHint() const;
  // The underline at rest, with the keyboard focus, and with an error (also the error label).
  QColor fieldUnderline() const;
  QColor fieldFocus() const;
  QColor fieldError() const;
  // The label above a field.
  QColor fieldLabel() const;
  QFont fieldLabelFont() const;

  // The four turning dots of the built-in progress indicator.
  QColor progressDot() const;
  bool roundProgressDots() const;

  // A button's corners: the brand's radius, else the preset's.
  double buttonRadius() const;
  // A primary button's fill and label, enabled and disabled, and the veil over a disabled one.
  QColor primaryBackground() const;
  QColor primaryBackgroundDisabled() const;
  QColor primaryText() const;
  QColor primaryTextDisabled() const;
  QColor primaryDisabledCover() const;
  // The progress overlay's veil.
  QColor preloaderTone() const;
  // The brand's progress picture as a URL; empty for the built-in four-dot animation.
  QString preloaderImage() const;
  // The brand names a vector or bitmap progress picture that is not in the assets: show nothing.
  bool preloaderHidden() const;
  // An icon unless given another colour.
  QColor iconColor() const;
  // A loading placeholder's shimmer, at rest and at its brightest.
  QColor shimmerLow() const;
  QColor shimmerHigh() const;
  // The dimmed screen behind a dialog.
  QColor barrier() const { return QColor(0, 0, 0, 128); }

  // The text in capitals when the design asks for them.
  Q_INVOKABLE QString caps(const QString& text) const;

 signals:
  void changed();

 private:
  const Design& d_;
};
