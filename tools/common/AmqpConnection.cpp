/*
 * Drives one broker connection through blocking rabbitmq-c calls and turns failures into a text in
 * error_. open() connects, logs in and opens a channel; declaring, publishing and consuming first
 * pass through ensureChannel(), and checkReply() then reads the broker's answer to a request. A
 * null connection_ means there is nothing to talk to, while channelOpen_ false on a live
 * connection means the next operation opens a new channel. nextMessage() opens no channel, so
 * consume() has to succeed before it.
 */
#include "tools/common/AmqpConnection.h"

#include <amqp.h>
#include <amqp_tcp_socket.h>

#include <sys/time.h>

namespace {

// Makes a view, not a copy: the QByteArray must outlive the library call that reads it. That is
// why callers keep their converted names in local variables instead of passing temporaries. The
// cast is needed because amqp_bytes_t holds a non-const pointer.
amqp_bytes_t bytesOf(const QByteArray& data) {
  amqp_bytes_t bytes;
  bytes.len = static_cast<size_t>(data.size());
  bytes.bytes = const_cast<char*>(data.constData());
  return bytes;
}

// Splits milliseconds into whole seconds and the rest in microseconds: 1500 gives tv_sec 1 and
// tv_usec 500000.
timeval timeoutOf(int ms) {
  timeval tv;
  tv.tv_sec = ms / 1000;
  tv.tv_usec = (ms % 1000) * 1000;
  return tv;
}

// Copies the bytes by their length, since AMQP strings carry no terminating zero. The copy stays
// valid after the library frees the reply it came from.
QString textOf(amqp_bytes_t bytes) {
  return QString::fromUtf8(static_cast<const char*>(bytes.bytes), static_cast<qsizetype>(bytes.len));
}

}  // namespace

AmqpConnection::~AmqpConnection() {
  close();
}

bool AmqpConnection::fail(const QString& message) {
  error_ = message;
  return false;
}

bool AmqpConnection::open(const Settings& settings) {
  close();
  error_.clear();
  connection_ = amqp_new_connection();
  amqp_socket_t* socket = amqp_tcp_socket_new(connection_);
  if (!socket) {
    close();
    return fail(QStringLiteral("cannot create an AMQP socket"));
  }
  // One limit serves twice: for the TCP connect here and, further down, for each later request
  // that waits for a broker reply.
  timeval timeout = timeoutOf(settings.timeoutMs);
  const QByteArray host = settings.host.toUtf8();
  const int status = amqp_socket_open_noblock(socket, host.constData(), settings.port, &timeout);
  if (status != AMQP_STATUS_OK) {
    close();
    return fail(QStringLiteral("cannot reach the broker at %1:%2: %3")
                    .arg(settings.host)
                    .arg(settings.port)
                    .arg(QString::fromUtf8(amqp_error_string2(status))));
  }
  amqp_set_rpc_timeout(connection_, &timeout);
  const QByteArray vhost = settings.vhost.toUtf8();
  const QByteArray user = settings.user.toUtf8();
  const QByteArray password = settings.password.toUtf8();
  // The first 0 sets no channel limit from this side, the second turns heartbeats off. Nothing
  // here reads the socket between calls, so heartbeats would not be answered while the caller is
  // busy.
  const amqp_rpc_reply_t reply = amqp_login(connection_, vhost.constData(), 0, settings.frameMax, 0, AMQP_SASL_METHOD_PLAIN,
                                            user.constData(), password.constData());
  if (reply.reply_type != AMQP_RESPONSE_NORMAL) {
    QString reason = QStringLiteral("login refused");
    if (reply.reply_type == AMQP_RESPONSE_SERVER_EXCEPTION && reply.reply.id == AMQP_CONNECTION_CLOSE_METHOD) {
      auto* closing = static_cast<amqp_connection_close_t*>(reply.reply.decoded);
      reason = textOf(closing->reply_text);
    } else if (reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION) {
      reason = QString::fromUtf8(amqp_error_string2(reply.library_error));
    }
    // Without a login there is no session to shut down, so the connection is destroyed directly
    // instead of through close(). The reason was copied before, because the decoded reply belongs
    // to the connection.
    amqp_destroy_connection(connection_);
    connection_ = nullptr;
    return fail(QStringLiteral("AMQP login to vhost [%1] as [%2] failed: %3").arg(settings.vhost, settings.user, reason));
  }
  return ensureChannel();
}

// Goes from the inside out: channel, connection, then the memory. Clearing the fields makes a
// second call return at once, and error_ is left alone so that a failing caller can report after
// closing. channel_ is not reset; numbering continues on the next connection.
void AmqpConnection::close() {
  if (!connection_) return;
  if (channelOpen_) amqp_channel_close(connection_, static_cast<amqp_channel_t>(channel_), AMQP_REPLY_SUCCESS);
  amqp_connection_close(connection_, AMQP_REPLY_SUCCESS);
  amqp_destroy_connection(connection_);
  connection_ = nullptr;
  channelOpen_ = false;
  confirmChannel_ = 0;
}

bool AmqpConnection::ensureChannel() {
  if (!connection_) return fail(QStringLiteral("not connected"));
  if (channelOpen_) return true;
  // A new number is taken for each attempt. If the broker closes channel 1 over a refused declare,
  // the next operation runs on channel 2, and confirmChannel_, still 1, no longer matches.
  ++channel_;
  amqp_channel_open(connection_, static_cast<amqp_channel_t>(channel_));
  if (!checkReply("channel.open")) return false;
  channelOpen_ = true;
  return true;
}

// Turns the last RPC reply into an error text; answers a channel close so that the
// connection stays usable, and forgets a connection the broker closed.
bool AmqpConnection::checkReply(const char* what) {
  const amqp_rpc_reply_t reply = amqp_get_rpc_reply(connection_);
  if (reply.reply_type == AMQP_RESPONSE_NORMAL) return true;
  const QString operation = QString::fromLatin1(what);
  if (reply.reply_type == AMQP_RESPONSE_SERVER_EXCEPTION) {
    if (reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD) {
      auto* closing = static_cast<amqp_channel_close_t*>(reply.reply.decoded);
      // The text is copied before the answer is sent, while the decoded reply is certainly still
      // valid.
      const QString text = textOf(closing->reply_text);
      amqp_channel_close_ok_t ok;
      amqp_send_method(connection_, static_cast<amqp_channel_t>(channel_), AMQP_CHANNEL_CLOSE_OK_METHOD, &ok);
      channelOpen_ = false;
      return fail(operation + QStringLiteral(": ") + text);
    }
    if (reply.reply.id == AMQP_CONNECTION_CLOSE_METHOD) {
      auto* closing = static_cast<amqp_connection_close_t*>(reply.reply.decoded);
      const QString text = textOf(closing->reply_text);
      amqp_connection_close_ok_t ok;
      // Connection-level methods travel on channel 0, whichever channel the failed request used.
      amqp_send_method(connection_, 0, AMQP_CONNECTION_CLOSE_OK_METHOD, &ok);
      amqp_destroy_connection(connection_);
      connection_ = nullptr;
      channelOpen_ = false;
      return fail(operation + QStringLiteral(": connection closed by the broker: ") + text);
    }
    return fail(operation + QStringLiteral(": unexpected broker reply"));
  }
  if (reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION)
    return fail(operation + QStringLiteral(": ") + QString::fromUtf8(amqp_error_string2(reply.library_error)));
  return fail(operation + QStringLiteral(": no reply"));
}

bool AmqpConnection::declareQueue(const QString& name, bool passive, bool durable, bool autoDelete) {
  if (!ensureChannel()) return false;
  const QByteArray queue = name.toUtf8();
  // With passive set the broker only checks that the queue exists. A missing queue, or one
  // declared with other properties, makes it close the channel, which checkReply() turns into
  // false.
  amqp_queue_declare(connection_, static_cast<amqp_channel_t>(channel_), bytesOf(queue), passive ? 1 : 0,
                     durable ? 1 : 0, 0, autoDelete ? 1 : 0, amqp_empty_table);
  return checkReply("queue.declare");
}

bool AmqpConnection::publish(const QString& queue, const QByteArray& body, const QByteArray& contentType) {
  if (!ensureChannel()) return false;
  amqp_basic_properties_t properties{};
  // The flags tell the library which properties to send; a field set without its flag is left out.
  // Delivery mode 2 marks the message persistent.
  properties._flags = AMQP_BASIC_CONTENT_TYPE_FLAG | AMQP_BASIC_DELIVERY_MODE_FLAG;
  properties.content_type = bytesOf(contentType);
  properties.delivery_mode = 2;
  const QByteArray routingKey = queue.toUtf8();
  const int status = amqp_basic_publish(connection_, static_cast<amqp_channel_t>(channel_), amqp_empty_bytes,
                                        bytesOf(routingKey), 0, 0, &properties, bytesOf(body));
  // Success means the message was written to the socket, not that the broker took it. After a
  // failed write channelOpen_ is cleared first, so that close() does not ask for a channel close
  // on a broken connection.
  if (status != AMQP_STATUS_OK) {
    channelOpen_ = false;
    close();
    return fail(QStringLiteral("basic.publish: ") + QString::fromUtf8(amqp_error_string2(status)));
  }
  return true;
}

bool AmqpConnection::publishConfirmed(const QString& queue, const QByteArray& body, int timeoutMs) {
  if (!ensureChannel()) return false;
  // Confirm mode belongs to a channel, not to the connection, so it is requested once per channel
  // number. If channel 1 was in confirm mode and channel 2 replaced it, 1 != 2 requests it again.
  if (confirmChannel_ != channel_) {
    amqp_confirm_select(connection_, static_cast<amqp_channel_t>(channel_));
    if (!checkReply("confirm.select")) return false;
    confirmChannel_ = channel_;
  }
  if (!publish(queue, body)) return false;
  for (;;) {
    amqp_frame_t frame;
    // The timeout is set anew for each frame, so it limits the silence between frames rather than
    // the whole wait.
    timeval timeout = timeoutOf(timeoutMs);
    const int status = amqp_simple_wait_frame_noblock(connection_, &frame, &timeout);
    if (status != AMQP_STATUS_OK) {
      // The connection must go: acks are accepted below without comparing delivery tags, so a late
      // one would pass for the confirm of the next message.
      close();
      return fail(QStringLiteral("no confirm for basic.publish: ") + QString::fromUtf8(amqp_error_string2(status)));
    }
    if (frame.frame_type != AMQP_FRAME_METHOD) continue;
    switch (frame.payload.method.id) {
      case AMQP_BASIC_ACK_METHOD:
        return true;
      // A nack concerns this message only; channel and connection stay open for another try.
      case AMQP_BASIC_NACK_METHOD:
        return fail(QStringLiteral("basic.publish: the broker refused the message"));
      case AMQP_CHANNEL_CLOSE_METHOD:
      case AMQP_CONNECTION_CLOSE_METHOD:
        close();
        return fail(QStringLiteral("basic.publish: closed by the broker before its confirm"));
      default:
        break;  // a basic.return or the like: the confirm follows
    }
  }
}

bool AmqpConnection::consume(const QString& queue, const QString& consumerTag) {
  if (!ensureChannel()) return false;
  const QByteArray name = queue.toUtf8();
  const QByteArray tag = consumerTag.toUtf8();
  // An empty tag lets the broker choose one. The 1 is no_ack: the broker counts a message as done
  // once it is sent, so nextMessage() acknowledges nothing.
  amqp_basic_consume(connection_, static_cast<amqp_channel_t>(channel_), bytesOf(name),
                     tag.isEmpty() ? amqp_empty_bytes : bytesOf(tag), 0, 1, 0, amqp_empty_table);
  return checkReply("basic.consume");
}

std::optional<QByteArray> AmqpConnection::nextMessage(int timeoutMs) {
  if (!connection_) {
    fail(QStringLiteral("not connected"));
    return std::nullopt;
  }
  // Lets the library reuse memory from earlier frames; without it a long consuming loop would keep
  // growing.
  amqp_maybe_release_buffers(connection_);
  amqp_envelope_t envelope;
  timeval timeout = timeoutOf(timeoutMs);
  const amqp_rpc_reply_t reply = amqp_consume_message(connection_, &envelope, &timeout, 0);
  if (reply.reply_type != AMQP_RESPONSE_NORMAL) {
    // A timeout is an ordinary outcome that keeps the connection and its consumer, so the caller
    // can simply ask again.
    if (reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION && reply.library_error == AMQP_STATUS_TIMEOUT)
      fail(QStringLiteral("no message within %1 ms").arg(timeoutMs));
    else {
      // The broker closed the connection or the socket broke: this connection is done.
      fail(QStringLiteral("the connection is closed: %1")
               .arg(QString::fromUtf8(amqp_error_string2(reply.library_error))));
      close();
    }
    return std::nullopt;
  }
  // The body is copied out because destroying the envelope frees the memory it points to.
  QByteArray body(static_cast<const char*>(envelope.message.body.bytes),
                  static_cast<qsizetype>(envelope.message.body.len));
  amqp_destroy_envelope(&envelope);
  return body;
}
