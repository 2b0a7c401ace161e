#include "tests/common/QmlWarnings.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

namespace {

// A picture from outside that does not load (no such host, a broken file) is the outside's
// fault, which the views show as a placeholder and the app counts; every other warning is
// the views' own.
bool isOutsidePictureFailure(const QString& warning) {
  return warning.contains(QLatin1String("QML Image: ")) || warning.contains(QLatin1String("QML AnimatedImage: "));
}

}  // namespace

void failOnQmlWarnings(QQmlEngine& engine) {
  QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError>& warnings) {
    for (const QQmlError& warning : warnings)
      if (!isOutsidePictureFailure(warning.toString()))
        QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + warning.toString()), __FILE__, __LINE__);
  });
}

QString qmlWarningsIn(const QString& errorOutput) {
  static const QRegularExpression qmlLine(QStringLiteral(R"(\.qml(:\d+(:\d+)?)?: )"));
  QStringList found;
  for (const QString& line : errorOutput.split(u'\n'))
    if (qmlLine.match(line).hasMatch() && !isOutsidePictureFailure(line)) found << line;
  return found.join(u'\n');
}
