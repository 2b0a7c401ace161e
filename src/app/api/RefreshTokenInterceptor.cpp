/*
 * Turns a 401 into a repeated request with a fresh token. onQueuedError decides between passing
 * the error on, repeating at once with a token that has changed meanwhile, and asking TokenSource
 * for a new one. Repeats go out through the retry client, and the handler is then given either the
 * response or an error.
 */
#include "app/api/RefreshTokenInterceptor.h"

#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/Logger.h"
#include "support/libs/logger/LoggerTools.h"
#include "support/libs/logger/LogMasking.h"
#include "support/libs/rest/RequestLogUri.h"
#include "app/api/TokenSource.h"

namespace {

const QString kAuthorization = QStringLiteral("Authorization");

// Text is masked before it is logged; without a current logger the call does nothing.
void debug(const QString& text, std::optional<QString> error = std::nullopt) {
  if (Logger* logger = currentLogger())
    logger->log(LogLevel::Debug, LoggerTools::modifyLogMessage(LogMasking::maskText(text)), std::move(error));
}

QString uriOf(const HttpRequestOptions& options) {
  return RequestLogUri::of(options);
}

// Gives the full header value, so it can be compared directly with a request's Authorization
// header; no token stays nullopt and not a bare "Bearer ".
std::optional<QString> bearer(const std::optional<QString>& token) {
  if (!token) return std::nullopt;
  return QStringLiteral("Bearer ") + *token;
}

}  // namespace

RefreshTokenInterceptor::RefreshTokenInterceptor(std::shared_ptr<HttpClient> retryClient)
    : retryClient_(std::move(retryClient)) {}

void RefreshTokenInterceptor::onQueuedError(HttpException error, ErrorInterceptorHandler handler) {
  const HttpRequestOptions& request = error.requestOptions();
  // Requests flagged "public" or "ignoreTokenError" keep their 401: no refresh and no repeat.
  if (request.extraIsTrue(QStringLiteral("public")) || request.extraIsTrue(QStringLiteral("ignoreTokenError"))) {
    handler.next(std::move(error));
    return;
  }
  // An error without a response, such as a lost connection, says nothing about the token and
  // passes through like any other status.
  if (!error.response() || error.response()->statusCode != 401) {
    handler.next(std::move(error));
    return;
  }
  const QString uri = uriOf(request);
  debug(QStringLiteral("[RefreshTokenInterceptor] on error ") + uri);

  auto& auth = di<TokenSource>();
  const std::optional<QString> current = bearer(auth.accessToken());
  // The request failed with an older token than the one now held. For example, two calls sent with
  // token A both get 401; the first refreshes to B, and the second finds B here and is repeated
  // without another refresh.
  if (current && current != request.header(kAuthorization)) {
    debug(QStringLiteral("[RefreshTokenInterceptor] Repeat request on error, because token changed ") + uri);
    HttpRequestOptions repeated = request;
    repeated.setHeader(kAuthorization, *current);
    retry(std::move(repeated), error, std::move(handler));
    return;
  }
  // With no auth data held there is nothing to refresh, so the caller gets the original 401.
  if (!auth.hasAuthData()) {
    handler.next(std::move(error));
    return;
  }
  refreshAndRetry(std::move(error), std::move(handler));
}

void RefreshTokenInterceptor::refreshAndRetry(HttpException error, ErrorInterceptorHandler handler) {
  const QString uri = uriOf(error.requestOptions());
  debug(QStringLiteral("[RefreshTokenInterceptor] Try refresh token on error ") + uri);
  // Shared, because both the success and the failure callback need the original error after this
  // method has returned.
  auto failed = std::make_shared<HttpException>(std::move(error));
  di<TokenSource>().getNewToken(false).then(
      [this, failed, handler, uri](const AuthData& data) {
        HttpRequestOptions repeated = failed->requestOptions();
        // Uses the token from the refresh result itself and does not read it back from
        // TokenSource.
        repeated.setHeader(kAuthorization, QStringLiteral("Bearer ") + QString::fromStdString(data.accessToken));
        debug(QStringLiteral("[RefreshTokenInterceptor] Repeat request after refresh token ") + uri);
        retry(std::move(repeated), *failed, handler);
      },
      [this, failed, handler, uri](std::exception_ptr refreshError) {
        debug(QStringLiteral("[RefreshTokenInterceptor] Failed refresh token"), failed->toString());
        const HttpRequestOptions& request = failed->requestOptions();
        const std::optional<QString> now = bearer(di<TokenSource>().accessToken());
        // The token may have been replaced or dropped while the refresh ran. If it still equals
        // the one that was refused, a repeat would only send the same header again, so the failure
        // is reported instead.
        if (now != request.header(kAuthorization)) {
          debug(QStringLiteral("[RefreshTokenInterceptor] Repeat request on error after failed refresh, because token changed ") +
                uri);
          HttpRequestOptions repeated = request;
          // The token is gone: the repeat goes without the header, as the old value must not be
          // sent again.
          if (now) repeated.setHeader(kAuthorization, *now);
          else repeated.removeHeader(kAuthorization);
          retry(std::move(repeated), *failed, handler);
          return;
        }
        debug(QStringLiteral("[RefreshTokenInterceptor] Failed refresh token ") + uri);
        try {
          std::rethrow_exception(refreshError);
        } catch (const HttpException&) {
          using Limit = ServiceDiagnostics::BodyLimit;
          // An HTTP failure of the refresh is reported through the original request, with its
          // request body left out and the response body kept. Other exceptions are reported as
          // themselves.
          di<ServiceDiagnostics>().reportFailedRequest(*failed, Limit::Never, Limit::Always);
        } catch (...) {
          di<ServiceDiagnostics>().reportException(refreshError);
        }
        // The caller sees the original 401, not the refresh error.
        handler.next(*failed);
      });
}

void RefreshTokenInterceptor::retry(HttpRequestOptions options, const HttpException& original,
                                    ErrorInterceptorHandler handler) {
  // Copied to the heap because the reference may not outlive the asynchronous call.
  auto fallback = std::make_shared<HttpException>(original);
  retryClient_->fetch(std::move(options))
      .then([handler](const HttpResponse& response) { handler.resolve(response); },
            [handler, fallback](std::exception_ptr retryError) {
              try {
                std::rethrow_exception(retryError);
              } catch (const HttpException& e) {
                // An HTTP error of the repeat replaces the original, being the newer answer; any
                // other exception falls back to the original, since the handler takes an
                // HttpException.
                handler.next(e);
              } catch (...) {
                handler.next(*fallback);
              }
            });
}
