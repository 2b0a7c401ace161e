#pragma once

#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"

#include "branding/design/Design.h"

#include <QColor>
#include <QMetaProperty>
#include <QString>
#include <memory>

// The design of one preset and colour theme, as a look reads it. Expected values are named
// the way the views named them: a Design property ("colorBasicF8F8F8"), "light/dark" for a
// pair chosen by the theme, or "transparent".
class DesignOfPreset {
 public:
  DesignOfPreset(const QString& preset, const QString& theme, const QString& extra = QString()) {
    registerBranding();
    const QString general = QStringLiteral(R"({"preset": "%1", "color_theme": "%2"%3})").arg(preset, theme, extra);
    di<ServiceZelborBuildConfig>().setBuildConfig(
        BuildConfig::fromText(QStringLiteral(R"({"general_config": {"config": %1}})").arg(general).toUtf8()));
    design = std::make_unique<Design>();
    design->refresh();
    dark_ = theme == u"dark";
  }

  QVariant designValue(const QString& expected) const {
    if (expected == u"transparent") return QColor(Qt::transparent);
    const QStringList themed = expected.split(u'/');
    const QString name = themed.size() == 2 ? themed[dark_ ? 1 : 0] : expected;
    return design->property(name.toLatin1().constData());
  }

  TestHome home;
  std::unique_ptr<Design> design;

 private:
  bool dark_ = false;
};
