#pragma once

#include "support/libs/logger/LogOutput.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Collects every printed log line, for assertions on the log.
class CapturedLog : public LogOutput {
 public:
  void output(const OutputEvent& event) override { lines.append(event.text()); }
  bool contains(const QString& text) const;
  int count(const QString& text) const;
  QString joined() const { return lines.join(u'\n'); }

  QStringList lines;
};

// A fresh registry with the support stage and the error reports, an empty GUEST_DISPLAY_HOME
// and a captured log, for one test. Restores the environment when it goes away.
class TestHome {
 public:
  TestHome();
  ~TestHome();

  QString path() const { return dir_.path(); }
  std::shared_ptr<CapturedLog> log;

 private:
  QTemporaryDir dir_;
  QByteArray previousHome_;
};

// Adds the data columns "preset" and "theme" and one row for each of the three presets in
// each colour theme.
void addEveryLookRow();

// Path of a built program (GD_BINARY_DIR set by ctest) or a source file (GD_SOURCE_DIR).
QString binaryPath(const QString& relative);
QString sourcePath(const QString& relative);

// False in a build with AddressSanitizer: its quarantine keeps freed memory resident, so a
// figure of resident memory says nothing there.
constexpr bool residentMemoryIsMeasurable() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}
