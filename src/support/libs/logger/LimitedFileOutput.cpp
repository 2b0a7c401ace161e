/*
 * Appends log events to a text file and shortens it when it has too many rows. output first lets
 * waitForFileIfNeed prepare folder and file, then adds the line and calls trimIfNeeded. Without a
 * usable file it returns early, and two flags keep the setup and the failure message from
 * repeating.
 */
#include "support/libs/logger/LimitedFileOutput.h"

#include "support/libs/logger/Log.h"
#include "support/libs/logger/Logger.h"
#include "support/utils/AppPaths.h"
#include "support/utils/PrivatePaths.h"

#include <QDir>
#include <cmath>
#include <cstdio>
#include <exception>

LimitedFileOutput::LimitedFileOutput(FileLimits limits, DirectoryProvider documentsDir)
    : limits_(limits), documentsDir_(std::move(documentsDir)) {
  if (!documentsDir_) documentsDir_ = [] { return AppPaths::documentsDir(); };
}

void LimitedFileOutput::waitForFileIfNeed() {
  if (fileSource_ || creationTried_) return;
  // Set before the work because reportFailure logs through the logger, and that event can come
  // back here; the nested call then returns at once.
  creationTried_ = true;
  const QString dir = documentsDir_();
  const QString path = dir + QStringLiteral("/app_logs.txt");
  QString reason;
  if (!PrivatePaths::ensureDir(dir, &reason, true)) {
    reportFailure(QStringLiteral("documents folder [%1] unusable: %2").arg(dir, reason));
    return;
  }
  if (!PrivatePaths::ensureFile(path, &reason)) {
    reportFailure(QStringLiteral("log file [%1] unusable: %2").arg(path, reason));
    return;
  }
  auto source = std::make_unique<FileSource>(path);
  // Rows left from earlier runs count towards maxRows.
  source->updateRowsCount();
  fileSource_ = std::move(source);
}

void LimitedFileOutput::reportFailure(const QString& text) {
  if (failureReported_) return;
  failureReported_ = true;
  const QString line = QStringLiteral("File logging stopped: ") + text;
  std::fprintf(stderr, "%s\n", qPrintable(line));
  std::fflush(stderr);
  // The logger hands this event back here; the flag above keeps that from repeating.
  if (Logger* logger = currentLogger()) logger->e(line);
}

void LimitedFileOutput::output(const OutputEvent& event) {
  waitForFileIfNeed();
  if (!fileSource_) return;
  // A failed write keeps fileSource_, so the next event tries again.
  if (!fileSource_->addLine(event.text().left(limits_.maxEntryLength))) {
    // A full disk or a file taken away: said once, the display goes on without the file.
    if (!failureReported_) reportFailure(QStringLiteral("log file [%1] cannot be written: %2").arg(fileSource_->path(), fileSource_->lastError()));
    return;
  }
  trimIfNeeded();
}

void LimitedFileOutput::trimIfNeeded() {
  if (fileSource_->rowsCount() <= limits_.maxRows) return;
  const QStringList rows = fileSource_->readLines();
  // An unreadable file must not be replaced by an empty one.
  if (rows.isEmpty()) return;
  // With the defaults, 500 * 0.8 keeps 400 rows: a file of 501 rows loses its first 101. max
  // covers a file with fewer rows than that.
  const int keep = static_cast<int>(std::lround(limits_.maxRows * (1.0 - limits_.trimFraction)));
  fileSource_->setLines(rows.mid(std::max<qsizetype>(0, rows.size() - keep)));
}
