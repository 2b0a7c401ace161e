/*
 * Runs the command-line renderer as a child process and turns the files it writes into values a
 * test can query. runSequence puts the contexts into a temporary directory, has the picture and
 * the item list written there, and loads both before the directory is deleted on return. The
 * lookups work on the loaded data alone.
 */
#include "tests/common/CliRender.h"

#include "tests/common/QmlWarnings.h"
#include "tests/common/TestSupport.h"

#include <QColor>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

CliRender CliRender::run(const QByteArray& context, const QStringList& arguments) {
  // An empty context becomes an empty list and not one empty file, so no --context option is
  // passed.
  return runSequence(context.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{context}, arguments);
}

CliRender CliRender::runSequence(const QList<QByteArray>& contexts, const QStringList& arguments) {
  QTemporaryDir dir;
  QStringList all{"render"};
  for (qsizetype i = 0; i < contexts.size(); ++i) {
    QFile file(dir.filePath(QStringLiteral("context-%1.json").arg(i)));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the context file");
    file.write(contexts[i]);
    all << "--context" << file.fileName();
  }
  const QString png = dir.filePath(QStringLiteral("shot.png"));
  const QString items = dir.filePath(QStringLiteral("items.json"));
  all << arguments << "--out" << png << "--items" << items;
  QProcess process;
  process.start(binaryPath(QStringLiteral("tools/cli/guest-display-cli")), all);
  // qFatal ends the whole test program, since without a finished render there is nothing to check.
  if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) qFatal("guest-display-cli render did not finish");
  CliRender result;
  // A crashed process has no meaningful exit code, so it is reported as -1.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.err = process.readAllStandardError();
  const QString warnings = qmlWarningsIn(QString::fromUtf8(result.err));
  // qFail records the failure but does not leave this function, so the caller still gets a result.
  if (!warnings.isEmpty()) QTest::qFail(qPrintable("the render printed QML warnings:\n" + warnings), __FILE__, __LINE__);
  // If no picture was written the image stays null, and pixel then answers with an invalid colour.
  result.image = QImage(png);
  QFile file(items);
  if (file.open(QIODevice::ReadOnly)) result.items = QJsonDocument::fromJson(file.readAll()).array();
  return result;
}

QList<QJsonObject> CliRender::inside(const QString& widget) const {
  // A widget's own entry carries the same name as the items inside it, so the kind has to tell
  // them apart.
  QList<QJsonObject> found;
  for (const QJsonValue& item : items)
    if (item["kind"].toString() != u"widget" && item["name"].toString() == widget) found << item.toObject();
  return found;
}

QJsonObject CliRender::widget(const QString& name) const {
  for (const QJsonValue& item : items)
    if (item["kind"].toString() == u"widget" && item["name"].toString() == name) return item.toObject();
  return {};
}

QJsonObject CliRender::text(const QString& widget, const QString& text) const {
  for (const QJsonObject& item : inside(widget))
    if (item["kind"].toString() == u"text" && item["text"].toString() == text) return item;
  return {};
}

QColor CliRender::pixel(int x, int y) const {
  return image.valid(x, y) ? image.pixelColor(x, y) : QColor();
}

QStringList CliRender::texts() const {
  QStringList found;
  for (const QJsonValue& item : items)
    if (item["kind"].toString() == u"text") found << item["text"].toString();
  return found;
}
