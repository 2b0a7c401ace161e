/*
 * Produces random identifiers and tokens; the text and token helpers draw from the operating
 * system's generator through Qt rather than from a seeded sequence, so values cannot be replayed.
 */
#include "tools/pos-sim/SimRandom.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QUuid>

namespace {

QString pick(int length, QLatin1String alphabet) {
  QString text;
  text.reserve(length);
  for (int i = 0; i < length; ++i)
    text += QChar(alphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size()))));
  return text;
}

}  // namespace

namespace SimRandom {

QString alnum(int length) {
  return pick(length, QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
}

QString digits(int length) {
  return pick(length, QLatin1String("0123456789"));
}

QString uuid() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString token(int bytes) {
  QByteArray raw(bytes, Qt::Uninitialized);
  // Fills whole 32-bit words, so bytes must be a multiple of 4; the default 32 takes 8 words and
  // gives 43 characters.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
  return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace SimRandom
