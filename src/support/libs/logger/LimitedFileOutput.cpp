#include "support/libs/logger/LimitedFileOutput.h"

#include "support/utils/AppPaths.h"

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
  creationTried_ = true;
  try {
    const QString dir = documentsDir_();
    if (dir.isEmpty() || !QDir().mkpath(dir)) throw std::runtime_error("documents folder unavailable: " + dir.toStdString());
    auto source = std::make_unique<FileSource>(dir + QStringLiteral("/app_logs.txt"));
    source->updateRowsCount();
    fileSource_ = std::move(source);
  } catch (const std::exception& e) {
    // Not through the logger: that would come straight back here.
    std::printf("Error while wait for file %s \n", e.what());
    std::fflush(stdout);
  }
}

void LimitedFileOutput::output(const OutputEvent& event) {
  waitForFileIfNeed();
  if (!fileSource_) return;
  fileSource_->addLine(event.text().left(limits_.maxEntryLength));
  trimIfNeeded();
}

void LimitedFileOutput::trimIfNeeded() {
  if (fileSource_->rowsCount() <= limits_.maxRows) return;
  const QStringList rows = fileSource_->readLines();
  // An unreadable file must not be replaced by an empty one.
  if (rows.isEmpty()) return;
  const int keep = static_cast<int>(std::lround(limits_.maxRows * (1.0 - limits_.trimFraction)));
  fileSource_->setLines(rows.mid(std::max<qsizetype>(0, rows.size() - keep)));
}
