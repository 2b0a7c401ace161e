/*
 * Keeps one AMQP client, its channel and a session number in a single process-wide state behind
 * static methods. Constructing an AmqpService installs a new client, connect() opens its channel,
 * and close() takes the client out and shuts it down. Both the constructor and close() raise the
 * session number; asynchronous handlers compare the number they captured with the current one, so
 * late results do not touch a newer session.
 */
#include "app/services/link/AmqpService.h"

#include "support/libs/amqp/AmqpException.h"
#include "support/utils/ErrorText.h"

#include <QHash>

#include <cstdio>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(amqpLog, "AMQP")

namespace {

struct State {
  std::unique_ptr<AmqpClient> client;
  std::optional<int> channel;
  int sessionCounter = 0;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
State& state() {
  static State s;
  return s;
}

// The developer log goes to standard error: coloured on a terminal, plain (and so without
// a colour left switched on) in a file or a pipe.
QString highlighted(const QString& text) {
#ifdef _WIN32
  static const bool terminal = _isatty(_fileno(stderr)) != 0;
#else
  static const bool terminal = isatty(fileno(stderr)) != 0;
#endif
  return terminal ? QStringLiteral("\x1b[32m") + text + QStringLiteral("\x1b[0m") : QStringLiteral(" [*]") + text;
}

// The type of a stored exception can be learned only by rethrowing it; the pointer must not be
// null.
bool isClientFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const AmqpException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// May stay empty: each callback is tested before it is called.
std::function<void()> AmqpService::connectedCallback;
std::function<void()> AmqpService::disconnectedCallback;
std::function<void(std::exception_ptr)> AmqpService::errorCallback;

AmqpService::AmqpService(AmqpSettings settings) {
  State& s = state();
  ++s.sessionCounter;
  const int session = s.sessionCounter;
  // A channel number belongs to the client that opened it and means nothing to the next one.
  s.channel.reset();
  s.client = std::make_unique<AmqpClient>(std::move(settings));
  // The session is captured by value, so an error of this client stays tied to it after the
  // counter has moved on.
  s.client->setErrorListener([session](std::exception_ptr error) { handleError(error, session); });
}

QString AmqpService::hashOf(const void* object) {
  if (!object) return QStringLiteral("null");
  // Keeps 30 bits, so the number is at most 1073741823. Two objects can share one, which is
  // acceptable for log lines only.
  return QString::number(qHash(reinterpret_cast<quintptr>(object)) & 0x3fffffff);
}

// The state keeps ownership. The pointer is null before the first client and after close(), and
// must not be held across either.
AmqpClient* AmqpService::getClient() {
  return state().client.get();
}

std::optional<int> AmqpService::channel() {
  return state().channel;
}

void AmqpService::setChannel(std::optional<int> channel) {
  state().channel = channel;
}

int AmqpService::sessionCounter() {
  return state().sessionCounter;
}

Future<AmqpService::Done> AmqpService::connect() {
  State& s = state();
  if (!s.client) return Future<Done>::ofError(std::make_exception_ptr(std::logic_error("AMQP client не инициализирован")));
  const int session = s.sessionCounter;
  AmqpClient* client = s.client.get();
  qCInfo(amqpLog).noquote() << " [*] AMQP запрошено подключение client[" + hashOf(client) + "] session[" + QString::number(session) + "]";
  Promise<Done> done;
  client->openChannel().then(
      [done, session, client](const int& channel) mutable {
        State& now = state();
        if (now.sessionCounter == session) {
          // Stored before the callback runs, so that the callback can already read channel().
          now.channel = channel;
          qCInfo(amqpLog).noquote() << highlighted(" AMQP client Connected channel[" + QString::number(channel) +
                                                   "] session[" + QString::number(session) + "]");
          if (connectedCallback) connectedCallback();
        } else {
          qCInfo(amqpLog).noquote() << " [*] AMQP channel устарел после connect session[" + QString::number(session) + "]";
          if (now.client.get() == client) client->closeChannel(channel);
        }
        // Resolved for an outdated session too, so success alone does not tell the caller that
        // channel() is set.
        done.resolve({});
      },
      [done, session](std::exception_ptr error) mutable {
        // The shared callbacks hear of the failure before the caller's own future is rejected.
        handleError(error, session);
        done.reject(error);
      });
  return done.future();
}

void AmqpService::handleError(std::exception_ptr error, int session) {
  // If session 3 is closed, the counter becomes 4, and an error that session 3 reports afterwards
  // is only logged.
  if (session != state().sessionCounter) {
    qCInfo(amqpLog).noquote() << " [*] Игнор устаревшей ошибки AMQP session[" + QString::number(session) + "] " + ErrorText::of(error);
    return;
  }
  qCWarning(amqpLog).noquote() << " [*] Исключение AMQP " + ErrorText::of(error) + " session[" + QString::number(session) + "]";
  if (errorCallback) errorCallback(error);
  // Every current error goes to errorCallback, but only an AmqpException counts as a lost
  // connection.
  if (isClientFailure(error) && disconnectedCallback) disconnectedCallback();
}

Future<AmqpService::Done> AmqpService::close() {
  State& s = state();
  const int session = s.sessionCounter;
  // Raised before the shutdown begins, so errors caused by closing count as outdated and do not
  // reach the callbacks.
  ++s.sessionCounter;
  // Moved out at once: getClient() returns null from here on, and a second close() finds nothing
  // to do.
  std::unique_ptr<AmqpClient> client = std::move(s.client);
  const std::optional<int> channel = s.channel;
  s.channel.reset();
  if (!client) {
    qCInfo(amqpLog).noquote() << " [*] AMQP закрыт session[" + QString::number(session) + "]";
    return Future<Done>::ofValue({});
  }
  Promise<Done> done;
  AmqpClient* raw = client.get();
  // The client has to outlive this call; the handlers share ownership of it until the last step is
  // done.
  auto keep = std::shared_ptr<AmqpClient>(std::move(client));
  auto closeClient = [done, keep, raw, session]() mutable {
    raw->close().then(
        [done, keep, session](const Done&) mutable {
          qCInfo(amqpLog).noquote() << " [*] AMQP закрыт session[" + QString::number(session) + "]";
          done.resolve({});
        },
        [done, keep, session](std::exception_ptr) mutable {
          qCInfo(amqpLog).noquote() << " [*] Не удалось закрыть AMQP client";
          qCInfo(amqpLog).noquote() << " [*] AMQP закрыт session[" + QString::number(session) + "]";
          // A failed shutdown still resolves, so callers can go on to build a new client without
          // handling an error.
          done.resolve({});
        });
  };
  // The channel is closed before the client, and a failure there does not stop the client from
  // being closed.
  if (channel) {
    raw->closeChannel(*channel).then([closeClient](const Done&) mutable { closeClient(); },
                                     [closeClient](std::exception_ptr) mutable {
                                       qCInfo(amqpLog).noquote() << " [*] Не удалось закрыть AMQP channel";
                                       closeClient();
                                     });
  } else {
    closeClient();
  }
  return done.future();
}
