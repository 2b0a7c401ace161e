#pragma once

#include "views/guest/GuestPanelViewModel.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The anonymous guest's panel: the greeting, the loyalty text with its numbers standing
// out, and the code to join. Hidden when both texts are empty.
class AnonymViewModel : public GuestPanelViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY rebuilt)
  Q_PROPERTY(QString greetingText READ greetingText NOTIFY rebuilt)
  Q_PROPERTY(QString loyaltyText READ loyaltyText NOTIFY rebuilt)
  Q_PROPERTY(QVariantList loyaltyRuns READ loyaltyRuns NOTIFY rebuilt)
  Q_PROPERTY(QString qrData READ qrData NOTIFY rebuilt)
  // The loyalty text as styled text, digit runs in the accent colour, the rest in the plain one.
  // A property, so that the view draws it again whenever the context or a colour changes.
  Q_PROPERTY(QString loyaltyMarkup READ loyaltyMarkup NOTIFY loyaltyMarkupChanged)
  Q_PROPERTY(QColor plainColor READ plainColor WRITE setPlainColor NOTIFY loyaltyMarkupChanged)
  Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY loyaltyMarkupChanged)

 public:
  explicit AnonymViewModel(QObject* parent = nullptr);

  bool shown() const { return !greetingText_.isEmpty() || !loyaltyText_.isEmpty(); }
  const QString& greetingText() const { return greetingText_; }
  const QString& loyaltyText() const { return loyaltyText_; }
  // The loyalty text cut into runs: {"text": ..., "accent": true for a run of digits}.
  QVariantList loyaltyRuns() const;
  const QString& qrData() const { return qrData_; }

  const QString& loyaltyMarkup() const { return loyaltyMarkup_; }
  QColor plainColor() const { return plainColor_; }
  void setPlainColor(const QColor& color);
  QColor accentColor() const { return accentColor_; }
  void setAccentColor(const QColor& color);

  struct Run {
    QString text;
    bool accent = false;
  };
  static QList<Run> splitDigitRuns(const QString& text);

 signals:
  void loyaltyMarkupChanged();

 protected:
  void read() override;

 private:
  void updateMarkup();
  QString buildMarkup() const;

  QString greetingText_;
  QString loyaltyText_;
  QString qrData_;
  QString loyaltyMarkup_;
  QColor plainColor_ = Qt::black;
  QColor accentColor_ = Qt::black;
};
