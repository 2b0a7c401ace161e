/*
 * Gives a test its own registry and home folder and takes both away afterwards, and supplies the
 * helpers for searching the log, finding files and adding data rows. The constructor sets the
 * environment before the support stage starts, and the destructor empties the registry before the
 * folder goes.
 */
#include "tests/common/TestSupport.h"

#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "support/app/AppSupport.h"
#include "support/app/Registry.h"
#include "support/libs/sentry/SentryClient.h"
#include "support/tools/ToolsStorage.h"
#include "branding/config/SettingsKeys.h"

#include <QDir>
#include <QtTest>

bool CapturedLog::contains(const QString& text) const {
  return count(text) > 0;
}

int CapturedLog::count(const QString& text) const {
  int n = 0;
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  for (const QString& line : lines) n += line.contains(text) ? 1 : 0;
  return n;
}

TestHome::TestHome() : log(std::make_shared<CapturedLog>()) {
  previousHome_ = qgetenv("GUEST_DISPLAY_HOME");
  qputenv("GUEST_DISPLAY_HOME", dir_.path().toUtf8());
  Registry::instance().reset();
  AppSupport::setupSupportDI(SettingsKeys::credentialNames(), {log});
  // Failures go where the display sends them: to its error client, which no test starts, so
  // they wait for it (SentryClient::waitingForStart).
  Registry::instance().registerLazySingleton<ServiceDiagnostics>(
      [] { return std::make_shared<ServiceDiagnostics>(di<SentryClient>()); });
  AppSupport::init();
}

TestHome::~TestHome() {
  // The temporary folder is a member, removed only after this body ends, so services released here
  // still have their home.
  Registry::instance().reset();
  if (previousHome_.isEmpty()) qunsetenv("GUEST_DISPLAY_HOME");
  else qputenv("GUEST_DISPLAY_HOME", previousHome_);
}

QString binaryPath(const QString& relative) {
  return QDir(qEnvironmentVariable("GD_BINARY_DIR")).filePath(relative);
}

QString sourcePath(const QString& relative) {
  return QDir(qEnvironmentVariable("GD_SOURCE_DIR")).filePath(relative);
}

// Call it from a test's _data function; it yields six rows, from "basic light" to "modern dark".
void addEveryLookRow() {
  QTest::addColumn<QString>("preset");
  QTest::addColumn<QString>("theme");
  for (const char* preset : {"basic", "classic", "modern"})
    for (const char* theme : {"light", "dark"})
      QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(preset, theme))) << QString(preset) << QString(theme);
}
