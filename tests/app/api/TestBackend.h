#pragma once

#include "support/app/Registry.h"
#include "support/libs/rest/RequestDisplay.h"
#include "support/utils/Future.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpServer>
#include <QList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QHttpServerRequest;

// A real https server on loopback for the backend tests: a throw-away CA and server
// certificate made with openssl, every request recorded, the reply chosen per test.
class TestBackend {
 public:
  struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
  };
  struct Recorded {
    QString path;
    QString query;
    QString authorization;
    QByteArray body;
    QString figmaToken;  // the X-Figma-Token header
  };

  // Empty when started, else why not.
  QString start();
  QString baseUrl() const;
  QString caFile() const;

  int count(const QString& pathPart) const;
  void clear() { requests.clear(); }

  std::function<Reply(const Recorded&)> handler;
  QList<Recorded> requests;

 private:
  QHttpServerResponse respond(const QHttpServerRequest& request);

  QTemporaryDir dir_;
  QHttpServer server_;
  quint16 port_ = 0;
};

// What the pipeline would show, recorded; cancel() presses the overlay's cancel action.
class RecordingDisplay : public RequestDisplay {
 public:
  // A fresh one, registered as the pipeline's display.
  static std::shared_ptr<RecordingDisplay> install() {
    auto display = std::make_shared<RecordingDisplay>();
    Registry::instance().registerSingleton<RequestDisplay>(display);
    RequestDisplay::setSource([] { return registered<RequestDisplay>(); });
    return display;
  }

  void showErrorNotice(const QString& text) override { notices << text; }
  void showErrorAlert(const QString& title, const QString& debugMessage) override {
    alerts << title;
    debugMessages << debugMessage;
  }
  int showProgress(bool, std::function<void()> onCancel) override {
    cancelAction = std::move(onCancel);
    shown << ++lastKey;
    return lastKey;
  }
  void hideProgress(int key) override { hidden << key; }

  QStringList notices, alerts, debugMessages;
  QList<int> shown, hidden;
  std::function<void()> cancelAction;
  int lastKey = 0;
};

// Waits on the event loop for the future; none after the time limit.
template <class T>
bool waitFor(const Future<T>& future, int limitMs = 15000) {
  QElapsedTimer timer;
  timer.start();
  while (!future.isDone() && timer.elapsed() < limitMs) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return future.isDone();
}

// Runs the event loop for a while (lets late replies arrive).
void spin(int ms);
