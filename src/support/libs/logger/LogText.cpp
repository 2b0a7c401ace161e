/*
 * Rewrites text so that it fits one log line of limited length. forEntry does the work: it copies
 * characters or their escapes until the bound is reached, and leaves text that needs no escape to
 * bounded. escaped is the same call with a bound that cannot be hit.
 */
#include "support/libs/logger/LogText.h"

namespace {

bool needsEscape(char16_t c) {
  return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

QString escapeOf(char16_t c) {
  switch (c) {
    case u'\n': return QStringLiteral("\\n");
    case u'\r': return QStringLiteral("\\r");
    case u'\t': return QStringLiteral("\\t");
    case u'\0': return QStringLiteral("\\0");
    default: break;
  }
  if (c <= 0xff) return QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QLatin1Char('0'));
  return QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
}

QString lengthNote(qsizetype length) {
  return QStringLiteral("... (%1 chars)").arg(length);
}

}  // namespace

QString LogText::escaped(const QString& text) {
  return forEntry(text, text.size() * 6);
}

QString LogText::bounded(const QString& text, qsizetype maxLength) {
  if (text.size() <= maxLength) return text;
  qsizetype cut = maxLength;
  // A cut between the two halves of a surrogate pair moves back by one, dropping the whole
  // character.
  if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut) + lengthNote(text.size());
}

QString LogText::forEntry(const QString& text, qsizetype maxLength) {
  qsizetype plain = 0;
  // Looking one character past the bound is enough to tell that the text is too long.
  const qsizetype scan = std::min(text.size(), maxLength + 1);
  while (plain < scan && !needsEscape(text.at(plain).unicode())) ++plain;
  if (plain == text.size()) return bounded(text, maxLength);

  // Escapes lengthen the text: the bound counts what is written, and an escape is
  // never cut in half.
  QString out = text.left(std::min(plain, maxLength));
  qsizetype i = out.size();
  for (; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (needsEscape(c)) {
      const QString escape = escapeOf(c);
      if (out.size() + escape.size() > maxLength) break;
      out += escape;
    } else {
      if (out.size() + 1 > maxLength) break;
      out += QChar(c);
    }
  }
  if (i == text.size()) return out;
  if (!out.isEmpty() && out.back().isHighSurrogate()) out.chop(1);
  // The note gives the original length, before escaping, and comes on top of maxLength.
  return out + lengthNote(text.size());
}
