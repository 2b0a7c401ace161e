#pragma once

#include "branding/design/Design.h"
#include "branding/tools/TextItem.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The promotion bar and its cards.
// Read in QML as Looks.promo; every value follows the design's changes.
class PromoLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.promo")
  Q_PROPERTY(QColor surround READ surround NOTIFY changed)
  Q_PROPERTY(double indicatorGap READ indicatorGap NOTIFY changed)
  Q_PROPERTY(double pagePadding READ pagePadding NOTIFY changed)
  Q_PROPERTY(Card card READ card NOTIFY changed)
  Q_PROPERTY(double pictureMargin READ pictureMargin NOTIFY changed)
  Q_PROPERTY(QColor pictureBackground READ pictureBackground NOTIFY changed)
  Q_PROPERTY(QColor toneBase READ toneBase NOTIFY changed)
  Q_PROPERTY(QColor toneGradient READ toneGradient NOTIFY changed)
  Q_PROPERTY(QColor frame READ frame NOTIFY changed)
  Q_PROPERTY(QColor firstTag READ firstTag NOTIFY changed)
  Q_PROPERTY(QColor otherTag READ otherTag NOTIFY changed)
  Q_PROPERTY(QColor firstTagText READ firstTagText NOTIFY changed)
  Q_PROPERTY(QColor otherTagText READ otherTagText NOTIFY changed)
  Q_PROPERTY(QColor firstTagBacking READ firstTagBacking NOTIFY changed)
  Q_PROPERTY(QColor titleVeil READ titleVeil NOTIFY changed)
  Q_PROPERTY(QColor otherTagBacking READ otherTagBacking NOTIFY changed)
  Q_PROPERTY(QFont tagFont READ tagFont NOTIFY changed)
  Q_PROPERTY(QFont nameFont READ nameFont NOTIFY changed)
  Q_PROPERTY(double nameLineHeight READ nameLineHeight NOTIFY changed)
  Q_PROPERTY(QColor nameText READ nameText NOTIFY changed)
  Q_PROPERTY(bool nameCentred READ nameCentred NOTIFY changed)
  Q_PROPERTY(bool nameShrinksWhenLong READ nameShrinksWhenLong NOTIFY changed)
  Q_PROPERTY(QColor nameCode READ nameCode NOTIFY changed)
  Q_PROPERTY(QString nameTallLineBoxFamily READ nameTallLineBoxFamily NOTIFY changed)

 public:
  // The preset's own card: its layers, frame and tag row.
  enum class Card { Basic, Classic, Modern };
  Q_ENUM(Card)

  explicit PromoLook(const Design& design, QObject* parent = nullptr);

  // Around the bar, for its rounded corners.
  QColor surround() const;
  // Between the slide indicator and the bar's bottom, in design heights.
  double indicatorGap() const;
  // Around each page's content, in design units.
  double pagePadding() const;
  Card card() const;
  // Around the picture layer, in pixels.
  double pictureMargin() const;
  QColor pictureBackground() const;
  // The classic tone over the picture: the flat veil and the colour of the gradient.
  QColor toneBase() const;
  QColor toneGradient() const;
  // The frame lines (classic) or marks (modern).
  QColor frame() const;
  // A tag's box (its fill, or its border in the modern card): the first tag stands out.
  QColor firstTag() const;
  QColor otherTag() const;
  QColor firstTagText() const;
  QColor otherTagText() const;
  // Behind a modern tag's text, which has only a border of its own over the picture: the
  // plain colour that sets the text off most, nearly opaque, so the tag reads on any
  // picture. Transparent in the presets whose tags are filled.
  QColor firstTagBacking() const;
  // Behind the basic card's light title: a dark veil over the top of the picture.
  QColor titleVeil() const;
  QColor otherTagBacking() const;
  QFont tagFont() const;
  // The promotion title's base style before fitting.
  QFont nameFont() const;
  double nameLineHeight() const;
  QColor nameText() const;
  bool nameCentred() const;
  bool nameShrinksWhenLong() const;
  // A promo code in the title: the preset's accent colour.
  QColor nameCode() const;
  // The box behind a colour run of the title ("@GENERAL@20%@GENERAL@"): the preset's colour
  // of that tag; transparent where the preset has none and for every other run.
  QColor nameHighlight(TextItemType type) const;
  // A run's text over its box reads as the title does elsewhere: 3:1 from 24 pixels, else
  // 4.5:1. Where the box is too close to it, the palette's light or dark text, whichever
  // stands out more, is drawn.
  QColor nameTextOnHighlight(const QColor& text, const QColor& box, int pixelSize) const;
  // The family the preset names for its titles when it is one of the two with a tall line
  // box of their own (the title's boxes then hug the glyphs differently); empty otherwise.
  QString nameTallLineBoxFamily() const;

 signals:
  void changed();

 private:
  QColor tagBacking(const QColor& text) const;
  QColor onTagFill(const QColor& text, const QColor& fill) const;
  // The brand's colour for tag texts, when it names one.
  QColor brandTagText(const QColor& designed) const;

  const Design& d_;
};
