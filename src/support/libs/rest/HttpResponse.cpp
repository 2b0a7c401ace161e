/*
 * Decodes reply bodies without failing on malformed JSON; a body of only whitespace counts as
 * empty.
 */
#include "support/libs/rest/HttpResponse.h"

Json HttpResponse::decodeBody(const QByteArray& body) {
  if (body.trimmed().isEmpty()) return nullptr;
  const std::string text = body.toStdString();
  try {
    return JsonReader::parse(text);
  } catch (const JsonDecodeError&) {
    return Json(QString::fromUtf8(body).toStdString());
  }
}
