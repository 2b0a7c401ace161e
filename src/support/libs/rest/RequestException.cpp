/*
 * Composes the what() text once, at construction, as UTF-8, which toString() decodes again.
 */
#include "support/libs/rest/RequestException.h"

namespace {

std::string describe(const QString& displayText, const std::optional<QString>& key) {
  return (QStringLiteral("RequestException displayText[") + displayText + QStringLiteral("] key[") +
          key.value_or(QStringLiteral("null")) + u']')
      .toStdString();
}

}  // namespace

// The base class is initialised before the members, so describe() reads the text and key before
// they are moved from.
RequestException::RequestException(HttpResponse response, QString displayText, std::optional<QString> key)
    : std::runtime_error(describe(displayText, key)),
      response_(std::move(response)),
      displayText_(std::move(displayText)),
      key_(std::move(key)) {}
