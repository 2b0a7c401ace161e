/*
 * Sends HTTP calls through a chain of interceptors and settles a promise with the outcome. fetch
 * starts runRequest, which steps through the request hooks and ends in transfer; finished then
 * sorts the reply into runResponse or runError, and these step through their hooks in the same
 * way. Each step passes the next index inside a handler, so a hook may continue at once or later.
 * The Core is shared by the client and the pending handlers, which lets a running call finish
 * after the HttpClient is gone.
 */
#include "support/libs/rest/HttpClient.h"

#include "support/libs/rest/LazySslConfiguration.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>

using Chain = std::vector<std::shared_ptr<Interceptor>>;

// Must be owned by a shared_ptr, since the steps call shared_from_this to keep it alive inside
// their handlers.
class HttpClient::Core : public std::enable_shared_from_this<HttpClient::Core> {
 public:
  // The last owner of the core may be a reply's finished handler, released while that
  // reply is deleted: the manager (the reply's parent) must go later, not right then.
  // Made at the first call: a client that is never used costs nothing at start.
  QNetworkAccessManager* manager = nullptr;
  ~Core() {
    if (manager) manager->deleteLater();
  }
  Chain interceptors;
  std::chrono::milliseconds timeout = HttpClient::defaultTimeout;
  LazySslConfiguration ssl;

  // State of one fetch. The chain is a copy, so adding or removing interceptors affects later
  // calls only, though the interceptor objects themselves are shared.
  struct Call {
    Chain chain;
    Promise<HttpResponse> promise;
  };

  void runRequest(std::shared_ptr<Call> call, HttpRequestOptions options, size_t index);
  void transfer(std::shared_ptr<Call> call, HttpRequestOptions options);
  void finished(std::shared_ptr<Call> call, const HttpRequestOptions& options, QNetworkReply* reply,
                const QStringList& sslErrors);
  void runResponse(std::shared_ptr<Call> call, HttpResponse response, size_t index);
  void runError(std::shared_ptr<Call> call, HttpException error, size_t index);
};

namespace {

// Used only when no HTTP status arrived, so Qt's codes for statuses such as 404 need no case here.
HttpException::Kind kindOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::OperationCanceledError:  // the transfer time-out aborts this way
    case QNetworkReply::TimeoutError:
      return HttpException::Kind::ConnectionTimeout;
    case QNetworkReply::SslHandshakeFailedError:
      return HttpException::Kind::BadCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
      return HttpException::Kind::ConnectionError;
    default:
      return HttpException::Kind::Unknown;
  }
}

HttpRequestOptions::Pairs headersOf(const QNetworkReply* reply) {
  HttpRequestOptions::Pairs headers;
  // Qt joins repeated Set-Cookie headers with a line feed; this turns them into the ", " form used
  // for other repeated headers.
  for (const auto& [name, value] : reply->rawHeaderPairs())
    headers.emplace_back(QString::fromLatin1(name), QString::fromUtf8(value).replace(u'\n', QStringLiteral(", ")));
  return headers;
}

}  // namespace

// Runs the hook at index, or the transfer once the chain is used up. With two interceptors,
// indexes 0 and 1 are hooks and 2 sends. The hook has to call one of the handler's functions, as
// nothing else moves the call on.
void HttpClient::Core::runRequest(std::shared_ptr<Call> call, HttpRequestOptions options, size_t index) {
  if (index >= call->chain.size()) {
    transfer(call, std::move(options));
    return;
  }
  auto self = shared_from_this();
  RequestInterceptorHandler handler;
  handler.next = [self, call, index](HttpRequestOptions next) { self->runRequest(call, std::move(next), index + 1); };
  // Answers the call without a transfer, and no response hook sees this response.
  handler.resolve = [call](HttpResponse response) { call->promise.resolve(std::move(response)); };
  // Settles the promise directly; the error hooks are not run from here.
  handler.reject = [call](HttpException error) { call->promise.reject(std::make_exception_ptr(std::move(error))); };
  call->chain[index]->onRequest(std::move(options), std::move(handler));
}

void HttpClient::Core::transfer(std::shared_ptr<Call> call, HttpRequestOptions options) {
  // Nothing is sent for such a URL, but the failure still passes through the error hooks from the
  // first one.
  if (!options.url.isValid() || options.url.isRelative()) {
    runError(call, HttpException(HttpException::Kind::Unknown, options, QStringLiteral("the request URL is not absolute")), 0);
    return;
  }
  QNetworkRequest request(options.uri());
  request.setTransferTimeout(int(timeout.count()));
  // Checking the scheme first keeps a plain http call from building the configuration through its
  // source.
  if (ssl.isSet() && options.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
    request.setSslConfiguration(ssl.get());
  const QByteArray body = options.encodedBody();
  // Fills in the type only when there are bytes to send and the caller named none.
  if (!body.isEmpty() && !options.header(QStringLiteral("Content-Type")))
    request.setRawHeader("Content-Type", options.contentType.toUtf8());
  for (const auto& [name, value] : options.headers) request.setRawHeader(name.toUtf8(), value.toUtf8());

  if (!manager) manager = new QNetworkAccessManager;
  QNetworkReply* reply = manager->sendCustomRequest(request, options.method.toUtf8(), body);
  // Shared by the two handlers below: the first collects the certificate messages, the second
  // reads them. They are only recorded; ignoreSslErrors is not called, so Qt still fails the
  // transfer.
  auto sslErrors = std::make_shared<QStringList>();
  QObject::connect(reply, &QNetworkReply::sslErrors, reply, [sslErrors](const QList<QSslError>& errors) {
    for (const QSslError& error : errors) sslErrors->append(error.errorString());
  });
  auto self = shared_from_this();
  QObject::connect(reply, &QNetworkReply::finished, reply, [self, call, options, reply, sslErrors] {
    // Deletion waits for the event loop, because the reply is still emitting its signal and
    // finished has yet to read its body. This handler and its hold on the core go away with the
    // reply.
    reply->deleteLater();
    self->finished(call, options, reply, *sslErrors);
  });
}

void HttpClient::Core::finished(std::shared_ptr<Call> call, const HttpRequestOptions& options, QNetworkReply* reply,
                                const QStringList& sslErrors) {
  // The status is checked before reply->error(), since Qt also reports 4xx and 5xx replies as
  // errors. A 404 thus becomes BadResponse with its decoded body attached, not a connection
  // failure.
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && status.toInt() > 0) {
    HttpResponse response;
    response.statusCode = status.toInt();
    response.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.headers = headersOf(reply);
    response.data = HttpResponse::decodeBody(reply->readAll());
    response.requestOptions = options;
    if (response.isSuccess()) {
      runResponse(call, std::move(response), 0);
    } else {
      // Trimming removes the space left when the server sends no reason phrase: "status 500 "
      // becomes "status 500".
      const QString message = QStringLiteral("the server answered with status %1 %2")
                                  .arg(response.statusCode)
                                  .arg(response.statusMessage)
                                  .trimmed();
      runError(call, HttpException(HttpException::Kind::BadResponse, options, message, std::move(response)), 0);
    }
    return;
  }
  const HttpException::Kind kind = kindOf(reply->error());
  QString message = kind == HttpException::Kind::ConnectionTimeout
                        ? QStringLiteral("no progress for %1 ms").arg(timeout.count())
                        : reply->errorString();
  // Collected certificate messages outweigh Qt's error code: the kind becomes BadCertificate
  // whatever kindOf returned.
  if (!sslErrors.isEmpty()) message += QStringLiteral(" (") + sslErrors.join(QStringLiteral("; ")) + u')';
  runError(call, HttpException(sslErrors.isEmpty() ? kind : HttpException::Kind::BadCertificate, options, message), 0);
}

void HttpClient::Core::runResponse(std::shared_ptr<Call> call, HttpResponse response, size_t index) {
  if (index >= call->chain.size()) {
    call->promise.resolve(std::move(response));
    return;
  }
  auto self = shared_from_this();
  ResponseInterceptorHandler handler;
  handler.next = [self, call, index](HttpResponse next) { self->runResponse(call, std::move(next), index + 1); };
  // Starts the error hooks at 0, so interceptors whose response hook already ran see the failure
  // too.
  handler.reject = [self, call](HttpException error) { self->runError(call, std::move(error), 0); };
  call->chain[index]->onResponse(std::move(response), std::move(handler));
}

// Passes the failure from hook to hook, and rejects the promise when none is left. A hook may
// replace the error through next.
void HttpClient::Core::runError(std::shared_ptr<Call> call, HttpException error, size_t index) {
  if (index >= call->chain.size()) {
    call->promise.reject(std::make_exception_ptr(std::move(error)));
    return;
  }
  auto self = shared_from_this();
  ErrorInterceptorHandler handler;
  handler.next = [self, call, index](HttpException next) { self->runError(call, std::move(next), index + 1); };
  // Turns the failure into a success, for instance with the response of a repeated request. Later
  // error hooks and all response hooks are skipped.
  handler.resolve = [call](HttpResponse response) { call->promise.resolve(std::move(response)); };
  // Ends the call with this error at once, skipping the remaining error hooks.
  handler.reject = [call](HttpException error) { call->promise.reject(std::make_exception_ptr(std::move(error))); };
  call->chain[index]->onError(std::move(error), std::move(handler));
}

HttpClient::HttpClient() : core_(std::make_shared<Core>()) {}
HttpClient::~HttpClient() = default;

std::vector<std::shared_ptr<Interceptor>>& HttpClient::interceptors() {
  return core_->interceptors;
}

// Read when a transfer starts, so requests already on the wire keep their earlier limit.
void HttpClient::setTimeout(std::chrono::milliseconds timeout) {
  core_->timeout = timeout;
}

std::chrono::milliseconds HttpClient::timeout() const {
  return core_->timeout;
}

// Shares one field with setSslConfigurationSource, so whichever is called last wins.
void HttpClient::setSslConfiguration(const QSslConfiguration& configuration) {
  core_->ssl = LazySslConfiguration(configuration);
}

void HttpClient::setSslConfigurationSource(std::function<QSslConfiguration()> source) {
  core_->ssl = LazySslConfiguration(std::move(source));
}

// The first hook runs before fetch returns. If the hooks continue at once, a relative URL has
// already rejected the promise by the time the future is taken.
Future<HttpResponse> HttpClient::fetch(HttpRequestOptions options) {
  auto call = std::make_shared<Core::Call>();
  call->chain = core_->interceptors;
  core_->runRequest(call, std::move(options), 0);
  return call->promise.future();
}
