#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

// The log file and the number of rows the output believes it holds.
class FileSource {
 public:
  explicit FileSource(QString path) : path_(std::move(path)) {}

  bool isExist() const;
  QStringList readLines() const;
  void updateRowsCount();
  bool addLine(const QString& text);
  bool setLines(const QStringList& lines);

  int rowsCount() const { return rowsCount_; }
  // Why the last write failed.
  const QString& lastError() const { return lastError_; }
  const QString& path() const { return path_; }

  // Splits at "\n", "\r\n" or "\r"; a final line break does not start an empty row.
  static QStringList splitLines(const QString& text);

 private:
  bool write(QIODevice::OpenMode mode, const QByteArray& bytes);

  QString path_;
  QString lastError_;
  int rowsCount_ = 0;
};
