/*
 * Reads, appends to and rewrites one UTF-8 text file and keeps a row count beside it. addLine and
 * setLines adjust the count without reading the file, so updateRowsCount has to run first when the
 * file may already hold rows. Both go through write, which opens the file anew each time.
 */
#include "support/libs/logger/FileSource.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

bool FileSource::isExist() const {
  return QFileInfo::exists(path_);
}

QStringList FileSource::splitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    if (c != u'\n' && c != u'\r') continue;
    lines.append(text.mid(start, i - start));
    // Takes "\r\n" as one break; otherwise "a\r\nb" would give an empty row between "a" and "b".
    if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < size) lines.append(text.mid(start));
  return lines;
}

// A missing or unreadable file gives an empty list, just as an empty file does.
QStringList FileSource::readLines() const {
  if (!isExist()) return {};
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) {
    std::printf("Error while reading file: %s\n", qPrintable(file.errorString()));
    return {};
  }
  // fromUtf8 replaces malformed sequences instead of failing.
  return splitLines(QString::fromUtf8(file.readAll()));
}

void FileSource::updateRowsCount() {
  if (isExist()) rowsCount_ = static_cast<int>(readLines().size());
}

bool FileSource::write(QIODevice::OpenMode mode, const QByteArray& bytes) {
  QFile file(path_);
  // Created owner-only: the log names the terminal and its pairing.
  if (!file.open(QIODevice::WriteOnly | mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    lastError_ = file.errorString();
    return false;
  }
  // flush belongs to the check because write may only fill a buffer, and a full disk would go
  // unnoticed.
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  if (!written) lastError_ = file.errorString();
  return written;
}

bool FileSource::addLine(const QString& text) {
  ++rowsCount_;
  return write(QIODevice::Append, text.toUtf8() + '\n');
}

bool FileSource::setLines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + '\n';
  rowsCount_ = static_cast<int>(lines.size());
  return write(QIODevice::Truncate, bytes);
}
