/*
 * Replaces credentials with asterisks and shortens personal numbers in values meant for log lines.
 * Structured data is walked key by key, loose text is searched with regular expressions, and the
 * two meet where string values inside JSON go through the text search as well. A body held as text
 * is tried as JSON first, then as a form, and otherwise taken as loose text. Arguments are left
 * unchanged and the result is a new value.
 */
#include "support/libs/logger/LogMasking.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The same names are spelled out again in the keyed expression of maskText, so a key added here
// has to be added there too.
const QStringList& secretKeys() {
  static const QStringList keys{QStringLiteral("password"), QStringLiteral("client_secret"), QStringLiteral("access_token"),
                                QStringLiteral("refresh_token"), QStringLiteral("settings_pin")};
  return keys;
}

}  // namespace

bool LogMasking::isSecretKey(const QString& key) {
  return secretKeys().contains(key, Qt::CaseInsensitive);
}

bool LogMasking::isPersonalNumberKey(const QString& key) {
  return key.compare(QLatin1String("phoneNumber"), Qt::CaseInsensitive) == 0 ||
         key.compare(QLatin1String("cardNumber"), Qt::CaseInsensitive) == 0;
}

QString LogMasking::maskedNumber(const QString& number) {
  if (number.isEmpty()) return number;
  // Counted in code points, so a character outside the BMP is never split.
  const QList<uint> points = number.toUcs4();
  // "1234" gives "***" because keeping four of four characters would show it whole; "1234567890"
  // gives "***7890".
  if (points.size() <= 4) return QString::fromLatin1(mask);
  return QString::fromLatin1(mask) + QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + points.size() - 4, 4);
}

bool LogMasking::isSecretHeader(const QString& name) {
  return name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0;
}

// Recursive copy. A secret key hides its value whatever the type, so an object or list under it is
// replaced without being walked.
Json LogMasking::maskJson(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      const QString key = QString::fromStdString(it.key());
      if (isSecretKey(key)) out[it.key()] = mask;
      else if (isPersonalNumberKey(key) && it.value().is_string())
        out[it.key()] = maskedNumber(QString::fromStdString(it.value().get<std::string>())).toStdString();
      else out[it.key()] = maskJson(it.value());
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& item : value) out.push_back(maskJson(item));
    return out;
  }
  // A string under an ordinary key, or in a list, may itself hold key=value pairs or escaped JSON,
  // hence the text search.
  if (value.is_string()) return Json(maskText(QString::fromStdString(value.get<std::string>())).toStdString());
  return value;
}

LogMasking::Headers LogMasking::maskHeaders(const Headers& headers) {
  Headers out = headers;
  for (auto& [name, value] : out)
    if (isSecretHeader(name)) value = QString::fromLatin1(mask);
  return out;
}

// Personal numbers go first, in a loop, because their replacement is computed from each match; the
// fixed replacements follow. The optional backslash before a quote lets the expressions also match
// JSON that was embedded as an escaped string. For example, password=abc&x=1 becomes
// password=***&x=1, as the value ends at the ampersand.
QString LogMasking::maskText(const QString& text) {
  static const QRegularExpression keyed(
      QStringLiteral(R"((password|client_secret|access_token|refresh_token|settings_pin)(\\?"?\s*[:=]\s*\\?"?)([^"\\&,;}\]\s]+))"),
      QRegularExpression::CaseInsensitiveOption);
  // Unlike the keyed values, this one runs across spaces; otherwise "Authorization: Bearer abc"
  // would lose just the scheme word and keep the token.
  static const QRegularExpression authorization(
      QStringLiteral(R"((authorization\\?"?\s*[:=]\s*\\?"?)([^"\\,;}\]\r\n]+))"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression bearer(QStringLiteral(R"(\b(Bearer|Basic)\s+(?!\*\*\*)[A-Za-z0-9\-._~+/]+=*)"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression personal(
      QStringLiteral(R"(((?:phoneNumber|cardNumber)\\?"?\s*[:=]\s*\\?")([^"\\]*))"), QRegularExpression::CaseInsensitiveOption);
  QString out;
  qsizetype last = 0;
  for (auto it = personal.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    // Copies the text between the previous value and this one, key and opening quote included, so
    // that only group 2 is rewritten.
    out += QStringView(text).mid(last, match.capturedStart(2) - last);
    out += maskedNumber(match.captured(2));
    last = match.capturedEnd(2);
  }
  out += QStringView(text).mid(last);
  out.replace(keyed, QStringLiteral("\\1\\2***"));
  out.replace(authorization, QStringLiteral("\\1***"));
  out.replace(bearer, QStringLiteral("\\1 ***"));
  return out;
}

namespace {

// True for a single key=value pair too. Whitespace anywhere rules a form out, while a value may
// contain further equals signs.
bool looksLikeForm(const QString& text) {
  static const QRegularExpression form(QStringLiteral(R"(^[^=&\s]+=[^&\s]*(&[^=&\s]+=[^&\s]*)*&?$)"));
  return form.match(text).hasMatch();
}

QString maskForm(const QString& text) {
  QStringList pairs = text.split(u'&');
  for (QString& pair : pairs) {
    const qsizetype equals = pair.indexOf(u'=');
    // Skips pieces without an equals sign or with an empty key, including the empty piece after a
    // trailing ampersand.
    if (equals <= 0) continue;
    QByteArray rawKey = pair.left(equals).toUtf8();
    // The key is decoded just for the comparison: client%5Fsecret=x is recognised and becomes
    // client%5Fsecret=***, its spelling kept.
    rawKey.replace('+', ' ');
    if (LogMasking::isSecretKey(QUrl::fromPercentEncoding(rawKey))) pair = pair.left(equals + 1) + QLatin1String(LogMasking::mask);
  }
  return pairs.join(u'&');
}

}  // namespace

QString LogMasking::maskBody(const QString& text) {
  const std::string utf8 = text.toStdString();
  // With exceptions turned off, bad input yields a discarded value. Bare scalars such as 123 are
  // valid JSON but are still handled as text below.
  const Json parsed = Json::parse(utf8, nullptr, false);
  if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array()))
    return QString::fromStdString(maskJson(parsed).dump(-1, ' ', false, Json::error_handler_t::replace));
  const QString trimmed = text.trimmed();
  if (looksLikeForm(trimmed)) return maskText(maskForm(trimmed));
  return maskText(text);
}

QString LogMasking::maskPasswordFields(const QString& jsonText) {
  static const QRegularExpression password(QStringLiteral(R"re(("[^"]*password[^"]*"\s*:\s*)"(?:[^"\\]|\\.)*")re"),
                                           QRegularExpression::CaseInsensitiveOption);
  // Most texts name no password: they are not run through the expression (nor compile it).
  if (!jsonText.contains(QLatin1String("password"), Qt::CaseInsensitive)) return jsonText;
  QString safe = jsonText;
  // Group 1 is the key with its colon, and the quotes are written anew. The value pattern steps
  // over escaped quotes, so "a\"b" is replaced to its real end.
  safe.replace(password, QStringLiteral(R"re(\1")re") + QLatin1String(mask) + u'"');
  return safe;
}

// Formatting only, nothing is masked here. {"a":1,"b":["x",null]} is rendered as {a: 1, b: [x,
// null]}.
QString LogMasking::plain(const Json& value) {
  if (value.is_null()) return QStringLiteral("null");
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_object()) {
    QStringList entries;
    for (auto it = value.begin(); it != value.end(); ++it)
      entries << QString::fromStdString(it.key()) + QStringLiteral(": ") + plain(it.value());
    return u'{' + entries.join(QStringLiteral(", ")) + u'}';
  }
  if (value.is_array()) {
    QStringList items;
    for (const Json& item : value) items << plain(item);
    return u'[' + items.join(QStringLiteral(", ")) + u']';
  }
  return QString::fromStdString(value.dump());
}
