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

 public:
  explicit AnonymViewModel(QObject* parent = nullptr);

  bool shown() const { return !greetingText_.isEmpty() || !loyaltyText_.isEmpty(); }
  const QString& greetingText() const { return greetingText_; }
  const QString& loyaltyText() const { return loyaltyText_; }
  // The loyalty text cut into runs: {"text": ..., "accent": true for a run of digits}.
  QVariantList loyaltyRuns() const;
  const QString& qrData() const { return qrData_; }

  // The loyalty text as styled text (fitted to its room), digit runs in the accent colour, the rest in the plain one.
  Q_INVOKABLE QString loyaltyMarkup(const QColor& plain, const QColor& accent) const;

  struct Run {
    QString text;
    bool accent = false;
  };
  static QList<Run> splitDigitRuns(const QString& text);

 protected:
  void read() override;

 private:
  QString greetingText_;
  QString loyaltyText_;
  QString qrData_;
};
