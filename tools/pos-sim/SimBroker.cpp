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
  if (isCluster()) return clusterPort_;
  return broker_ ? broker_->amqpPort() : 0;
}

qint64 SimBroker::brokerPid() const {
  return nodePid_;
}

quint16 SimBroker::epmdPort() const {
  if (isCluster()) return clusterEpmdPort_;
  return broker_ ? broker_->epmdPort() : 0;
}

bool SimBroker::start(const QString& externalUrl, int clusterNodes) {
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
  clusterNodes_ = clusterNodes;
  if (isCluster()) {
    bool started = false;
    QMetaObject::invokeMethod(
        worker_,
        [this, &started] {
          cluster_ = std::make_unique<LocalRabbitCluster>();
          started = cluster_->start(clusterNodes_);
          if (!started) {
            error_ = cluster_->errorString();
            cluster_.reset();
            return;
          }
          clusterPort_ = cluster_->amqpPort();
          clusterEpmdPort_ = cluster_->epmdPort();
          nodePid_ = cluster_->node(0).brokerPid();
          noteNodes();
        },
        Qt::BlockingQueuedConnection);
    if (!started) stopWorker();
    return started;
  }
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
        if (cluster_) cluster_->stop();
        cluster_.reset();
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
    account.host = host();
    account.port = amqpPort();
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
                      Json{{"user", SimJson::str(cluster_ ? cluster_->adminUser() : broker_->adminUser())},
                           {"vhost", SimJson::str(account.vhost)},
                           {"configure", ".*"},
                           {"write", ".*"},
                           {"read", ".*"}}})},
        {"queues", Json::array({Json{{"name", SimJson::str(queue)},
                                     {"vhost", SimJson::str(account.vhost)},
                                     {"durable", true},
                                     {"auto_delete", false},
                                     {"arguments", cluster_ ? Json{{"x-queue-type", "quorum"}} : Json::object()}}})}};
    // On a cluster the queue is a quorum queue: it lives on every node and outlives one of them.
    const bool imported = cluster_ ? cluster_->importDefinitions(SimJson::dump(definitions))
                                   : broker_->importDefinitions(SimJson::dump(definitions));
    if (!imported) {
      *error = cluster_ ? cluster_->errorString() : broker_->errorString();
      return std::nullopt;
    }
  }
  accounts_.insert(queue, account);
  return account;
}

bool SimBroker::declareOnWorker(const SimBrokerAccount& account, QString* error) {
  if (cluster_) {
    // A passive declare through the balancer is quick; only a queue that is really gone is made
    // again, through whichever nodes are up, as the quorum queue it was made as.
    AmqpConnection probe;
    if (probe.open(cluster_->adminSettings(account.vhost)) && probe.declareQueue(account.queue, true, true, false))
      return true;
    const Json definitions{{"queues", Json::array({Json{{"name", SimJson::str(account.queue)},
                                                         {"vhost", SimJson::str(account.vhost)},
                                                         {"durable", true},
                                                         {"auto_delete", false},
                                                         {"arguments", Json{{"x-queue-type", "quorum"}}}}})}};
    if (cluster_->importDefinitions(SimJson::dump(definitions))) return true;
    *error = cluster_->errorString();
    return false;
  }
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
    const QStringList command{QStringLiteral("delete_queue"), QStringLiteral("-p"), account.vhost, account.queue};
    if (cluster_) cluster_->rabbitmqctl(command, &ok);
    else broker_->rabbitmqctl(command, &ok);
    const QString error = ok ? QString() : cluster_ ? cluster_->errorString() : broker_->errorString();
    onOwner([done, ok, error] { done(ok, error); });
  });
}

void SimBroker::closeConnections(const QString& user, Done done) {
  onWorker([this, user, done] {
    QString error;
    bool ok = false;
    if (external_) error = QStringLiteral("closing connections needs the simulator's own broker");
    else if (cluster_ && !(ok = cluster_->closeConnections(user))) error = cluster_->errorString();
    else if (!cluster_ && !(ok = broker_->closeConnections(user))) error = broker_->errorString();
    onOwner([done, ok, error] { done(ok, error); });
  });
}

bool SimBroker::isUp() const {
  if (external_) return true;
  if (isCluster()) {
    const QMutexLocker lock(&nodesMutex_);
    int running = 0;
    for (const Json& node : nodes_["nodes"])
      if (LocalProcesses::isAlive(node["pid"].get<qint64>())) ++running;
    return LocalProcesses::isAlive(nodes_["balancer_pid"].get<qint64>()) && running * 2 > clusterNodes_;
  }
  return !down_ && LocalProcesses::isAlive(nodePid_);
}

// Worker thread: the owner reads the nodes through this copy only.
void SimBroker::noteNodes() {
  Json nodes = Json::array();
  for (int i = 0; i < cluster_->nodeCount(); ++i)
    nodes.push_back(Json{{"name", SimJson::str(cluster_->node(i).nodeName())},
                         {"amqp_port", cluster_->node(i).amqpPort()},
                         {"pid", cluster_->isNodeRunning(i) ? cluster_->node(i).brokerPid() : 0}});
  const QMutexLocker lock(&nodesMutex_);
  nodes_ = Json{{"balancer_port", clusterPort_}, {"balancer_pid", cluster_->balancerPid()}, {"nodes", nodes}};
}

Json SimBroker::clusterState() const {
  const QMutexLocker lock(&nodesMutex_);
  return nodes_;
}

void SimBroker::killNode(int index, Done done) {
  if (!isCluster()) return done(false, QStringLiteral("killing one node needs --broker-cluster"));
  if (index < 0 || index >= clusterNodes_) return done(false, QStringLiteral("no such node"));
  onWorker([this, index, done] {
    publishers_.clear();
    cluster_->killNode(index);
    noteNodes();
    onOwner([done] { done(true, {}); });
  });
}

void SimBroker::restartNode(int index, Done done) {
  if (!isCluster()) return done(false, QStringLiteral("restarting one node needs --broker-cluster"));
  if (index < 0 || index >= clusterNodes_) return done(false, QStringLiteral("no such node"));
  onWorker([this, index, done] {
    const bool ok = cluster_->restartNode(index);
    const QString error = ok ? QString() : cluster_->errorString();
    noteNodes();
    onOwner([done, ok, error] { done(ok, error); });
  });
}

void SimBroker::queueLeader(const SimBrokerAccount& account, std::function<void(int node)> done) {
  if (!isCluster()) return done(-1);
  onWorker([this, account, done] {
    const int leader = cluster_->queueLeader(account.vhost, account.queue);
    onOwner([done, leader] { done(leader); });
  });
}

void SimBroker::memory(std::function<void(Json)> done) {
  if (external_) return done(Json());
  onWorker([this, done] {
    const QStringList status{QStringLiteral("status"), QStringLiteral("--formatter"), QStringLiteral("json")};
    QList<QString> outputs;
    bool ok = false;
    if (cluster_) {
      for (int i = 0; i < cluster_->nodeCount(); ++i) {
        const QString output = cluster_->rabbitmqctlOn(i, status, &ok);
        if (ok) outputs.append(output);
      }
    } else if (broker_) {
      const QString output = broker_->rabbitmqctl(status, &ok);
      if (ok) outputs.append(output);
    }
    Json byKind = Json::object();
    qint64 total = 0, connections = 0, queues = 0;
    for (const QString& output : outputs) {
      const std::optional<Json> parsed = SimJson::parse(output.toUtf8());
      if (!parsed || !parsed->is_object() || !(*parsed)["memory"].is_object()) continue;
      for (const auto& [kind, value] : (*parsed)["memory"].items()) {
        if (!value.is_number_integer()) continue;
        const qint64 bytes = value.get<qint64>();
        byKind[kind] = byKind.value(kind, 0LL) + bytes;
        if (kind.starts_with("connection_")) connections += bytes;
        if (kind.find("queue_procs") != std::string::npos) queues += bytes;
      }
      const Json& all = (*parsed)["memory"]["total"];
      if (all.is_object() && all["erlang"].is_number_integer()) total += all["erlang"].get<qint64>();
    }
    const Json memory{{"nodes", outputs.size()}, {"total", total}, {"connections", connections}, {"queues", queues},
                      {"by_kind", byKind}};
    onOwner([done, memory] { done(memory); });
  });
}

void SimBroker::killBroker(Done done) {
  if (external_) return done(false, QStringLiteral("killing the broker needs the simulator's own broker"));
  if (isCluster()) return done(false, QStringLiteral("on a cluster, kill one node: {\"action\": \"kill\", \"node\": 1}"));
  down_ = true;
  onWorker([this, done] {
    publishers_.clear();
    broker_->killNode();
    onOwner([done] { done(true, {}); });
  });
}

void SimBroker::restartBroker(Done done) {
  if (external_) return done(false, QStringLiteral("restarting the broker needs the simulator's own broker"));
  if (isCluster())
    return done(false, QStringLiteral("on a cluster, restart one node: {\"action\": \"restart\", \"node\": 1}"));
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
  // A cluster that has just lost a node takes a few seconds to route to the others.
  const int attempts = cluster_ ? 6 : 2;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (attempt > 0 && cluster_) QThread::msleep(500);
    std::shared_ptr<AmqpConnection>& connection = publishers_[account.vhost];
    if (!connection || !connection->isOpen()) {
      connection = std::make_shared<AmqpConnection>();
      const bool opened = external_  ? connection->open(settingsOf(account, external_->user, external_->password))
                          : cluster_ ? connection->open(cluster_->adminSettings(account.vhost))
                                     : connection->open(broker_->adminSettings(account.vhost));
      if (!opened) {
        *error = connection->errorString();
        connection.reset();
        continue;
      }
    }
    // Through the balancer a connection may lead to a node that has just died; only the
    // broker's confirm tells that the message is kept.
    if (cluster_ ? connection->publishConfirmed(account.queue, body) : connection->publish(account.queue, body)) return true;
    *error = connection->errorString();
    connection.reset();
  }
  return false;
}
