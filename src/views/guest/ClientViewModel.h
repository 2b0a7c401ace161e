#pragma once

#include "views/guest/GuestPanelViewModel.h"

#include <QFont>
#include <QtQml/qqmlregistration.h>

// The identified guest's panel: greeting, name, the points column when the terminal earns
// points, and the bottom text (the greeting message, or the recommendations title when
// there are recommendations and no promotions). Hidden without a client.
class ClientViewModel : public GuestPanelViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY rebuilt)
  Q_PROPERTY(QString greeting READ greeting NOTIFY rebuilt)
  Q_PROPERTY(QString name READ name NOTIFY rebuilt)
  Q_PROPERTY(bool showPoints READ showPoints NOTIFY rebuilt)
  Q_PROPERTY(QString pointsTitle READ pointsTitle NOTIFY rebuilt)
  Q_PROPERTY(QString pointsText READ pointsText NOTIFY rebuilt)
  Q_PROPERTY(QString bottomText READ bottomText NOTIFY rebuilt)
  Q_PROPERTY(bool tall READ tall NOTIFY rebuilt)
  // The name's style and the width it has; nameFont is the style at the largest size, down to
  // half of it, at which the name keeps to one line (the view cuts it only below that).
  Q_PROPERTY(QFont nameStyle READ nameStyle WRITE setNameStyle NOTIFY nameInputChanged)
  Q_PROPERTY(double nameWidth READ nameWidth WRITE setNameWidth NOTIFY nameInputChanged)
  Q_PROPERTY(QFont nameFont READ nameFont NOTIFY nameFontChanged)

 public:
  explicit ClientViewModel(QObject* parent = nullptr);

  bool shown() const { return shown_; }
  const QString& greeting() const { return greeting_; }
  const QString& name() const { return name_; }
  bool showPoints() const { return showPoints_; }
  const QString& pointsTitle() const { return pointsTitle_; }
  const QString& pointsText() const { return pointsText_; }
  const QString& bottomText() const { return bottomText_; }
  // 208 h instead of 100 h: there is a bottom text to show.
  bool tall() const { return tall_; }
  const QFont& nameStyle() const { return nameStyle_; }
  void setNameStyle(const QFont& style);
  double nameWidth() const { return nameWidth_; }
  void setNameWidth(double width);
  const QFont& nameFont() const { return nameFont_; }

 signals:
  void nameInputChanged();
  void nameFontChanged();

 protected:
  void read() override;

 private:
  void fitName();

 private:
  bool shown_ = false;
  QString greeting_;
  QString name_;
  bool showPoints_ = false;
  QString pointsTitle_;
  QString pointsText_;
  QString bottomText_;
  bool tall_ = false;
  QFont nameStyle_;
  double nameWidth_ = 0;
  QFont nameFont_;
};
