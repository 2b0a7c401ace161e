#pragma once

#include "views/common/WindowGate.h"
#include "views/looks/PromoLook.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The promotion title laid out for drawing: the name's runs at the largest whole font size
// (from half the base size to the base size) that keeps to the line limit and the box,
// as positioned pieces of text, and a rounded highlight box behind every colour run on
// each of its lines. The view draws exactly these; nothing is measured twice. The colours of
// the codes, the boxes and the texts over them are the promotion look's (Looks.promo).
class PromoNameLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(PromoLook* look READ look WRITE setLook NOTIFY inputChanged REQUIRED)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputChanged)
  Q_PROPERTY(int maxLines MEMBER maxLines_ WRITE setMaxLines NOTIFY inputChanged)
  Q_PROPERTY(double availableWidth MEMBER width_ WRITE setAvailableWidth NOTIFY inputChanged)
  Q_PROPERTY(double availableHeight MEMBER height_ WRITE setAvailableHeight NOTIFY inputChanged)
  Q_PROPERTY(QFont baseFont MEMBER baseFont_ WRITE setBaseFont NOTIFY inputChanged)
  Q_PROPERTY(double baseLineHeight MEMBER baseLineHeight_ WRITE setBaseLineHeight NOTIFY inputChanged)
  Q_PROPERTY(QColor baseColor MEMBER baseColor_ WRITE setBaseColor NOTIFY inputChanged)
  Q_PROPERTY(bool upperCase MEMBER upperCase_ WRITE setUpperCase NOTIFY inputChanged)
  Q_PROPERTY(bool centered MEMBER centered_ WRITE setCentered NOTIFY inputChanged)
  // The modern design takes 2 off the base size for a name longer than 8 characters.
  Q_PROPERTY(bool shrinkLongName MEMBER shrinkLongName_ WRITE setShrinkLongName NOTIFY inputChanged)
  Q_PROPERTY(int pixelSize READ pixelSize NOTIFY laidOut)
  Q_PROPERTY(QFont font READ font NOTIFY laidOut)
  // {x, y, text, color} for every piece of one colour on one line.
  Q_PROPERTY(QVariantList pieces READ pieces NOTIFY laidOut)
  // {x, y, w, h, color} behind the colour runs.
  Q_PROPERTY(QVariantList boxes READ boxes NOTIFY laidOut)
  Q_PROPERTY(QString plainText READ plainText NOTIFY laidOut)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY laidOut)

 public:
  static constexpr double boxRadius = 4;

  explicit PromoNameLayout(QObject* parent = nullptr);

  PromoLook* look() const { return look_; }
  // Lays the name out anew with the look, and whenever the look changes.
  void setLook(PromoLook* look);
  const QString& name() const { return name_; }
  void setName(const QString& name);
  void setMaxLines(int lines);
  void setAvailableWidth(double width);
  void setAvailableHeight(double height);
  void setBaseFont(const QFont& font);
  void setBaseLineHeight(double height);
  void setBaseColor(const QColor& color);
  void setUpperCase(bool upperCase);
  void setCentered(bool centered);
  void setShrinkLongName(bool shrink);

  int pixelSize() const { return pixelSize_; }
  QFont font() const;
  const QVariantList& pieces() const { return pieces_; }
  const QVariantList& boxes() const { return boxes_; }
  const QString& plainText() const { return plainText_; }
  double contentHeight() const { return contentHeight_; }

  // Lays the name out now (the view's changes are gathered and laid out once).
  Q_INVOKABLE void relayout();

 signals:
  void inputChanged();
  void laidOut();

 private:
  template <class T>
  void set(T& field, const T& value);
  void schedule();
  void relayoutLater();
  // True when the preset's name font is one of the two with a tall line box and is the
  // font actually drawn (not a fallback for a missing one).
  bool drawnFontHasTallBox(const QFont& font) const;

  PromoLook* look_ = nullptr;
  QMetaObject::Connection lookConnection_;
  QString name_;
  int maxLines_ = 0;
  double width_ = 0;
  double height_ = 0;
  QFont baseFont_;
  double baseLineHeight_ = 0;
  QColor baseColor_ = Qt::white;
  bool upperCase_ = false;
  bool centered_ = false;
  bool shrinkLongName_ = false;
  bool scheduled_ = false;
  // Never laid out in a delegate its view has released.
  WindowGate gate_;

  int pixelSize_ = 0;
  QVariantList pieces_;
  QVariantList boxes_;
  QString plainText_;
  double contentHeight_ = 0;
};
