#pragma once

#include "tools/common/AmqpConnection.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A private RabbitMQ node for tests and the simulator: loopback only, free ports, its own
// temporary directory, Erlang cookie and epmd port, no plugins. It is started without
// systemd from the broker's own scripts and stopped by pid, together with the epmd it
// leaves behind (found by its private port, so no other epmd is ever touched).
//
//   LocalRabbitBroker broker;
//   if (!broker.start()) qFatal("%s", qPrintable(broker.errorString()));
//   broker.importDefinitions(...);  // vhosts, users, permissions, queues in one call
//   ... connect to 127.0.0.1:broker.amqpPort() ...
//   broker.stop();                  // also done by the destructor
//
// start() takes several seconds: start one broker per test binary, not per test. The
// administration calls run rabbitmqctl (about a second each) and block; they may be
// called from one worker thread at a time.
class LocalRabbitBroker {
 public:
  LocalRabbitBroker();
  ~LocalRabbitBroker();
  LocalRabbitBroker(const LocalRabbitBroker&) = delete;
  LocalRabbitBroker& operator=(const LocalRabbitBroker&) = delete;

  void setStartTimeoutSeconds(int seconds) { startTimeoutSeconds_ = seconds; }

  // What the nodes of one cluster share: epmd (owned by the cluster, not by a member), the
  // Erlang cookie and the administrator. Set before start(); the node name is its own.
  struct Membership {
    quint16 epmdPort = 0;
    QString cookie;
    QString nodeName;
    QString adminUser;
    QString adminPassword;
  };
  void setMembership(const Membership& membership) { membership_ = membership; }

  // Blocks until the node accepts AMQP connections. False with errorString() when the
  // broker cannot be started; nothing is left running then.
  bool start();
  // Stops the node and its epmd by pid and removes the temporary directory. Idempotent.
  void stop();
  bool isRunning() const;
  // Stops only the node, as a crash or an upgrade would: the directory (users, vhosts,
  // durable queues), the ports and epmd stay, so restartNode() brings the same broker back.
  void stopNode();
  bool restartNode();
  // Kills the node with SIGKILL, as a crash would; restartNode() brings it back.
  void killNode();

  QString errorString() const { return error_; }
  QString host() const { return QStringLiteral("127.0.0.1"); }
  quint16 amqpPort() const { return amqpPort_; }
  quint16 epmdPort() const { return epmdPort_; }
  QString nodeName() const { return nodeName_; }
  qint64 brokerPid() const { return brokerPid_; }
  QString directory() const;
  QString logFile() const;

  // The administrator created at start (random password, all rights on "/" and on every
  // vhost created through addVhost or importDefinitions that grants them).
  QString adminUser() const { return adminUser_; }
  QString adminPassword() const { return adminPassword_; }
  AmqpConnection::Settings adminSettings(const QString& vhost = QStringLiteral("/")) const;

  // Administration. Each returns false with errorString() on failure.
  bool addVhost(const QString& vhost);
  bool addUser(const QString& user, const QString& password);
  bool setPermissions(const QString& vhost, const QString& user, const QString& configure, const QString& write,
                      const QString& read);
  // The broker's definitions JSON ("users", "vhosts", "permissions", "queues", ...); users
  // may carry a plain "password". One rabbitmqctl call for everything.
  bool importDefinitions(const QByteArray& json);
  // Declares a queue over AMQP as the administrator (the admin needs rights on the vhost).
  bool declareQueue(const QString& vhost, const QString& queue, bool durable = true, bool autoDelete = false);
  // Closes every AMQP connection of the user.
  bool closeConnections(const QString& user);
  // Open AMQP connections (of one user when given) and consumers (on one queue when
  // given); -1 when the broker cannot be asked.
  int connectionCount(const QString& user = {});
  int consumerCount(const QString& vhost, const QString& queue = {});

  // Runs rabbitmqctl against this node; its standard output, or nothing with ok false.
  QString rabbitmqctl(const QStringList& arguments, bool* ok = nullptr, const QByteArray& input = {},
                      int timeoutMs = 60000);

 private:
  bool prepareDirectory();
  bool launchNode();
  QProcessEnvironment environment() const;
  QString failStart(const QString& message);
  QString consoleTail() const;
  void stopEpmd();

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QProcess> server_;
  QString error_;
  QString nodeName_;
  QString adminUser_;
  QString adminPassword_;
  quint16 amqpPort_ = 0;
  quint16 distPort_ = 0;
  quint16 epmdPort_ = 0;
  qint64 brokerPid_ = 0;
  int startTimeoutSeconds_ = 120;
  std::optional<Membership> membership_;
};
