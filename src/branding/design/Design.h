#pragma once

#include "support/tools/ToolsEventBus.h"

#include <QColor>
#include <QFont>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QtQml/qqmlregistration.h>
#include <QVariant>

// The effective design for QML, registered as the singleton "Design": one property per
// preset getter name (Design.colorGeneralFF1E1E, Design.styleSmall12 as a QFont,
// Design.lineHeights.styleSmall12 in pixels) plus the preset switch values (preset,
// isBasic, isClassic, isModern, isDark, colorTheme, dividerSize, isDefaultUpperCase,
// productImageShape). Names only the other presets have keep those presets' built-in values,
// so no binding reads an undefined value while a switch is under way; views pick through
// configSwitch (Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155,
// Design.colorGeneralFF6060)). Refreshes on EventDesignUpdate and when the font scale
// changes, then emits designChanged().
class Design : public QQmlPropertyMap {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int revision READ revision NOTIFY designChanged)

 public:
  // QML makes it through create(), with its engine; C++ callers pass none and get no
  // configSwitch. No default constructor: Qt 6.4 would prefer it to create().
  explicit Design(QJSEngine* scripts, QObject* parent = nullptr);
  static Design* create(QQmlEngine* engine, QJSEngine* scripts);

  int revision() const { return revision_; }
  // Re-reads the effective design.
  Q_INVOKABLE void refresh();
  // A value of the effective design configuration by its JSON key (undefined when not set).
  Q_INVOKABLE QVariant config(const QString& key) const;
  // The text of a translation key as the display shows it.
  Q_INVOKABLE QString text(const QString& key) const;
  Q_INVOKABLE QString pluralBonus(int count) const;
  // A copy of a text style's font with other "wght" and "wdth" axes (weight 1..1000,
  // width in percent); a value of 0 or less keeps the style's own.
  Q_INVOKABLE QFont withAxes(const QFont& font, double weight, double width) const;
  // The text colour, or the contrasting one when the text would be hard to tell from its
  // background: a contrast ratio below the minimum (3:1 as for large text; the same colour
  // is 1:1).
  Q_INVOKABLE QColor readable(const QColor& text, const QColor& background, const QColor& contrasting,
                              double minimumRatio = 3.0) const;
  // The contrast ratio of two colours as the web accessibility guidelines define it, 1 to 21.
  static double contrastRatio(const QColor& a, const QColor& b);
  Q_INVOKABLE void setFontScale(double scale);

 signals:
  void designChanged();

 private:
  // configSwitch, a script function that gives the basic, classic or modern value for the
  // active preset (basic for any other). A property rather than a method: each preset gets
  // a new function, so every binding over configSwitch picks again, even one whose three
  // values are the same in both presets.
  void insertConfigSwitch(const QString& preset);

  QJSEngine* scripts_ = nullptr;
  QString switchedTo_;
  ScopedSubscription subscription_;
  int revision_ = 0;
};
