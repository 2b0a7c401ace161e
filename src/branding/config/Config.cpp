/*
 * Joins backend address and configuration id into one URL, dropping trailing slashes first;
 * without a backend the result is empty.
 */
#include "branding/config/Config.h"

QString Config::configDocumentUrl() const {
  if (configBackendUrl.isEmpty()) return QString();
  QString base = configBackendUrl;
  while (base.endsWith(u'/')) base.chop(1);
  return base + QStringLiteral("/api/v01/config-app/") + configId + u'/';
}
