#pragma once

#include "tools/pos-sim/SimFaults.h"
#include "tools/pos-sim/SimJson.h"
#include "tools/pos-sim/SimRequestCounter.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QUrlQuery>

#include <functional>

struct SimHttpRequest {
  QHttpServerRequest::Method method = QHttpServerRequest::Method::Unknown;
  QString path;
  QUrlQuery query;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;
  QStringList captures;  // the groups of the route's pattern
  QString client;        // the caller's address

  QByteArray header(const QByteArray& name) const;
};

struct SimHttpResponse {
  int status = 200;
  QByteArray contentType = QByteArrayLiteral("application/json");
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;

  static SimHttpResponse json(int status, const Json& body);
  // A JSON error body in the common {"error", "error_description"} shape.
  static SimHttpResponse error(int status, const QString& error, const QString& description);
};

using SimReply = std::function<void(SimHttpResponse)>;
using SimHandler = std::function<void(const SimHttpRequest&, SimReply)>;

// An HTTP(S) server with a plain route table whose handlers may answer later (the broker
// set-up of a connect takes a while). Routes tagged with a fault target answer the forced
// status of that target instead, and every answer waits for the fault delay when set.
class SimHttpServer : public QAbstractHttpServer {
 public:
  explicit SimHttpServer(SimFaults* faults, QObject* parent = nullptr);

  // pattern: a regular expression matched against the whole path.
  void route(QHttpServerRequest::Method method, const QString& pattern, const QString& faultTarget, SimHandler handler);
  std::optional<SimFaults::Forced> takeForced(const QString& faultTargets);
  void setApplyDelay(bool apply) { applyDelay_ = apply; }
  // Every request of a route with a fault target is counted under its widest target.
  void setRequestCounter(SimRequestCounter* counter) { counter_ = counter; }

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  struct Route {
    QHttpServerRequest::Method method;
    QRegularExpression pattern;
    QString faultTarget;
    SimHandler handler;
  };
  void answer(const QHttpServerRequest& request, QTcpSocket* socket, std::function<void(SimReply)> produce);

  SimFaults* faults_;
  QList<Route> routes_;
  bool applyDelay_ = true;
  SimRequestCounter* counter_ = nullptr;
};
