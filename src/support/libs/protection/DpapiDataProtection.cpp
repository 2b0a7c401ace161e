/*
 * Converts secret bytes to prefixed base64 text through DPAPI and back. A failed step gives none
 * instead of partial data.
 */
#include "support/libs/protection/DpapiDataProtection.h"

#ifdef _WIN32

#include <windows.h>
#include <dpapi.h>

namespace {

const QByteArray kPrefix = QByteArrayLiteral("dpapi1:");

// The blob borrows the bytes, so the array must outlive the DPAPI call that reads it.
DATA_BLOB blobOf(const QByteArray& bytes) {
  DATA_BLOB blob;
  blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData()));
  blob.cbData = DWORD(bytes.size());
  return blob;
}

// Copies the result out, then wipes and frees the buffer, which DPAPI allocated and the caller
// must release with LocalFree.
QByteArray takeBlob(DATA_BLOB& blob) {
  QByteArray out(reinterpret_cast<const char*>(blob.pbData), int(blob.cbData));
  SecureZeroMemory(blob.pbData, blob.cbData);
  LocalFree(blob.pbData);
  return out;
}

}  // namespace

std::optional<QString> DpapiDataProtection::protect(const QByteArray& plain) {
  DATA_BLOB in = blobOf(plain);
  DATA_BLOB out{};
  if (!CryptProtectData(&in, L"guest-display", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return std::nullopt;
  return QString::fromLatin1(kPrefix + takeBlob(out).toBase64());
}

std::optional<QByteArray> DpapiDataProtection::unprotect(const QString& protectedText) {
  const QByteArray text = protectedText.toLatin1();
  if (!text.startsWith(kPrefix)) return std::nullopt;
  // Strict decoding: a stray character gives none here instead of being skipped.
  const auto decoded = QByteArray::fromBase64Encoding(text.mid(kPrefix.size()), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  DATA_BLOB in = blobOf(*decoded);
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return std::nullopt;
  return takeBlob(out);
}

#endif
