#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>
#include <optional>

// One line of the log viewer: a title, a plain log line or a request log line with its
// url, code, headers and data read out of the text.
class LogItem {
 public:
  enum class Kind { Title, Text, Request };
  enum class Tone { White, Yellow, Red, Blue };

  Kind kind = Kind::Text;
  QString raw;          // the line as written (saved, copied, shared)
  QString time;         // HH:MM:SS, empty when the line has no time
  QString text;         // what the viewer shows (the message without time and label)
  bool previousRun = false;
  QChar level;          // the label's letter ("E", "W", "I", ...)
  bool expanded = false;

  // Request lines only.
  QString url;
  QString code;
  QString headers;
  QString data;
  std::optional<Json> headersJson;
  std::optional<Json> dataJson;

  static LogItem title(const QString& text);
  // Parses one printed log line. Never throws: what cannot be read stays empty and the
  // failure is logged.
  static LogItem parse(const QString& raw, bool previousRun = false);

  // Red for errors (and for lines too short to be a log line), yellow for warnings.
  Tone tone() const;
  // A request answered with a code from 400 to 599.
  bool isRequestError() const;

  // The level letter of a printed line: the "[X]" label, "E" for a line of at most 28
  // characters without one, else "I".
  static QChar levelOf(const QString& raw, const QString& label);
  // JSON, or the {key: value, ...} text form turned into JSON; none when neither decodes.
  static std::optional<Json> decodeLoose(const QString& text);

 private:
  void readRequest();
};
