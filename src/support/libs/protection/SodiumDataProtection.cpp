/*
 * Seals secret bytes into printable text with libsodium and opens them again, under a key kept in
 * a file. Both directions start libsodium, fetch the key from disk for that one call and wipe
 * their copy afterwards. Sealing may create the key file; opening never does, since a new key
 * could not open old text. Failures come back as none, and those concerning the key file or its
 * folder are mostly logged.
 */
#include "support/libs/protection/SodiumDataProtection.h"

#include "support/libs/logger/Log.h"
#include "support/utils/AppPaths.h"
#include "support/utils/PrivatePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sodium.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QByteArray kPrefix = QByteArrayLiteral("sodium1:");

// sodium_init returns 1 when the library was already initialised, so only a negative result is a
// failure. The static runs it once and remembers the outcome.
bool ensureSodium() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

#ifndef _WIN32
// Writes the new key with owner-only permissions from the first byte on; fails when the
// file appeared meanwhile, so two writers never mix keys.
bool writeKeyFile(const QString& path, const QByteArray& key) {
  const QByteArray native = QFile::encodeName(path);
  // O_EXCL makes the call fail if the file exists, so a key already in use is not overwritten.
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  const bool written = ::write(fd, key.constData(), size_t(key.size())) == key.size();
  const bool closed = ::close(fd) == 0;
  // A partly written key is removed; left in place, it would fail the size check on later reads
  // and block the creation of a new one.
  if (!(written && closed)) ::unlink(native.constData());
  return written && closed;
}
#else
bool writeKeyFile(const QString& path, const QByteArray& key) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return file.write(key) == key.size();
}
#endif

}  // namespace

SodiumDataProtection::SodiumDataProtection(QString keyFile) : keyFile_(std::move(keyFile)) {}

QString SodiumDataProtection::defaultKeyFile() {
  return QDir(AppPaths::keysDir()).filePath(QStringLiteral("token.key"));
}

// Checks permissions before reading: first the folder, then the file. An exposed key file is
// deleted even when called from unprotect, which then gets none because it does not create keys.
std::optional<QByteArray> SodiumDataProtection::key(bool createIfMissing) {
  const QString folder = QFileInfo(keyFile_).absolutePath();
  if (PrivatePaths::isOpenToOthers(folder)) {
    // Others could have put their own key file in: narrowed first, then the file is judged.
    logE(QStringLiteral("Папка ключей была доступна другим пользователям, права сужены до 0700 [") + folder + u']');
    PrivatePaths::ensureDir(folder, nullptr, true);
  }
  QFile file(keyFile_);
  if (file.exists() && PrivatePaths::isOpenToOthers(keyFile_)) {
    // A key others could read or replace protects nothing: it is dropped, the token sealed
    // with it no longer opens and is fetched again.
    logE(QStringLiteral("Файл ключа был доступен другим пользователям, ключ заменён [") + keyFile_ + u']');
    if (!QFile::remove(keyFile_)) {
      logE(QStringLiteral("Файл ключа не удалён, защита токена отключена [") + keyFile_ + u']');
      return std::nullopt;
    }
  }
  // Asked again because the file may have just been removed above; in that case control goes on to
  // creating a new key.
  if (file.exists()) {
    if (!file.open(QIODevice::ReadOnly)) {
      logE(QStringLiteral("Файл ключа не читается [") + keyFile_ + u']');
      return std::nullopt;
    }
    const QByteArray key = file.readAll();
    // A file of the wrong size is reported and left alone, not replaced by a new key.
    if (key.size() != crypto_secretbox_KEYBYTES) {
      logE(QStringLiteral("Файл ключа повреждён [") + keyFile_ + u']');
      return std::nullopt;
    }
    return key;
  }
  if (!createIfMissing) return std::nullopt;

  QString reason;
  if (!PrivatePaths::ensureDir(folder, &reason, true)) {
    logE(QStringLiteral("Папка ключей не создана [") + folder + QStringLiteral("]: ") + reason);
    return std::nullopt;
  }
  QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
  randombytes_buf(key.data(), size_t(key.size()));
  if (!writeKeyFile(keyFile_, key)) {
    // Another writer may have won the race: use its key.
    sodium_memzero(key.data(), size_t(key.size()));
    // Passing false ends the recursion: this call either reads the key the other writer stored or
    // returns none.
    return this->key(false);
  }
  return key;
}

std::optional<QString> SodiumDataProtection::protect(const QByteArray& plain) {
  if (!ensureSodium()) return std::nullopt;
  std::optional<QByteArray> secret = key(true);
  if (!secret) return std::nullopt;
  // Layout: nonce, authentication tag, encrypted bytes. With a 24-byte nonce and a 16-byte tag,
  // 100 plain bytes become 140 sealed bytes, 188 base64 characters and 196 with the prefix.
  QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());
  // A fresh random nonce for each call, since one must not repeat under the same key. It is not
  // secret and is stored in front for unprotect.
  randombytes_buf(out, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                        size_t(plain.size()), out, reinterpret_cast<const unsigned char*>(secret->constData()));
  sodium_memzero(secret->data(), size_t(secret->size()));
  return QString::fromLatin1(kPrefix + sealed.toBase64());
}

std::optional<QByteArray> SodiumDataProtection::unprotect(const QString& protectedText) {
  if (!ensureSodium()) return std::nullopt;
  const QByteArray text = protectedText.toLatin1();
  if (!text.startsWith(kPrefix)) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(text.mid(kPrefix.size()), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  const QByteArray& sealed = *decoded;
  // Must come before the subtractions below, which would otherwise wrap around for short input.
  // Exactly 40 bytes is allowed and opens to an empty array.
  if (sealed.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return std::nullopt;
  std::optional<QByteArray> secret = key(false);
  if (!secret) return std::nullopt;
  const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
  const size_t cipherSize = size_t(sealed.size()) - crypto_secretbox_NONCEBYTES;
  QByteArray plain(int(cipherSize - crypto_secretbox_MACBYTES), Qt::Uninitialized);
  const int opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                                in + crypto_secretbox_NONCEBYTES, cipherSize, in,
                                                reinterpret_cast<const unsigned char*>(secret->constData()));
  // Wiped before the result is examined, so that the failure path clears the key as well.
  sodium_memzero(secret->data(), size_t(secret->size()));
  // The tag did not match: the text was altered or sealed under another key, for instance one
  // replaced since.
  if (opened != 0) return std::nullopt;
  return plain;
}
