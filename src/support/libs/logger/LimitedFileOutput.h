#pragma once

#include "support/libs/logger/FileSource.h"
#include "support/libs/logger/LogOutput.h"

#include <functional>
#include <memory>

struct FileLimits {
  int maxEntryLength = 5000;
  int maxRows = 500;
  double trimFraction = 0.2;
};

// Bounded log file "app_logs.txt" in the documents folder (folder 0700, file 0600). The
// file is created on the first event; a failed creation switches file output off for the
// rest of the run. Either failure, and a failed write, is said once.
class LimitedFileOutput : public LogOutput {
 public:
  using DirectoryProvider = std::function<QString()>;

  explicit LimitedFileOutput(FileLimits limits = {}, DirectoryProvider documentsDir = {});

  void output(const OutputEvent& event) override;

  const FileSource* fileSource() const { return fileSource_.get(); }
  const FileLimits& limits() const { return limits_; }

 private:
  void waitForFileIfNeed();
  void trimIfNeeded();
  // Once per output, on stderr and as an error line of the other outputs.
  void reportFailure(const QString& text);

  FileLimits limits_;
  DirectoryProvider documentsDir_;
  std::unique_ptr<FileSource> fileSource_;
  bool creationTried_ = false;
  bool failureReported_ = false;
};
