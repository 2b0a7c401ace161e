#pragma once

#include "branding/design/DesignKeys.h"

#include <QObject>

// The line height in pixels of every text style of the effective design, by the style's name
// (Design.lineHeights.styleSmall12), or 0 when the style keeps its font's own line height.
class DesignLineHeights : public QObject {
  Q_OBJECT

#define GD_LINE_HEIGHT_PROPERTY(name) Q_PROPERTY(double name READ name NOTIFY changed)
  GD_DESIGN_STYLE_KEYS(GD_LINE_HEIGHT_PROPERTY)
#undef GD_LINE_HEIGHT_PROPERTY

 public:
  explicit DesignLineHeights(QObject* parent = nullptr) : QObject(parent) {}

#define GD_LINE_HEIGHT_GETTER(name) \
  double name() const { return name##_; }
  GD_DESIGN_STYLE_KEYS(GD_LINE_HEIGHT_GETTER)
#undef GD_LINE_HEIGHT_GETTER

  // The line height of a style by its name (0 for an unknown name).
  double of(const QString& style) const;
  void set(const QString& style, double pixels);

 signals:
  void changed();

 private:
#define GD_LINE_HEIGHT_MEMBER(name) double name##_ = 0;
  GD_DESIGN_STYLE_KEYS(GD_LINE_HEIGHT_MEMBER)
#undef GD_LINE_HEIGHT_MEMBER
};
