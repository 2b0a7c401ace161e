#pragma once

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
  const QString& path() const { return path_; }

  // Splits at "\n", "\r\n" or "\r"; a final line break does not start an empty row.
  static QStringList splitLines(const QString& text);

 private:
  QString path_;
  int rowsCount_ = 0;
};
