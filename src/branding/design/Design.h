#pragma once

#include "branding/design/DesignKeys.h"
#include "branding/design/DesignLineHeights.h"
#include "support/tools/ToolsEventBus.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <initializer_list>
#include <optional>

struct DesignConfig;

// The effective design for QML, the singleton "Design": one typed property per colour and
// text style name of the preset tables (Design.colorGeneralFF1E1E, Design.styleSmall12 as a
// QFont, Design.lineHeights.styleSmall12 in pixels) plus the preset switch (preset, isBasic,
// isClassic, isModern, isDark, colorTheme, dividerSize, isDefaultUpperCase,
// productImageShape). Names only the other presets have keep those presets' built-in values,
// so no binding reads an invalid value while a switch is under way. Which of those values a
// widget shows is chosen in C++ by the widget's look (views/looks), not in QML. Refreshes on
// EventDesignUpdate and when the font scale changes, then emits designChanged(). The views
// declare it to QML (views/common/DesignForeign.h).
class Design : public QObject {
  Q_OBJECT

#define GD_DESIGN_COLOR_PROPERTY(name) Q_PROPERTY(QColor name READ name NOTIFY designChanged)
#define GD_DESIGN_STYLE_PROPERTY(name) Q_PROPERTY(QFont name READ name NOTIFY designChanged)
  GD_DESIGN_COLOR_KEYS(GD_DESIGN_COLOR_PROPERTY)
  GD_DESIGN_STYLE_KEYS(GD_DESIGN_STYLE_PROPERTY)
#undef GD_DESIGN_COLOR_PROPERTY
#undef GD_DESIGN_STYLE_PROPERTY
  Q_PROPERTY(DesignLineHeights* lineHeights READ lineHeights CONSTANT)

  Q_PROPERTY(QString preset READ presetName NOTIFY designChanged)
  Q_PROPERTY(bool isBasic READ isBasic NOTIFY designChanged)
  Q_PROPERTY(bool isClassic READ isClassic NOTIFY designChanged)
  Q_PROPERTY(bool isModern READ isModern NOTIFY designChanged)
  Q_PROPERTY(bool isDark READ isDark NOTIFY designChanged)
  Q_PROPERTY(QString colorTheme READ colorTheme NOTIFY designChanged)
  Q_PROPERTY(double dividerSize READ dividerSize NOTIFY designChanged)
  Q_PROPERTY(bool isDefaultUpperCase READ isDefaultUpperCase NOTIFY designChanged)
  Q_PROPERTY(QString productImageShape READ productImageShape NOTIFY designChanged)
  Q_PROPERTY(double fontScale READ fontScale NOTIFY designChanged)
  Q_PROPERTY(int revision READ revision NOTIFY designChanged)

 public:
  enum class Preset { Basic, Classic, Modern };

  explicit Design(QObject* parent = nullptr);

#define GD_DESIGN_COLOR_GETTER(name) \
  QColor name() const { return name##_; }
#define GD_DESIGN_STYLE_GETTER(name) \
  QFont name() const { return name##_; }
  GD_DESIGN_COLOR_KEYS(GD_DESIGN_COLOR_GETTER)
  GD_DESIGN_STYLE_KEYS(GD_DESIGN_STYLE_GETTER)
#undef GD_DESIGN_COLOR_GETTER
#undef GD_DESIGN_STYLE_GETTER
  DesignLineHeights* lineHeights() const { return lineHeights_; }

  Preset preset() const { return preset_; }
  // "basic", "classic" or "modern".
  QString presetName() const;
  bool isBasic() const { return preset_ == Preset::Basic; }
  bool isClassic() const { return preset_ == Preset::Classic; }
  bool isModern() const { return preset_ == Preset::Modern; }
  bool isDark() const { return isDark_; }
  QString colorTheme() const { return colorTheme_; }
  double dividerSize() const { return dividerSize_; }
  bool isDefaultUpperCase() const { return isDefaultUpperCase_; }
  QString productImageShape() const { return productImageShape_; }
  double fontScale() const { return fontScale_; }
  int revision() const { return revision_; }

  // The brand's own choices for the designed controls, over what the preset's look picks:
  // the buttons' corner radius and primary text colour, the progress overlay's tone (each
  // nothing, or an invalid colour, when the brand leaves it to the preset).
  std::optional<double> buttonBorderRadius() const { return buttonBorderRadius_; }
  QColor buttonPrimaryTextColor() const { return buttonPrimaryTextColor_; }
  QColor preloaderTone() const { return preloaderTone_; }
  // The brand's progress picture as a URL of the assets; empty for the built-in animation.
  QString preloaderImage() const { return preloaderImage_; }
  // The brand names a vector or bitmap progress picture that is not in the assets.
  bool preloaderMissing() const { return preloaderMissing_; }

  // The basic, classic or modern value for the active preset: how looks choose.
  template <class T>
  T pick(const T& basic, const T& classic, const T& modern) const {
    return preset_ == Preset::Classic ? classic : preset_ == Preset::Modern ? modern : basic;
  }
  // The light or the dark value for the colour theme.
  template <class T>
  T themed(const T& light, const T& dark) const {
    return isDark_ ? dark : light;
  }

  // A text style of the effective design by its name (the application font for an unknown one).
  QFont style(const QString& name) const;
  // The font family a text style names, as the preset writes it (before the font aliases).
  QString styleFamily(const QString& name) const;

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
  // The one contrast mend of the looks: the text colour, or the contrasting one when the text
  // would be hard to tell from its background, a contrast ratio below the minimum (3:1 as for
  // large text; body text asks 4.5:1; the same colour is 1:1). Which colour contrasts is the
  // look's choice.
  static QColor readable(const QColor& text, const QColor& background, const QColor& contrasting,
                         double minimumRatio = 3.0);
  // The contrast ratio of two colours as the web accessibility guidelines define it, 1 to 21.
  static double contrastRatio(const QColor& a, const QColor& b);
  // Of the colours, the one that stands out most from the background: the first of the best.
  static QColor mostContrasting(std::initializer_list<QColor> colours, const QColor& background);
  Q_INVOKABLE void setFontScale(double scale);

 signals:
  void designChanged();

 private:
  void readBrandControls(const DesignConfig& design);

#define GD_DESIGN_COLOR_MEMBER(name) QColor name##_;
#define GD_DESIGN_STYLE_MEMBER(name) QFont name##_;
  GD_DESIGN_COLOR_KEYS(GD_DESIGN_COLOR_MEMBER)
  GD_DESIGN_STYLE_KEYS(GD_DESIGN_STYLE_MEMBER)
#undef GD_DESIGN_COLOR_MEMBER
#undef GD_DESIGN_STYLE_MEMBER
  DesignLineHeights* lineHeights_ = nullptr;
  QHash<QString, QString> styleFamilies_;
  Preset preset_ = Preset::Basic;
  bool isDark_ = false;
  QString colorTheme_;
  double dividerSize_ = 1.0;
  bool isDefaultUpperCase_ = false;
  QString productImageShape_;
  double fontScale_ = 1.0;
  std::optional<double> buttonBorderRadius_;
  QColor buttonPrimaryTextColor_, preloaderTone_;
  QString preloaderImage_;
  bool preloaderMissing_ = false;
  ScopedSubscription subscription_;
  int revision_ = 0;
};
