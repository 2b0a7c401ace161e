#pragma once

#include "tools/common/AmqpConnection.h"
#include "tools/common/LocalRabbitBroker.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A private RabbitMQ cluster on loopback: several LocalRabbitBroker nodes with distinct
// names and ports that share one epmd, one Erlang cookie and one administrator, joined with
// `rabbitmqctl join_cluster`, and a TCP balancer (haproxy) in front of their AMQP ports, so
// that a client knows one address and reaches whichever node is alive. Nodes and balancer
// are started and stopped by pid. Blocking, like LocalRabbitBroker: use it from one thread.
//
//   LocalRabbitCluster cluster;
//   if (!cluster.start(3)) qFatal("%s", qPrintable(cluster.errorString()));
//   ... connect to 127.0.0.1:cluster.amqpPort() (the balancer) ...
//   cluster.killNode(1);     // as a crash would; restartNode(1) brings it back into the cluster
//   cluster.stop();          // also done by the destructor
class LocalRabbitCluster {
 public:
  LocalRabbitCluster();
  ~LocalRabbitCluster();
  LocalRabbitCluster(const LocalRabbitCluster&) = delete;
  LocalRabbitCluster& operator=(const LocalRabbitCluster&) = delete;

  // Starts `nodes` nodes, joins them into one cluster and starts the balancer. False with
  // errorString() on failure; nothing is left running then.
  bool start(int nodes);
  void stop();
  QString errorString() const { return error_; }

  QString host() const { return QStringLiteral("127.0.0.1"); }
  // The balancer's port: what clients are given.
  quint16 amqpPort() const { return balancerPort_; }
  quint16 epmdPort() const { return epmdPort_; }
  qint64 balancerPid() const;
  bool isBalancerRunning() const;

  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  const LocalRabbitBroker& node(int index) const { return *nodes_.at(static_cast<size_t>(index)); }
  bool isNodeRunning(int index) const;
  int runningNodeCount() const;
  // As a crash would (SIGKILL); the node's directory stays, so restartNode() rejoins it.
  bool killNode(int index);
  bool restartNode(int index);

  QString adminUser() const { return adminUser_; }
  // The administrator's settings through the balancer.
  AmqpConnection::Settings adminSettings(const QString& vhost = QStringLiteral("/")) const;

  // Administration through any running node; false (or -1, or empty) with errorString().
  QString rabbitmqctl(const QStringList& arguments, bool* ok = nullptr, const QByteArray& input = {});
  // rabbitmqctl against one node.
  QString rabbitmqctlOn(int index, const QStringList& arguments, bool* ok = nullptr);
  bool importDefinitions(const QByteArray& json);
  bool closeConnections(const QString& user);
  // The index of the node that leads the quorum queue, -1 when it cannot be told.
  int queueLeader(const QString& vhost, const QString& queue);

 private:
  LocalRabbitBroker* runningNode();
  bool joinCluster(int index);
  bool startBalancer();
  void stopBalancer();
  void stopEpmd();
  bool fail(const QString& message);

  std::vector<std::unique_ptr<LocalRabbitBroker>> nodes_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QProcess> balancer_;
  QString error_;
  QString adminUser_;
  QString adminPassword_;
  quint16 epmdPort_ = 0;
  quint16 balancerPort_ = 0;
};
