/*
 * Runs the blocking rabbitmq-c connection on a thread of its own. run() alternates between
 * commands queued by post() and pump(), which sleeps on the socket, sends heartbeats and reads one
 * delivery or other frame at a time. Deliveries go through the mailbox, while results, consumer
 * ends and errors reach the client through toOwner(). The protocol thread uses the connection and
 * consumers_ without a lock; mutex_ guards the command queue and stopping_, ownerMutex_ guards
 * owner_. A lost connection leaves connection_ null, and the next openChannel() connects again.
 */
#include "support/libs/amqp/AmqpWorker.h"

#include "support/libs/amqp/AmqpClient.h"

#include <amqp_tcp_socket.h>

#include <algorithm>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A view, not a copy: the string must outlive the call it is passed to. The library only reads it,
// hence the const_cast.
amqp_bytes_t bytes(const std::string& text) {
  return amqp_bytes_t{text.size(), const_cast<char*>(text.data())};
}

std::string text(amqp_bytes_t value) {
  return std::string(static_cast<const char*>(value.bytes), value.len);
}

// After a large body glibc keeps the freed pages (its mmap threshold rises with every
// large free), so a few junk messages would hold hundreds of megabytes for good.
// Commands go before reading the socket, but not for longer than this.
constexpr std::chrono::milliseconds kReadAtLeastEvery{2500};

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

AmqpWorker::AmqpWorker(AmqpSettings settings, AmqpClient* owner, std::shared_ptr<AmqpMailbox> mailbox)
    : settings_(std::move(settings)), owner_(owner), mailbox_(std::move(mailbox)) {}

AmqpWorker::~AmqpWorker() {
  destroyConnection();
}

void AmqpWorker::start() {
  // The thread's own shared_ptr keeps the worker alive after the client has let go of it, so it
  // can finish without a join.
  std::thread([self = shared_from_this()] { self->run(); }).detach();
}

void AmqpWorker::post(std::function<void(AmqpWorker&)> command) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back(std::move(command));
  }
  // Both are needed: wake_ ends the wait of a run() without a connection, wakeup_ ends the sleep
  // on the socket inside pump().
  wake_.notify_all();
  wakeup_.wake();
}

void AmqpWorker::detach() {
  {
    std::lock_guard lock(ownerMutex_);
    // Taking ownerMutex_ waits for a toOwner() in progress; after this, later calls find null and
    // are dropped.
    owner_ = nullptr;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  wakeup_.wake();
}

void AmqpWorker::toOwner(std::function<void(AmqpClient&)> fn) {
  std::lock_guard lock(ownerMutex_);
  if (!owner_) return;
  AmqpClient* owner = owner_;
  // Posted with the lock held, so the client cannot pass detach() and be destroyed between the
  // null check and the post. Qt discards queued calls whose receiver is gone before they run.
  QMetaObject::invokeMethod(owner, [owner, fn = std::move(fn)] { fn(*owner); }, Qt::QueuedConnection);
}

void AmqpWorker::run() {
  for (;;) {
    std::function<void(AmqpWorker&)> command;
    {
      std::unique_lock lock(mutex_);
      // With a connection there is no wait here: pump() does the sleeping, on the socket, so that
      // frames are noticed too.
      if (!connection_) wake_.wait(lock, [this] { return stopping_ || !commands_.empty(); });
      // Commands already queued still run after a stop; the thread ends only when the queue is
      // empty.
      if (stopping_ && commands_.empty()) break;
      if (!commands_.empty()) {
        command = std::move(commands_.front());
        commands_.pop_front();
      }
    }
    if (command) {
      // Runs with mutex_ released: post() must not block during network calls, and
      // closeConnection() and sleepInterruptibly() lock it themselves.
      command(*this);
      // A command that went through had the broker's answer.
      if (connection_) heartbeat_.received(std::chrono::steady_clock::now());
      // pump() runs only when no command is queued, so a long series of commands needs its
      // heartbeats sent from here.
      keepAlive();
    } else {
      pump();
    }
  }
  destroyConnection();
}

// False means stopping. A newly posted command also notifies wake_, but the predicate sends the
// wait back for the rest of the delay.
bool AmqpWorker::sleepInterruptibly(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, delay, [this] { return stopping_; });
}

// Returns only for a normal reply and throws for the others. When the library fails or the broker
// closes the connection, connectionLost() also tells the consumers and the error listener, so the
// failure arrives both in the future and there.
void AmqpWorker::check(amqp_rpc_reply_t reply, const std::string& what, int channel) {
  switch (reply.reply_type) {
    case AMQP_RESPONSE_NORMAL:
      return;
    case AMQP_RESPONSE_NONE:
      throw AmqpException(AmqpException::Kind::ConnectionError, what + ": missing reply");
    case AMQP_RESPONSE_LIBRARY_EXCEPTION: {
      const auto kind = reply.library_error == AMQP_STATUS_HEARTBEAT_TIMEOUT ? AmqpException::Kind::HeartbeatFailed
                                                                             : AmqpException::Kind::ConnectionError;
      AmqpException error(kind, what + ": " + amqp_error_string2(reply.library_error));
      connectionLost(error);
      throw error;
    }
    case AMQP_RESPONSE_SERVER_EXCEPTION:
      if (reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD) {
        const auto* close = static_cast<amqp_channel_close_t*>(reply.reply.decoded);
        amqp_channel_close_ok_t ok{};
        amqp_send_method(connection_, static_cast<amqp_channel_t>(channel), AMQP_CHANNEL_CLOSE_OK_METHOD, &ok);
        throw AmqpException(AmqpException::Kind::ChannelError,
                            what + ": " + std::to_string(close->reply_code) + " " + text(close->reply_text));
      }
      if (reply.reply.id == AMQP_CONNECTION_CLOSE_METHOD) {
        const auto* close = static_cast<amqp_connection_close_t*>(reply.reply.decoded);
        amqp_connection_close_ok_t ok{};
        amqp_send_method(connection_, 0, AMQP_CONNECTION_CLOSE_OK_METHOD, &ok);
        // Built before connectionLost(): close points into memory that goes with the connection.
        AmqpException error(AmqpException::Kind::ConnectionError,
                            what + ": " + std::to_string(close->reply_code) + " " + text(close->reply_text));
        connectionLost(error);
        throw error;
      }
      throw AmqpException(AmqpException::Kind::FatalError, what + ": unexpected server method");
  }
  throw AmqpException(AmqpException::Kind::FatalError, what + ": unknown reply");
}

bool AmqpWorker::tryConnectOnce(std::string& error) {
  connection_ = amqp_new_connection();
  amqp_socket_t* socket = amqp_tcp_socket_new(connection_);
  if (!socket) {
    error = "cannot create a socket";
    destroyConnection();
    return false;
  }
  const auto timeoutMs = settings_.socketTimeout.count();
  // Milliseconds split into seconds and microseconds: 1500 gives 1 and 500000, the default 10000
  // gives 10 and 0.
  timeval timeout{static_cast<time_t>(timeoutMs / 1000), static_cast<suseconds_t>((timeoutMs % 1000) * 1000)};
  const int status = amqp_socket_open_noblock(socket, settings_.host.c_str(), settings_.port, &timeout);
  if (status != AMQP_STATUS_OK) {
    error = amqp_error_string2(status);
    destroyConnection();
    return false;
  }
  // Limits how long later calls such as channel.open wait for the broker's reply; without it a
  // silent broker would hold the protocol thread there.
  amqp_set_rpc_timeout(connection_, &timeout);
  // Without consumer_cancel_notify the broker drops a consumer silently when its queue is
  // deleted, and the display would wait forever on a consumer that no longer exists.
  amqp_table_entry_t capability;
  capability.key = amqp_cstring_bytes("consumer_cancel_notify");
  capability.value.kind = AMQP_FIELD_KIND_BOOLEAN;
  capability.value.value.boolean = 1;
  amqp_table_entry_t property[2];
  property[0].key = amqp_cstring_bytes("connection_name");
  property[0].value.kind = AMQP_FIELD_KIND_UTF8;
  property[0].value.value.bytes = bytes(settings_.connectionName);
  property[1].key = amqp_cstring_bytes("capabilities");
  property[1].value.kind = AMQP_FIELD_KIND_TABLE;
  property[1].value.value.table = amqp_table_t{1, &capability};
  amqp_table_t properties{2, property};
  // The properties hold pointers to the locals above and to settings_, which all stay alive until
  // the login returns.
  const amqp_rpc_reply_t login = amqp_login_with_properties(
      connection_, settings_.virtualHost.c_str(), settings_.channelMax, settings_.frameMax, settings_.heartbeatSeconds,
      &properties, AMQP_SASL_METHOD_PLAIN, settings_.user.c_str(), settings_.password.c_str());
  if (login.reply_type != AMQP_RESPONSE_NORMAL) {
    error = login.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION ? amqp_error_string2(login.library_error)
                                                                : "login refused by the broker";
    destroyConnection();
    return false;
  }
  startHeartbeat();
  return true;
}

void AmqpWorker::startHeartbeat() {
  const int negotiated = amqp_get_heartbeat(connection_);
  // The library would declare the broker lost after two silent intervals; from now on this
  // thread sends and watches them (the broker keeps the negotiated interval).
  if (negotiated > 0) amqp_tune_connection(connection_, amqp_get_channel_max(connection_), amqp_get_frame_max(connection_), 0);
  // With 5 s negotiated, a heartbeat is due 2.5 s after the last one and the broker counts as lost
  // after 15 s of silence.
  heartbeat_.start(std::chrono::seconds(std::max(0, negotiated)), std::chrono::steady_clock::now());
}

// False means the connection has just been destroyed, and the caller must not use it further.
bool AmqpWorker::keepAlive() {
  if (!connection_ || !heartbeat_.isOn()) return true;
  const auto now = std::chrono::steady_clock::now();
  if (heartbeat_.peerLost(now)) {
    connectionLost(AmqpException(AmqpException::Kind::HeartbeatFailed,
                                 "no frame from the broker for " +
                                     std::to_string(heartbeat_.interval().count() * AmqpHeartbeat::kMissedIntervals) +
                                     " s (" + std::to_string(AmqpHeartbeat::kMissedIntervals) + " heartbeat intervals)"));
    return false;
  }
  if (!heartbeat_.sendDue(now)) return true;
  amqp_frame_t frame{};
  frame.frame_type = AMQP_FRAME_HEARTBEAT;
  frame.channel = 0;
  const int status = amqp_send_frame(connection_, &frame);
  if (status != AMQP_STATUS_OK) {
    connectionLost(AmqpException(AmqpException::Kind::ConnectionError, std::string("heartbeat: ") + amqp_error_string2(status)));
    return false;
  }
  heartbeat_.sent(now);
  return true;
}

void AmqpWorker::connect() {
  std::string error;
  for (int attempt = 1; attempt <= settings_.connectionAttempts; ++attempt) {
    if (tryConnectOnce(error)) return;
    // Pauses come between attempts only: the defaults, 5 attempts and 1500 ms, give four pauses, 6
    // s in all. A stop during a pause ends the loop.
    if (attempt < settings_.connectionAttempts && !sleepInterruptibly(settings_.attemptDelay)) break;
  }
  throw AmqpException(AmqpException::Kind::ConnectionFailed,
                      "could not connect to " + settings_.host + ":" + std::to_string(settings_.port) + " after " +
                          std::to_string(settings_.connectionAttempts) + " attempts: " + error);
}

int AmqpWorker::openChannel() {
  if (!connection_) connect();
  const int channel = nextChannel_++;
  amqp_channel_open(connection_, static_cast<amqp_channel_t>(channel));
  check(amqp_get_rpc_reply(connection_), "channel.open", channel);
  return channel;
}

// With passive set the broker only looks the queue up and ignores the other flags. A missing queue
// makes it close the channel, which check() throws as ChannelError.
std::string AmqpWorker::declareQueuePassive(int channel, const std::string& queue) {
  if (!connection_) throw AmqpException(AmqpException::Kind::ConnectionError, "queue.declare: not connected");
  amqp_queue_declare_ok_t* ok = amqp_queue_declare(connection_, static_cast<amqp_channel_t>(channel), bytes(queue),
                                                   /*passive*/ 1, /*durable*/ 1, /*exclusive*/ 0, /*auto_delete*/ 1,
                                                   amqp_empty_table);
  check(amqp_get_rpc_reply(connection_), "queue.declare", channel);
  return ok ? text(ok->queue) : queue;
}

std::string AmqpWorker::consume(int channel, const std::string& queue, const std::string& tag, bool noAck) {
  if (!connection_) throw AmqpException(AmqpException::Kind::ConnectionError, "basic.consume: not connected");
  amqp_basic_consume_ok_t* ok = amqp_basic_consume(connection_, static_cast<amqp_channel_t>(channel), bytes(queue),
                                                   bytes(tag), /*no_local*/ 0, noAck ? 1 : 0, /*exclusive*/ 0,
                                                   amqp_empty_table);
  check(amqp_get_rpc_reply(connection_), "basic.consume", channel);
  // The broker's tag is the one deliveries and cancels carry, so it, not the requested one, is
  // remembered.
  const std::string consumerTag = ok ? text(ok->consumer_tag) : tag;
  consumers_.insert(consumerTag);
  return consumerTag;
}

std::chrono::milliseconds AmqpWorker::idleWait() const {
  if (!connection_ || !heartbeat_.isOn()) return std::chrono::milliseconds(30000);
  // untilNext() cuts to whole milliseconds, so 0.4 ms left becomes 0; the floor of 1 ms avoids
  // spinning until the heartbeat is due.
  return std::max(std::chrono::milliseconds(1), heartbeat_.untilNext(std::chrono::steady_clock::now()));
}

void AmqpWorker::closeChannel(int channel) {
  if (!connection_) return;
  check(amqp_channel_close(connection_, static_cast<amqp_channel_t>(channel), AMQP_REPLY_SUCCESS), "channel.close",
        channel);
}

void AmqpWorker::closeConnection() {
  if (connection_) amqp_connection_close(connection_, AMQP_REPLY_SUCCESS);
  destroyConnection();
  consumers_.clear();
  {
    std::lock_guard lock(mutex_);
    // Runs on the protocol thread as a command, so no notify is needed: run() sees the flag on its
    // next round.
    stopping_ = true;
  }
}

void AmqpWorker::destroyConnection() {
  if (!connection_) return;
  amqp_destroy_connection(connection_);
  connection_ = nullptr;
}

void AmqpWorker::pump() {
  if (!connection_) return;
  if (!keepAlive()) return;
  amqp_maybe_release_buffers(connection_);
  // Sleeps on the socket while nothing is buffered: an idle display wakes for frames,
  // commands and heartbeats only.
  if (!amqp_frames_enqueued(connection_) && !amqp_data_in_buffer(connection_)) {
    const auto reason = wakeup_.wait(amqp_get_sockfd(connection_), idleWait());
    if (reason == AmqpWakeup::Reason::Readable) heartbeat_.received(std::chrono::steady_clock::now());
    // A command goes first, unless the socket has not been read for so long that frames
    // may be waiting.
    if (reason == AmqpWakeup::Reason::Woken && std::chrono::steady_clock::now() - lastRead_ < kReadAtLeastEvery) return;
    if (reason == AmqpWakeup::Reason::TimedOut) return;
  } else {
    // Buffered data has already arrived and must be handled before sleeping: the socket would not
    // become readable for it.
    heartbeat_.received(std::chrono::steady_clock::now());
  }
  lastRead_ = std::chrono::steady_clock::now();
  amqp_envelope_t envelope;
  // Not zero: with a zero timeout the library never notices a broker gone silent.
  timeval timeout{0, 1000};
  const amqp_rpc_reply_t reply = amqp_consume_message(connection_, &envelope, &timeout, 0);
  if (reply.reply_type == AMQP_RESPONSE_NORMAL) {
    const size_t size = envelope.message.body.len;
    const bool oversized = size > settings_.maxBodyBytes;
    // An oversized body is never copied: it travels on as its size and its head.
    const size_t kept = oversized ? std::min(size, settings_.headBytes) : size;
    // Copied before the envelope is destroyed, which frees the body and the tag. With the default
    // limits a 20 MiB body keeps 300 bytes and reports a size of 20971520.
    AmqpMailbox::Item delivery{QByteArray(static_cast<const char*>(envelope.message.body.bytes), static_cast<qsizetype>(kept)),
                               text(envelope.consumer_tag), static_cast<qsizetype>(size)};
    amqp_destroy_envelope(&envelope);
    if (oversized) releaseFreedMemory();
    // push() returns true only for the first item since the last takeAll(), so one queued
    // drainMailbox() covers the whole batch.
    if (mailbox_->push(std::move(delivery))) toOwner([](AmqpClient& client) { client.drainMailbox(); });
    return;
  }
  if (reply.reply_type != AMQP_RESPONSE_LIBRARY_EXCEPTION) return;
  if (reply.library_error == AMQP_STATUS_TIMEOUT) return;
  // The next frame does not start a delivery, so amqp_consume_message() left it in the queue; it
  // is read here as a plain frame and handed on.
  if (reply.library_error == AMQP_STATUS_UNEXPECTED_STATE) {
    amqp_frame_t frame;
    timeval now{0, 0};
    const int status = amqp_simple_wait_frame_noblock(connection_, &frame, &now);
    if (status == AMQP_STATUS_OK) handleFrame(frame);
    else if (status != AMQP_STATUS_TIMEOUT)
      connectionLost(AmqpException(AmqpException::Kind::ConnectionError, amqp_error_string2(status)));
    return;
  }
  const auto kind = reply.library_error == AMQP_STATUS_HEARTBEAT_TIMEOUT ? AmqpException::Kind::HeartbeatFailed
                                                                         : AmqpException::Kind::ConnectionError;
  connectionLost(AmqpException(kind, amqp_error_string2(reply.library_error)));
}

void AmqpWorker::handleFrame(const amqp_frame_t& frame) {
  if (frame.frame_type != AMQP_FRAME_METHOD) return;
  switch (frame.payload.method.id) {
    case AMQP_BASIC_CANCEL_METHOD: {
      const auto* cancel = static_cast<amqp_basic_cancel_t*>(frame.payload.method.decoded);
      const std::string tag = text(cancel->consumer_tag);
      consumers_.erase(tag);
      // Queued behind any pending drainMailbox(), so the client sees the consumer's last
      // deliveries before its end.
      toOwner([tag](AmqpClient& client) { client.consumerEnded(tag); });
      return;
    }
    case AMQP_CHANNEL_CLOSE_METHOD: {
      const auto* close = static_cast<amqp_channel_close_t*>(frame.payload.method.decoded);
      amqp_channel_close_ok_t ok{};
      amqp_send_method(connection_, frame.channel, AMQP_CHANNEL_CLOSE_OK_METHOD, &ok);
      const auto error = std::make_exception_ptr(AmqpException(
          AmqpException::Kind::ChannelError, std::to_string(close->reply_code) + " " + text(close->reply_text)));
      for (const std::string& tag : consumers_) toOwner([tag, error](AmqpClient& client) { client.consumerFailed(tag, error); });
      consumers_.clear();
      return;
    }
    case AMQP_CONNECTION_CLOSE_METHOD: {
      const auto* close = static_cast<amqp_connection_close_t*>(frame.payload.method.decoded);
      amqp_connection_close_ok_t ok{};
      amqp_send_method(connection_, 0, AMQP_CONNECTION_CLOSE_OK_METHOD, &ok);
      connectionLost(AmqpException(AmqpException::Kind::ConnectionError,
                                   "connection closed by the broker: " + std::to_string(close->reply_code) + " " +
                                       text(close->reply_text)));
      return;
    }
    default:
      return;
  }
}

void AmqpWorker::connectionLost(const AmqpException& error) {
  // One exception object is shared by all the calls. The consumers hear first, then the error
  // listener, as queued calls keep their order.
  const auto pointer = std::make_exception_ptr(error);
  for (const std::string& tag : consumers_) toOwner([tag, pointer](AmqpClient& client) { client.consumerFailed(tag, pointer); });
  consumers_.clear();
  toOwner([pointer](AmqpClient& client) { client.connectionFailed(pointer); });
  // After this connection_ is null, so run() goes back to waiting for commands.
  destroyConnection();
}
