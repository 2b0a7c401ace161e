/*
 * Holds the token in memory and mirrors it, encrypted, in the settings store. init() loads it once
 * at start; after that each change goes through setAuthData(), which updates memory first and the
 * store second. A token that cannot be saved therefore still works until the program ends.
 * getNewToken() feeds its reply through the same path before it hands the token to the caller.
 */
#include "app/services/pairing/ServiceAuth.h"

#include "app/api/AuthRestClient.h"
#include "app/api/Request.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "app/models/link/ApiUnknownError.h"
#include "app/services/link/ServicePayloads.h"
#include "support/tools/ToolsStorage.h"
#include "support/libs/protection/DataProtection.h"
#include "branding/config/SettingsKeys.h"

#include <cstdio>

// The second entry points at the first one's object with a deleter that does nothing, since a real
// one would destroy the service twice. Asking for TokenSource first also makes the ServiceAuth.
void ServiceAuth::registerIn(Registry& registry) {
  registry.registerLazySingleton<ServiceAuth>([] { return std::make_shared<ServiceAuth>(); });
  // The same object: the registry owns it once, as the service.
  registry.registerLazySingleton<TokenSource>(
      [] { return std::shared_ptr<TokenSource>(&di<ServiceAuth>(), [](TokenSource*) {}); });
}

ServiceAuth::ServiceAuth() : protection_(DataProtection::platformDefault()) {}
// Defined here because the header only declares DataProtection, and the unique_ptr needs the full
// type to destroy it.
ServiceAuth::~ServiceAuth() = default;

void ServiceAuth::init() {
  auto& storage = di<ToolsStorage>();
  const std::optional<QString> stored = storage.getStringNullable(SettingsKeys::authData.name);
  // Nothing stored is the normal first run, so it is not logged as an error.
  if (!stored || stored->isEmpty()) return;
  const std::optional<QByteArray> plain = protection_->unprotect(*stored);
  if (!plain) {
    logE(QStringLiteral("Сохранённый токен не расшифрован, он удалён"));
    storage.remove(SettingsKeys::authData.name);
    return;
  }
  try {
    const Json json = JsonReader::parse(plain->toStdString());
    // Assigned only once decoding has succeeded, so a broken value leaves the service without a
    // token. The log gets the path of the bad field, not the stored text.
    authData_ = AuthData::fromJson(JsonReader(json));
  } catch (const JsonDecodeError& e) {
    logE(QStringLiteral("Сохранённый токен не читается, он удалён"), QString::fromStdString(e.path()));
    storage.remove(SettingsKeys::authData.name);
  }
}

void ServiceAuth::setAuthData(std::optional<AuthData> data) {
  logI(QStringLiteral("Вызван ") +
       (data ? QString::fromStdString(data->toLogString()) : QStringLiteral("null")));
  authData_ = std::move(data);
  // Reads the member, because data has been moved from by now.
  if (authData_) store(*authData_);
  else di<ToolsStorage>().remove(SettingsKeys::authData.name);
}

void ServiceAuth::store(const AuthData& data) {
  const std::optional<QString> sealed = protection_->protect(QByteArray::fromStdString(data.toJson().dump()));
  if (!sealed) {
    // Never plain text on disk: without protection the token lives for this run only.
    logE(QStringLiteral("Токен не защищён и не сохранён"));
    // Also removes an earlier token, which would otherwise come back after a restart in place of
    // the current one.
    di<ToolsStorage>().remove(SettingsKeys::authData.name);
    reportUnsaved(protection_->keyLocation(), QStringLiteral("the token cannot be protected"));
    return;
  }
  auto& storage = di<ToolsStorage>();
  if (!storage.putString(SettingsKeys::authData.name, *sealed)) reportUnsaved(storage.fileName(), storage.lastFailure());
}

void ServiceAuth::reportUnsaved(const QString& path, const QString& reason) {
  // Each later token would fail for the same lasting cause, so only the first failure is reported.
  if (unsavedReported_) return;
  unsavedReported_ = true;
  const QString line = QStringLiteral("The token is not saved, it lasts until a restart: [%1] %2").arg(path, reason);
  std::fprintf(stderr, "%s\n", qPrintable(line));
  std::fflush(stderr);
  logE(line);
}

void ServiceAuth::clearApp() {
  clear();
  di<ServicePayloads>().clear();
}

std::optional<QString> ServiceAuth::accessToken() const {
  if (!authData_ || authData_->accessToken.empty()) return std::nullopt;
  return QString::fromStdString(authData_->accessToken);
}

// Wider than accessToken(): a refresh token alone counts here, while accessToken() then returns
// none.
bool ServiceAuth::isContainsToken() const {
  if (!authData_) return false;
  return !authData_->accessToken.empty() || !authData_->refreshToken.empty();
}

Future<AuthData> ServiceAuth::getNewToken(bool withProgress) {
  Promise<AuthData> result;
  auto request = Request<AuthData>::create(di<AuthRestClient>().getToken(),
                                           {.isAutoCatchTokenError = false, .isShowDefaultErrors = false});
  request->onResponse.push_back([this, result](const AuthData& data) mutable {
    // Stored before the promise resolves, so that whatever continues from the future already finds
    // the new token in the service.
    setAuthData(data);
    result.resolve(data);
  });
  request->onFinishWithError.push_back([result](const ResponseDetails<AuthData>& details) mutable {
    std::exception_ptr error = details.firstError();
    // The error list can be empty; the caller still gets an exception rather than a null pointer.
    result.reject(error ? error : std::make_exception_ptr(ApiUnknownError("Failed auth.getToken")));
  });
  if (withProgress) request->withProgressDialog();
  // A cancelled request runs no callback: the result ends with the cancel marker at once,
  // so that the caller need not wait for the call to come back.
  request->onCancel.push_back([result]() mutable { result.reject(std::make_exception_ptr(RequestCanceled())); });
  // Covers a request that comes back as cancelled. After a cancel from the overlay the promise is
  // already rejected, so this relies on the first outcome standing.
  request->send().then([result](const ResponseDetails<AuthData>& details) mutable {
    if (details.isCanceled()) result.reject(details.error);
  });
  return result.future();
}
