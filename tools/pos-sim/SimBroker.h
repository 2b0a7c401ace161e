#pragma once

#include "tools/common/LocalRabbitBroker.h"
#include "tools/common/LocalRabbitCluster.h"
#include "tools/pos-sim/SimJson.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <atomic>

#include <functional>
#include <memory>
#include <optional>

class AmqpConnection;

// Broker credentials handed to one display in its connect reply.
struct SimBrokerAccount {
  QString host;
  quint16 port = 0;
  QString vhost;
  QString user;
  QString password;
  QString queue;
};

// The simulator's side of RabbitMQ: its own private broker (or an existing one given by
// URL), the per-display accounts and queues, and publishing as the POS plugin. Every
// broker call runs on one worker thread; results come back on the owner's thread.
class SimBroker : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(bool ok, QString error)>;
  using Provisioned = std::function<void(std::optional<SimBrokerAccount> account, QString error)>;

  explicit SimBroker(QObject* parent = nullptr);
  ~SimBroker() override;

  // Starts the private broker (blocking), a private cluster of `clusterNodes` nodes behind
  // a balancer when above 0, or checks the existing one at amqp://user:pass@host:port/vhost.
  bool start(const QString& externalUrl, int clusterNodes = 0);
  void stop();
  QString errorString() const { return error_; }

  bool ownsBroker() const { return !external_; }
  bool isCluster() const { return clusterNodes_ > 0; }
  QString host() const;
  quint16 amqpPort() const;
  qint64 brokerPid() const;
  quint16 epmdPort() const;

  // Creates (once per terminal) the display's queue "<terminal id>-<component key>" with a
  // vhost and user that reach only that queue.
  void provisionDisplay(const QString& terminalId, const QString& componentKey, Provisioned done);
  void closeConnections(const QString& user, Done done);
  // Deletes the display's queue on the private broker, as an operator might; its next
  // connect declares it again.
  void deleteQueue(const SimBrokerAccount& account, Done done);
  // The private broker killed with SIGKILL, as a crash would, and started again on the same
  // ports with the same accounts and queues. Not available with an external broker.
  void killBroker(Done done);
  void restartBroker(Done done);
  // One node of the cluster (0-based), killed as a crash would, and started again into it.
  void killNode(int index, Done done);
  void restartNode(int index, Done done);
  // The node that leads the display's queue (0-based), -1 when it cannot be told.
  void queueLeader(const SimBrokerAccount& account, std::function<void(int node)> done);
  // The broker's own account of its memory ("rabbitmqctl status"), in bytes by kind, summed
  // over the running nodes: {"nodes", "total", "connections", "queues", "by_kind": {...}}.
  void memory(std::function<void(Json memory)> done);
  // The cluster's nodes: name, AMQP port, pid (0 while down); the balancer's pid.
  Json clusterState() const;
  // False while the private broker is down: killed, crashed or restarting; a cluster is up
  // while its balancer and a majority of its nodes run.
  bool isUp() const;
  void publish(const SimBrokerAccount& account, const QByteArray& body, Done done);

 private:
  void startWorker();
  void stopWorker();
  void onWorker(std::function<void()> task);
  void onOwner(std::function<void()> task);
  std::optional<SimBrokerAccount> provisionOnWorker(const QString& terminalId, const QString& componentKey,
                                                    QString* error);
  bool publishOnWorker(const SimBrokerAccount& account, const QByteArray& body, QString* error);
  bool declareOnWorker(const SimBrokerAccount& account, QString* error);

  void noteNodes();

  std::unique_ptr<LocalRabbitBroker> broker_;
  std::unique_ptr<LocalRabbitCluster> cluster_;
  int clusterNodes_ = 0;
  quint16 clusterPort_ = 0;
  quint16 clusterEpmdPort_ = 0;
  mutable QMutex nodesMutex_;
  Json nodes_;  // the cluster's nodes as last seen by the worker
  std::optional<SimBrokerAccount> external_;
  QThread thread_;
  QObject* worker_ = nullptr;
  QString error_;
  std::atomic<bool> down_{false};
  std::atomic<qint64> nodePid_{0};
  // Worker-thread state.
  QHash<QString, SimBrokerAccount> accounts_;
  QHash<QString, std::shared_ptr<AmqpConnection>> publishers_;
};
