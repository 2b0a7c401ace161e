/*
 * Matches each request against the route table in registration order and writes the answer when
 * the handler supplies it. handleRequest takes the first route whose path and method both fit,
 * counts the request, then passes either the forced fault answer or the route's handler to
 * answer(), which wraps the socket in a reply callback. Forced answers, 405 and 404 go the same
 * way, so the fault delay holds for them too. The fault switches are held by plain pointer and
 * must outlive the server.
 */
#include "tools/pos-sim/SimHttpServer.h"

#include "tools/pos-sim/SimFaults.h"

#include <QDateTime>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

QByteArray SimHttpRequest::header(const QByteArray& name) const {
  // Names compare without regard to case, as HTTP requires; the first of several equal headers
  // wins, and an absent one gives an empty array.
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

SimHttpResponse SimHttpResponse::json(int status, const Json& body) {
  SimHttpResponse response;
  response.status = status;
  response.body = SimJson::dump(body);
  return response;
}

SimHttpResponse SimHttpResponse::error(int status, const QString& error, const QString& description) {
  return json(status, Json{{"error", SimJson::str(error)}, {"error_description", SimJson::str(description)}});
}

SimHttpServer::SimHttpServer(SimFaults* faults, QObject* parent) : QAbstractHttpServer(parent), faults_(faults) {}

// A route may answer to several fault targets, the narrowest first ("tasks|terminals").
std::optional<SimFaults::Forced> SimHttpServer::takeForced(const QString& faultTargets) {
  // For "tasks|terminals" a forced answer of tasks is used up first and that of terminals stays
  // untouched. An empty string has no parts, so an untagged route gets no forced answer.
  for (const QString& target : faultTargets.split(u'|', Qt::SkipEmptyParts))
    if (std::optional<SimFaults::Forced> forced = faults_->takeForced(target)) return forced;
  return std::nullopt;
}

void SimHttpServer::route(QHttpServerRequest::Method method, const QString& pattern, const QString& faultTarget,
                          SimHandler handler) {
  routes_.append(Route{method, QRegularExpression(QRegularExpression::anchoredPattern(pattern)), faultTarget,
                       std::move(handler)});
}

bool SimHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  const QString path = request.url().path();
  bool pathKnown = false;
  for (const Route& route : routes_) {
    const QRegularExpressionMatch match = route.pattern.match(path);
    if (!match.hasMatch()) continue;
    pathKnown = true;
    if (route.method != request.method()) continue;
    // Counted before the fault check, so forced answers count as well; "tasks|terminals" counts
    // under "terminals", its last part.
    if (counter_ && !route.faultTarget.isEmpty())
      counter_->count(route.faultTarget.section(u'|', -1), QDateTime::currentMSecsSinceEpoch());
    SimHttpRequest simRequest;
    simRequest.method = request.method();
    simRequest.path = path;
    simRequest.query = request.query();
    simRequest.body = request.body();
    simRequest.headers = request.headers();
    // The first captured text is the whole match; dropping it makes captures[0] the pattern's
    // first group.
    simRequest.captures = match.capturedTexts().mid(1);
    simRequest.client = socket->peerAddress().toString();
    const std::optional<SimFaults::Forced> forced = takeForced(route.faultTarget);
    if (forced) {
      SimHttpResponse response = SimHttpResponse::error(
          forced->status, QStringLiteral("simulated_fault"), QStringLiteral("fault switched on at the simulator's control endpoint"));
      if (forced->body) {
        response.body = *forced->body;
        if (!SimJson::parse(response.body)) response.contentType = "text/plain";
      }
      response.headers = forced->headers;
      answer(request, socket, [response](SimReply reply) { reply(response); });
    } else {
      SimHandler handler = route.handler;
      // The handler sees a request that lives only until answer() returns, so a handler that
      // replies later must copy what it needs.
      answer(request, socket, [handler, simRequest](SimReply reply) { handler(simRequest, std::move(reply)); });
    }
    return true;
  }
  // The path fits some route but the method does not. Returning false below instead makes Qt call
  // missingHandler.
  if (pathKnown) {
    answer(request, socket, [](SimReply reply) {
      reply(SimHttpResponse::error(405, QStringLiteral("method_not_allowed"), QStringLiteral("method not allowed")));
    });
    return true;
  }
  return false;
}

void SimHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  answer(request, socket, [path = request.url().path()](SimReply reply) {
    reply(SimHttpResponse::error(404, QStringLiteral("not_found"), QStringLiteral("no such resource: ") + path));
  });
}

// Hands the produced response to the socket, after the fault delay, unless the client
// has gone away meanwhile.
void SimHttpServer::answer(const QHttpServerRequest& request, QTcpSocket* socket,
                           std::function<void(SimReply)> produce) {
  // The responder can be moved but not copied, while std::function needs copyable captures, hence
  // the shared pointer. It also keeps the responder alive until a delayed write.
  auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
  QPointer<QTcpSocket> alive(socket);
  // Read when the request arrives, so a later change of the delay does not touch answers already
  // under way.
  const int delay = applyDelay_ ? faults_->delayMs() : 0;
  SimReply reply = [responder, alive, delay](SimHttpResponse response) {
    auto write = [responder, alive, response]() {
      if (!alive) return;
      responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
      responder->writeHeader(QByteArrayLiteral("Content-Type"), response.contentType);
      for (const auto& [key, value] : response.headers) responder->writeHeader(key, value);
      responder->writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(response.body.size()));
      responder->writeBody(response.body);
    };
    if (delay > 0) QTimer::singleShot(delay, write);
    else write();
  };
  produce(std::move(reply));
}
