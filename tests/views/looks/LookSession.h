#pragma once

#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <QtTest>
#include <span>

// One row of a look's table: a property of the look and the design value each preset names
// for it ("light/dark" where the theme chooses, "transparent").
struct LookChoice {
  const char* property;
  const char* basic;
  const char* classic;
  const char* modern;
};

// The design of one preset in one colour theme, as the build configuration gives it (with
// more of its general settings, if any: `, "key": value`), on a fresh registry, with its
// colours and styles by name, for the looks' tables.
class LookSession {
 public:
  LookSession(const QString& preset, const QString& theme, const QString& extra = QString()) : preset_(preset), dark_(theme == u"dark") {
    registerBranding();
    const QString general = QStringLiteral(R"({"preset": "%1", "color_theme": "%2"%3})").arg(preset, theme, extra);
    di<ServiceZelborBuildConfig>().setBuildConfig(
        BuildConfig::fromText(QStringLiteral(R"({"general_config": {"config": %1}})").arg(general).toUtf8()));
    design.refresh();
  }

  QColor color(const QString& name) const { return design.property(qPrintable(name)).value<QColor>(); }
  QFont style(const QString& name) const { return design.style(name); }
  // Records a failure unless the look's colour is the design's colour of that name.
  void expect(const char* what, const QColor& shown, const QString& name) const {
    const QColor wanted = color(name);
    QVERIFY2(shown == wanted,
             qPrintable(QStringLiteral("%1: %2, wanted %3 (%4)")
                            .arg(what, shown.name(QColor::HexArgb), name, wanted.name(QColor::HexArgb))));
  }
  // A value named the way the views named it: a Design property ("colorBasicF8F8F8"),
  // "light/dark" for a pair chosen by the theme, or "transparent".
  QVariant designValue(const QString& expected) const {
    if (expected == u"transparent") return QColor(Qt::transparent);
    const QStringList themed = expected.split(u'/');
    const QString name = themed.size() == 2 ? themed[dark_ ? 1 : 0] : expected;
    return design.property(name.toLatin1().constData());
  }

  // Records a failure for each property of `look` that is not the value its row names for
  // this session's preset.
  void expectChoices(const QObject& look, std::span<const LookChoice> choices) const {
    for (const LookChoice& choice : choices) {
      const char* named = preset_ == u"classic" ? choice.classic : preset_ == u"modern" ? choice.modern : choice.basic;
      const QString expected = QString::fromLatin1(named);
      QVERIFY2(look.property(choice.property) == designValue(expected),
               qPrintable(QStringLiteral("%1 is not %2").arg(QLatin1String(choice.property), expected)));
    }
  }

  TestHome home;
  Design design;

 private:
  QString preset_;
  bool dark_;
};
