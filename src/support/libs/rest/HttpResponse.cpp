#include "support/libs/rest/HttpResponse.h"

#include "support/libs/json/JsonBodyParser.h"

namespace {

// Replies of the backends: the subscription's carries an order context, read like one
// from the queue (integers exactly, broken characters replaced).
constexpr JsonBodyLimits kReplyLimits{16 * 1024 * 1024, 256, 100000};

}  // namespace

Json HttpResponse::decodeBody(const QByteArray& body) {
  if (body.trimmed().isEmpty()) return nullptr;
  const std::string text = body.toStdString();
  try {
    return JsonBodyParser::parse(text, kReplyLimits);
  } catch (const JsonDecodeError&) {
    return Json(QString::fromUtf8(body).toStdString());
  }
}
