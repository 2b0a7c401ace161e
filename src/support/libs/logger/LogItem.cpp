/*
 * Turns one printed log line into the fields the viewer shows. parse splits the line into time,
 * label and message, derives the level, and hands request lines to readRequest, which cuts the
 * message by bracket positions and decodes headers and data. readRequest works on the text field,
 * so that must be filled first. Its exceptions end in parse, which returns the item with whatever
 * was read until then.
 */
#include "support/libs/logger/LogItem.h"

#include "support/libs/logger/Log.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& linePattern() {
  // The dot also matches line breaks, so a message spanning several lines is captured whole.
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}(?:\.\d+)?)(?: \[([A-Z])\])?\s*(.*)$)"),
      QRegularExpression::DotMatchesEverythingOption);
  return pattern;
}

// The index of the "]" that closes the "[" at open, counting nested brackets; -1 when open.
int closingBracket(const QString& text, int open) {
  // For "[a[b]c]" from index 0 the depth runs 1, 2, 1, 0 and the result is 6, not the inner
  // bracket at 4.
  int depth = 0;
  for (int i = open; i < text.size(); ++i) {
    if (text.at(i) == u'[') ++depth;
    else if (text.at(i) == u']' && --depth == 0) return i;
  }
  return -1;
}

// The text inside the brackets that follow the name, none when the name is absent.
std::optional<QString> bracketAfter(const QString& text, const QString& name) {
  const int at = text.indexOf(name + u'[');
  if (at < 0) return std::nullopt;
  const int open = at + static_cast<int>(name.size());
  const int close = closingBracket(text, open);
  // A bracket that never closes yields all the remaining text, so a truncated line still shows
  // what it has.
  return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

// "headers[a] [GET u] code[500] data[x]" -> "[GET u] code[500] headers[a] data[x]"
QString reorderFailureParts(const QString& fromHeaders) {
  QString url, code, headers, data;
  int pos = 0;
  while (pos < fromHeaders.size()) {
    const int open = fromHeaders.indexOf(u'[', pos);
    if (open < 0) break;
    // The name is whatever stands between the previous closing bracket and this opening one; the
    // url part is recognised by having none.
    const QString name = fromHeaders.mid(pos, open - pos).trimmed();
    const int close = closingBracket(fromHeaders, open);
    const QString part = close < 0 ? fromHeaders.mid(open + 1) : fromHeaders.mid(open + 1, close - open - 1);
    if (name == u"code") code = part;
    else if (name == u"headers") headers = part;
    else if (name == u"data") data = part;
    else if (name.isEmpty() && part.contains(QLatin1String("http"))) url = part;
    if (close < 0) break;
    pos = close + 1;
  }
  // The url goes first because readRequest drops one leading bracket group before it looks for the
  // named parts.
  QStringList rebuilt;
  if (!url.isEmpty()) rebuilt << u'[' + url + u']';
  if (!code.isEmpty()) rebuilt << QStringLiteral("code[") + code + u']';
  if (!headers.isEmpty()) rebuilt << QStringLiteral("headers[") + headers + u']';
  if (!data.isEmpty()) rebuilt << QStringLiteral("data[") + data + u']';
  return rebuilt.join(u' ');
}

std::optional<Json> parseJson(const QString& text) {
  try {
    return Json::parse(text.toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

LogItem LogItem::title(const QString& text) {
  LogItem item;
  item.kind = Kind::Title;
  item.raw = text;
  item.text = text;
  item.level = u'I';
  return item;
}

QChar LogItem::levelOf(const QString& raw, const QString& label) {
  if (!label.isEmpty()) return label.at(0);
  return raw.size() <= 28 ? QChar(u'E') : QChar(u'I');
}

LogItem LogItem::parse(const QString& raw, bool previousRun) {
  LogItem item;
  item.raw = raw;
  item.previousRun = previousRun;
  QString label;
  const QRegularExpressionMatch match = linePattern().match(raw);
  if (match.hasMatch()) {
    // Index 11 skips the ten date characters and the space; 8 characters keep HH:MM:SS and drop
    // any fraction.
    item.time = match.captured(1).mid(11, 8);
    label = match.captured(2);
    item.text = match.captured(3);
    // The label group takes a single capital letter, so "[FATAL]" is left in the message and has
    // to be recognised here.
    if (label.isEmpty() && item.text.startsWith(QLatin1String("[FATAL]"))) label = QStringLiteral("F");
  } else {
    item.text = raw;
  }
  item.level = levelOf(raw, label);
  const bool requestLine = item.text.startsWith(QLatin1String("Request <=")) || item.text.startsWith(QLatin1String("Request =>"));
  if (requestLine && raw.contains(QLatin1String("data"))) {
    // Set before reading, so a line whose target cannot be read is still a request, with empty
    // fields.
    item.kind = Kind::Request;
    try {
      item.readRequest();
    } catch (const std::exception& e) {
      logE(QStringLiteral("ScreenLogs"), e);
    }
  }
  return item;
}

void LogItem::readRequest() {
  const int firstOpen = static_cast<int>(text.indexOf(u'['));
  const int firstClose = static_cast<int>(text.indexOf(u']'));
  if (firstOpen < 0 || firstClose < firstOpen) throw std::runtime_error("no request target in the line");
  // Starting three characters before the bracket keeps a short prefix: "Request => [GET u]" has
  // its bracket at 11, so the cut starts at 8 and gives "=> GET u". The max keeps the start from
  // going below zero.
  url = text.mid(std::max(0, firstOpen - 3), firstClose - std::max(0, firstOpen - 3)).remove(u'[');

  QString rest = text.mid(firstClose + 1).trimmed();
  if (rest.startsWith(QLatin1String("ERROR "))) {
    const int headersAt = static_cast<int>(rest.indexOf(QLatin1String("headers")));
    const int nextOpen = static_cast<int>(rest.indexOf(u'['));
    // With headers ahead of the first bracket the parts are put in the usual order; otherwise only
    // the words before that bracket are dropped. Both ways can leave a leading url group for the
    // next step to remove.
    if (headersAt >= 0 && (nextOpen < 0 || headersAt < nextOpen)) rest = reorderFailureParts(rest.mid(headersAt));
    else if (nextOpen >= 0) rest = rest.mid(nextOpen);
  }
  if (rest.startsWith(u'[')) {
    const int close = closingBracket(rest, 0);
    rest = close < 0 ? QString() : rest.mid(close + 1).trimmed();
  }
  code = bracketAfter(rest, QStringLiteral("code")).value_or(QString());
  headers = bracketAfter(rest, QStringLiteral("headers")).value_or(QString());
  if (const int dataAt = static_cast<int>(rest.indexOf(QLatin1String("data["))); dataAt >= 0) {
    // Data runs to the last bracket of the line instead of the balancing one, so "data[{a: x]y}]"
    // gives "{a: x]y}". Without a closing bracket after the start, the rest of the line is taken.
    const int last = static_cast<int>(rest.lastIndexOf(u']'));
    const int from = dataAt + 5;
    data = (last >= from ? rest.mid(from, last - from) : rest.mid(from)).trimmed();
  }
  headersJson = decodeLoose(headers);
  dataJson = decodeLoose(data);
}

std::optional<Json> LogItem::decodeLoose(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  // Strict JSON goes first, since the quoting below would spoil it. "{id: 7, name: Bo}" becomes
  // {"id": "7", "name": "Bo"}, so loose values all turn into strings. Nested braces get quotes
  // that do not parse, and the result is none.
  if (auto json = parseJson(text)) return json;
  QString loose = text;
  loose.replace(u'{', QStringLiteral("{\""))
      .replace(u'}', QStringLiteral("\"}"))
      .replace(QStringLiteral(": "), QStringLiteral("\": \""))
      .replace(QStringLiteral(", "), QStringLiteral("\", \""));
  return parseJson(loose);
}

LogItem::Tone LogItem::tone() const {
  if (level == u'E' || level == u'F') return Tone::Red;
  if (level == u'W') return Tone::Yellow;
  return Tone::White;
}

bool LogItem::isRequestError() const {
  bool ok = false;
  // An empty or non-numeric code leaves ok false and does not count as an error.
  const int status = code.trimmed().toInt(&ok);
  return ok && status >= 400 && status <= 599;
}
