#pragma once

#include <QString>

#include <algorithm>

// What makes a log entry safe to store: one line, bounded length.
class LogText {
 public:
  // Longest message and attached error kept in an entry, in characters.
  static constexpr qsizetype maxMessageLength = 5000;
  static constexpr qsizetype maxErrorLength = 2000;

  // Control characters as visible escapes ("\n", "\r", "\t", "\0", "\x1b", "\u2028"), so
  // text from outside can never start a line of its own nor drive a terminal.
  static QString escaped(const QString& text);
  // The first maxLength characters and "... (N chars)" when the text is longer.
  static QString bounded(const QString& text, qsizetype maxLength);
  // Escaped and bounded: at most maxLength characters of escaped text, then the note.
  static QString forEntry(const QString& text, qsizetype maxLength);
};
