#include "tools/pos-sim/SimBroker.h"

#include "tools/common/AmqpConnection.h"
#include "tools/common/LocalProcesses.h"
#include "tools/pos-sim/SimJson.h"
#include "tools/pos-sim/SimRandom.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QString exactly(const QString& name) {
  return QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$');
}

AmqpConnection::Settings settingsOf(const SimBrokerAccount& account, const QString& user, const QString& password) {
  AmqpConnection::Settings settings;
  settings.host = account.host;
  settings.port = account.port;
  settings.vhost = account.vhost;
  settings.user = user;
  settings.password = password;
  return settings;
}

}  // namespace

SimBroker::SimBroker(QObject* parent) : QObject(parent) {}

SimBroker::~SimBroker() {
  stop();
}

QString SimBroker::host() const {
  return external_ ? external_->host : QStringLiteral("127.0.0.1");
}

quint16 SimBroker::amqpPort() const {
  if (external_) return external_->port;
  return broker_ ? broker_->amqpPort() : 0;
}

qint64 SimBroker::brokerPid() const {
  return nodePid_;
}

quint16 SimBroker::epmdPort() const {
  return broker_ ? broker_->epmdPort() : 0;
}

bool SimBroker::start(const QString& externalUrl) {
  if (!externalUrl.isEmpty()) {
    const QUrl url(externalUrl);
    if (!url.isValid() || url.scheme() != QLatin1String("amqp") || url.host().isEmpty() || url.userName().isEmpty()) {
      error_ = QStringLiteral("--broker-url must look like amqp://user:password@host:5672/vhost");
      return false;
    }
    SimBrokerAccount account;
    account.host = url.host();
    account.port = static_cast<quint16>(url.port(5672));
    const QString path = url.path(QUrl::FullyDecoded);
    account.vhost = path.size() > 1 ? path.mid(1) : QStringLiteral("/");
    account.user = url.userName(QUrl::FullyDecoded);
    account.password = url.password(QUrl::FullyDecoded);
    AmqpConnection probe;
    if (!probe.open(settingsOf(account, account.user, account.password))) {
      error_ = QStringLiteral("the broker at %1 cannot be used: %2").arg(url.toDisplayString(QUrl::RemoveUserInfo), probe.errorString());
      return false;
    }
    external_ = account;
  }
  startWorker();
  if (external_) return true;
  // The node's start script is a QProcess: it is started, waited on and ended on the worker,
  // the one thread that later kills and restarts it.
  bool started = false;
  QMetaObject::invokeMethod(
      worker_,
      [this, &started] {
        broker_ = std::make_unique<LocalRabbitBroker>();
        started = broker_->start();
        if (!started) {
          error_ = broker_->errorString();
          broker_.reset();
        } else {
          nodePid_ = broker_->brokerPid();
        }
      },
      Qt::BlockingQueuedConnection);
  if (!started) stopWorker();
  return started;
}

void SimBroker::startWorker() {
  worker_ = new QObject;
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.setObjectName(QStringLiteral("pos-sim broker"));
  thread_.start();
}

void SimBroker::stopWorker() {
  thread_.quit();
  thread_.wait();
  worker_ = nullptr;
}

void SimBroker::stop() {
  if (!thread_.isRunning()) return;
  // Connections close before the broker goes, both on the thread that owns them.
  QMetaObject::invokeMethod(
      worker_,
      [this] {
        publishers_.clear();
        if (broker_) broker_->stop();
        broker_.reset();
      },
      Qt::BlockingQueuedConnection);
  stopWorker();
}

void SimBroker::onWorker(std::function<void()> task) {
  if (worker_) QMetaObject::invokeMethod(worker_, std::move(task), Qt::QueuedConnection);
}

void SimBroker::onOwner(std::function<void()> task) {
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void SimBroker::provisionDisplay(const QString& terminalId, const QString& componentKey, Provisioned done) {
  onWorker([this, terminalId, componentKey, done] {
    QString error;
    const std::optional<SimBrokerAccount> account = provisionOnWorker(terminalId, componentKey, &error);
    onOwner([done, account, error] { done(account, error); });
  });
}

std::optional<SimBrokerAccount> SimBroker::provisionOnWorker(const QString& terminalId, const QString& componentKey,
                                                             QString* error) {
  const QString queue = terminalId + QLatin1Char('-') + componentKey;
  if (const auto known = accounts_.find(queue); known != accounts_.end()) {
    // Every connect declares the queue again, so one deleted on the broker since is back.
    if (!declareOnWorker(*known, error)) return std::nullopt;
    return *known;
  }
  SimBrokerAccount account;
  if (external_) {
    account = *external_;
    account.queue = queue;
    AmqpConnection connection;
    if (!connection.open(settingsOf(account, account.user, account.password)) ||
        !connection.declareQueue(queue, false, true, false)) {
      *error = connection.errorString();
      return std::nullopt;
    }
  } else {
    account.host = broker_->host();
    account.port = broker_->amqpPort();
    account.vhost = QStringLiteral("display-") + terminalId;
    account.user = QStringLiteral("display-") + terminalId;
    account.password = SimRandom::alnum(24);
    account.queue = queue;
    // The display may only read (and passively declare) its own queue; the simulator's
    // administrator publishes into it.
    const Json definitions{
        {"users", Json::array({Json{{"name", SimJson::str(account.user)}, {"password", SimJson::str(account.password)},
                                    {"tags", ""}}})},
        {"vhosts", Json::array({Json{{"name", SimJson::str(account.vhost)}}})},
        {"permissions",
         Json::array({Json{{"user", SimJson::str(account.user)},
                           {"vhost", SimJson::str(account.vhost)},
                           {"configure", SimJson::str(exactly(queue))},
                           {"write", "^$"},
                           {"read", SimJson::str(exactly(queue))}},
                      Json{{"user", SimJson::str(broker_->adminUser())},
                           {"vhost", SimJson::str(account.vhost)},
                           {"configure", ".*"},
                           {"write", ".*"},
                           {"read", ".*"}}})},
        {"queues", Json::array({Json{{"name", SimJson::str(queue)},
                                     {"vhost", SimJson::str(account.vhost)},
                                     {"durable", true},
                                     {"auto_delete", false},
                                     {"arguments", Json::object()}}})}};
    if (!broker_->importDefinitions(SimJson::dump(definitions))) {
      *error = broker_->errorString();
      return std::nullopt;
    }
  }
  accounts_.insert(queue, account);
  return account;
}

bool SimBroker::declareOnWorker(const SimBrokerAccount& account, QString* error) {
  if (!external_) {
    if (broker_->declareQueue(account.vhost, account.queue)) return true;
    *error = broker_->errorString();
    return false;
  }
  AmqpConnection connection;
  if (connection.open(settingsOf(account, external_->user, external_->password)) &&
      connection.declareQueue(account.queue, false, true, false))
    return true;
  *error = connection.errorString();
  return false;
}

void SimBroker::deleteQueue(const SimBrokerAccount& account, Done done) {
  if (external_) return done(false, QStringLiteral("deleting queues needs the simulator's own broker"));
  onWorker([this, account, done] {
    bool ok = false;
    broker_->rabbitmqctl({QStringLiteral("delete_queue"), QStringLiteral("-p"), account.vhost, account.queue}, &ok);
    const QString error = ok ? QString() : broker_->errorString();
    onOwner([done, ok, error] { done(ok, error); });
  });
}

void SimBroker::closeConnections(const QString& user, Done done) {
  onWorker([this, user, done] {
    QString error;
    bool ok = false;
    if (external_) error = QStringLiteral("closing connections needs the simulator's own broker");
    else if (!(ok = broker_->closeConnections(user))) error = broker_->errorString();
    onOwner([done, ok, error] { done(ok, error); });
  });
}

bool SimBroker::isUp() const {
  if (external_) return true;
  return !down_ && LocalProcesses::isAlive(nodePid_);
}

void SimBroker::killBroker(Done done) {
  if (external_) return done(false, QStringLiteral("killing the broker needs the simulator's own broker"));
  down_ = true;
  onWorker([this, done] {
    publishers_.clear();
    broker_->killNode();
    onOwner([done] { done(true, {}); });
  });
}

void SimBroker::restartBroker(Done done) {
  if (external_) return done(false, QStringLiteral("restarting the broker needs the simulator's own broker"));
  down_ = true;
  onWorker([this, done] {
    publishers_.clear();
    const bool ok = broker_->restartNode();
    const QString error = ok ? QString() : broker_->errorString();
    nodePid_ = broker_->brokerPid();
    down_ = !ok;
    onOwner([done, ok, error] { done(ok, error); });
  });
}

void SimBroker::publish(const SimBrokerAccount& account, const QByteArray& body, Done done) {
  onWorker([this, account, body, done] {
    QString error;
    const bool ok = publishOnWorker(account, body, &error);
    if (done) onOwner([done, ok, error] { done(ok, error); });
  });
}

bool SimBroker::publishOnWorker(const SimBrokerAccount& account, const QByteArray& body, QString* error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::shared_ptr<AmqpConnection>& connection = publishers_[account.vhost];
    if (!connection || !connection->isOpen()) {
      connection = std::make_shared<AmqpConnection>();
      const bool opened = external_ ? connection->open(settingsOf(account, external_->user, external_->password))
                                    : connection->open(broker_->adminSettings(account.vhost));
      if (!opened) {
        *error = connection->errorString();
        connection.reset();
        continue;
      }
    }
    if (connection->publish(account.queue, body)) return true;
    *error = connection->errorString();
    connection.reset();
  }
  return false;
}
