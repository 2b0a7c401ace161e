#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct amqp_connection_state_t_;

// One blocking AMQP 0-9-1 connection with one channel, for tools and tests.
// Every call blocks; use it from one thread. After a channel error the next call opens a
// fresh channel, so a refused operation does not spoil the connection.
class AmqpConnection {
 public:
  struct Settings {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 5672;
    QString vhost = QStringLiteral("/");
    QString user;
    QString password;
    int timeoutMs = 10000;
    int frameMax = 131072;
  };

  AmqpConnection() = default;
  ~AmqpConnection();
  AmqpConnection(const AmqpConnection&) = delete;
  AmqpConnection& operator=(const AmqpConnection&) = delete;

  bool open(const Settings& settings);
  void close();
  bool isOpen() const { return connection_ != nullptr; }

  bool declareQueue(const QString& name, bool passive, bool durable, bool autoDelete);
  // Publishes on the default exchange with the queue name as routing key.
  bool publish(const QString& queue, const QByteArray& body,
               const QByteArray& contentType = QByteArrayLiteral("application/json"));
  // The same, waiting until the broker confirms it has taken the message (a quorum queue:
  // once a majority of its nodes hold it). A connection lost meanwhile fails the call, so
  // the caller knows to send it again.
  bool publishConfirmed(const QString& queue, const QByteArray& body, int timeoutMs = 10000);
  bool consume(const QString& queue, const QString& consumerTag = {});
  // The next delivered body, or nothing when none arrives in time or the connection fails.
  std::optional<QByteArray> nextMessage(int timeoutMs);

  // The last failure, in the broker's words where it gave any ("ACCESS_REFUSED - ...").
  QString errorString() const { return error_; }

 private:
  bool ensureChannel();
  bool checkReply(const char* what);
  bool fail(const QString& message);

  amqp_connection_state_t_* connection_ = nullptr;
  int channel_ = 0;
  bool channelOpen_ = false;
  int confirmChannel_ = 0;  // the channel in confirm mode, 0 for none
  QString error_;
};
