#pragma once

#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QtTest>

// The design of one preset in one colour theme, on a fresh registry, with its colours and
// styles by name, for the looks' tables.
class LookSession {
 public:
  LookSession(const QString& preset, const QString& theme) {
    registerBranding();
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(R"({"general_config": {"config": {"preset": "basic"}}})"));
    di<ServiceZelborDesign>().setDesignConfigType(preset);
    di<ServiceZelborDesign>().setDesignConfigColor(theme);
    design.refresh();
  }

  QColor color(const QString& name) const { return design.property(qPrintable(name)).value<QColor>(); }
  QFont style(const QString& name) const { return design.style(name); }
  // Records a failure unless the look's colour is the design's colour of that name.
  void expect(const char* what, const QColor& shown, const QString& name) const {
    const QColor wanted = color(name);
    QVERIFY2(shown == wanted, qPrintable(QStringLiteral("%1: %2, wanted %3 (%4)")
                                             .arg(what, shown.name(QColor::HexArgb), name, wanted.name(QColor::HexArgb))));
  }

  TestHome home;
  Design design;
};
