/*
 * Builds a RequestException from an HTTP response by reading its body twice, once for the
 * machine-readable key and once for the text shown to the user. Both readings decode the body
 * first, so JSON sent as a string gives the same result as a JSON object.
 */
#include "app/api/RequestExceptionMapper.h"

#include "app/api/RequestTexts.h"
#include "support/libs/logger/LogMasking.h"

#include <stdexcept>

namespace {

// A text body is decoded as JSON when it is JSON; otherwise it stays text.
Json decoded(const Json& body) {
  // The string {"error":"Busy"} becomes an object, while the string Bad gateway fails to parse and
  // is returned unchanged.
  if (!body.is_string()) return body;
  try {
    return JsonReader::parse(body.get<std::string>());
  } catch (const JsonDecodeError&) {
    return body;
  }
}

std::optional<QString> errorKey(const Json& raw) {
  if (raw.is_null()) return std::nullopt;
  const Json body = decoded(raw);
  if (body.is_object() && body.contains("error_code")) {
    const Json& code = body["error_code"];
    // An explicit null means no key, unlike a missing error_code, which falls through to the whole
    // body as text. A number or another non-text value throws, and instanceException does not
    // catch it.
    if (code.is_null()) return std::nullopt;
    if (!code.is_string()) throw std::invalid_argument("error_code is not a text: " + code.dump());
    return QString::fromStdString(code.get<std::string>());
  }
  return LogMasking::plain(body);
}

std::optional<QString> nonBlankText(const Json& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return std::nullopt;
  const QString text = QString::fromStdString(it->get<std::string>());
  // Trimming serves the blank test only; the returned text keeps its spaces.
  if (text.trimmed().isEmpty()) return std::nullopt;
  return text;
}

std::optional<QString> apiErrorMessage(const Json& raw) {
  const Json body = decoded(raw);
  if (!body.is_object()) return std::nullopt;
  if (auto error = nonBlankText(body, "error")) return error;
  return nonBlankText(body, "detail");
}

}  // namespace

RequestException RequestExceptionMapper::instanceException(const HttpResponse& response) const {
  std::optional<QString> key = errorKey(response.data);
  const QString displayText = apiErrorMessage(response.data).value_or(RequestTexts::errorUnknown());
  return RequestException(response, displayText, std::move(key));
}

std::shared_ptr<const RequestExceptionMapper> RequestExceptionMapper::shared() {
  static const auto mapper = std::make_shared<const RequestExceptionMapper>();
  return mapper;
}
