/*
 * Starts RabbitMQ nodes one after another, joins each later node to the first, and puts haproxy in
 * front of their AMQP ports. The nodes share an epmd port, an Erlang cookie and an administrator,
 * all chosen before the first node starts. A failure on the way goes through fail(), which tears
 * down what already runs and keeps the message in error_. Teardown takes the balancer first, then
 * the nodes from last to first, then epmd and the directory. Commands go to the first node found
 * running, so they still work while another node is down.
 */
#include "tools/common/LocalRabbitCluster.h"

#include "tools/common/LocalProcesses.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// Draws from the operating system's generator, because the results serve as cookie and password.
// bounded() excludes its upper limit: 26 letters give an index from 0 to 25. The alphabet must not
// be empty.
QString randomLetters(int length, const char* alphabet) {
  const QByteArray letters(alphabet);
  QString text;
  for (int i = 0; i < length; ++i)
    text += QChar::fromLatin1(letters.at(QRandomGenerator::system()->bounded(static_cast<int>(letters.size()))));
  return text;
}

// Port 0 lets the system pick a free port. The server closes on return, which frees the port again
// for the process that is to bind it. A result of 0 means that listening failed.
quint16 freeLoopbackPort() {
  QTcpServer server;
  return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// Falls back to /usr/sbin, which is often not in an ordinary user's PATH although haproxy is
// installed there. Empty when neither place has it.
QString balancerProgram() {
  const QString inPath = QStandardPaths::findExecutable(QStringLiteral("haproxy"));
  return inPath.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("haproxy"), {QStringLiteral("/usr/sbin")}) : inPath;
}

bool accepts(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(500);
}

}  // namespace

LocalRabbitCluster::LocalRabbitCluster() = default;

LocalRabbitCluster::~LocalRabbitCluster() {
  stop();
}

// Always returns false, so that callers can write "return fail(...)". The copy keeps the text
// valid even if the reference points into something stop() destroys, and error_ is set after the
// teardown so that the first cause is what remains.
bool LocalRabbitCluster::fail(const QString& message) {
  const QString kept = message;
  stop();
  error_ = kept;
  return false;
}

bool LocalRabbitCluster::start(int count) {
  // A repeated start() replaces the earlier cluster; stop() does nothing harmful when there is
  // none.
  stop();
  error_.clear();
  if (count < 1) return fail(QStringLiteral("a cluster needs at least one node"));
  if (balancerProgram().isEmpty())
    return fail(QStringLiteral("haproxy is not installed (scripts/install-deps.sh installs it)"));
  dir_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("gd-cluster-XXXXXX")));
  epmdPort_ = freeLoopbackPort();
  if (!dir_->isValid() || epmdPort_ == 0) return fail(QStringLiteral("cannot prepare the cluster"));
  // Erlang nodes talk to each other only when their cookies are equal, and they find each other
  // through epmd, so one Membership is filled here and only its nodeName changes from node to
  // node.
  LocalRabbitBroker::Membership membership;
  membership.epmdPort = epmdPort_;
  membership.cookie = randomLetters(20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  adminUser_ = QStringLiteral("admin-") + randomLetters(6, "abcdefghijklmnopqrstuvwxyz");
  adminPassword_ = randomLetters(24, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  membership.adminUser = adminUser_;
  membership.adminPassword = adminPassword_;
  // The random prefix keeps the node names of two clusters on one machine apart.
  const QString prefix = QStringLiteral("gd-") + randomLetters(6, "abcdefghijklmnopqrstuvwxyz");
  for (int i = 0; i < count; ++i) {
    // Names count from 1 while indexes count from 0: with the prefix gd-abcdef, index 0 becomes
    // gd-abcdef-1@localhost.
    membership.nodeName = QStringLiteral("%1-%2@localhost").arg(prefix).arg(i + 1);
    auto node = std::make_unique<LocalRabbitBroker>();
    node->setMembership(membership);
    const bool started = node->start();
    const QString error = node->errorString();
    // The node is stored even when it did not start, so that stop() inside fail() covers it too.
    // The error text was copied before, because node is empty after the move.
    nodes_.push_back(std::move(node));
    if (!started) return fail(QStringLiteral("node %1 did not start: %2").arg(i + 1).arg(error));
    // The first node is the one the others join, so it skips this step. joinCluster() has already
    // called fail(), hence the plain return.
    if (i > 0 && !joinCluster(i)) return false;
  }
  return startBalancer();
}

// The usual way of adding a node: stop its application, reset it, join the first node, start.
bool LocalRabbitCluster::joinCluster(int index) {
  LocalRabbitBroker& node = *nodes_.at(static_cast<size_t>(index));
  const QString first = nodes_.front()->nodeName();
  for (const QStringList& step : {QStringList{QStringLiteral("stop_app")}, QStringList{QStringLiteral("reset")},
                                  QStringList{QStringLiteral("join_cluster"), first},
                                  QStringList{QStringLiteral("start_app")}}) {
    // The steps depend on each other, so the first failure ends the loop. The message is built
    // before fail() runs, since fail() destroys the node that the reference names.
    bool ok = false;
    node.rabbitmqctl(step, &ok);
    if (!ok) return fail(QStringLiteral("node %1 could not join the cluster: %2").arg(index + 1).arg(node.errorString()));
  }
  return true;
}

bool LocalRabbitCluster::startBalancer() {
  balancerPort_ = freeLoopbackPort();
  if (balancerPort_ == 0) return fail(QStringLiteral("no free loopback port for the balancer"));
  // TCP only. A node that dies is taken out within about two seconds by the checks; a
  // connection refused meanwhile is sent to another node (redispatch). "first": every
  // client is on the first live node, where the queues are declared and led too, so the
  // loss of that node is the worst case: every client and every queue leader at once.
  QString config = QStringLiteral(
                       "global\n"
                       "  maxconn 4000\n"
                       "defaults\n"
                       "  mode tcp\n"
                       "  timeout connect 2s\n"
                       "  timeout client 2h\n"
                       "  timeout server 2h\n"
                       "  retries 3\n"
                       "  option redispatch\n"
                       "listen amqp\n"
                       "  bind 127.0.0.1:%1\n"
                       "  balance first\n")
                       .arg(balancerPort_);
  // Needs the nodes already started, as their AMQP ports go into the file. Index 0 is written as
  // node1, and the order of these lines is the order in which "balance first" fills the servers.
  for (int i = 0; i < nodeCount(); ++i)
    config += QStringLiteral("  server node%1 127.0.0.1:%2 check inter 1s fall 2 rise 2\n").arg(i + 1).arg(node(i).amqpPort());
  const QString configPath = dir_->filePath(QStringLiteral("haproxy.cfg"));
  QFile file(configPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) != config.toUtf8().size())
    return fail(QStringLiteral("cannot write the balancer's configuration"));
  // Closing flushes the buffered text, so that haproxy reads a complete file.
  file.close();
  balancer_ = std::make_unique<QProcess>();
  balancer_->setStandardInputFile(QProcess::nullDevice());
  balancer_->setStandardOutputFile(dir_->filePath(QStringLiteral("haproxy.log")));
  balancer_->setStandardErrorFile(dir_->filePath(QStringLiteral("haproxy.log")));
  LocalProcesses::ownSessionEndingWithOwner(*balancer_);
  // With -db haproxy stays in the foreground, so the pid QProcess knows is the balancer's own and
  // can be used to stop it.
  balancer_->start(balancerProgram(), {QStringLiteral("-db"), QStringLiteral("-f"), configPath});
  if (!balancer_->waitForStarted(10000)) return fail(QStringLiteral("cannot start haproxy: ") + balancer_->errorString());
  QElapsedTimer waited;
  waited.start();
  // A started process may not be listening yet, so the port is tried with real connections, 100 ms
  // apart, until one succeeds or about 10 s have passed.
  while (!accepts(balancerPort_)) {
    if (balancer_->state() == QProcess::NotRunning || waited.elapsed() > 10000) {
      // The log must be read before fail(), because stop() deletes the directory that holds it.
      QFile log(dir_->filePath(QStringLiteral("haproxy.log")));
      const QString output = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).trimmed() : QString();
      return fail(QStringLiteral("haproxy did not start: ") + output);
    }
    QThread::msleep(100);
  }
  return true;
}

qint64 LocalRabbitCluster::balancerPid() const {
  return balancer_ && balancer_->state() != QProcess::NotRunning ? balancer_->processId() : 0;
}

// QProcess notices an exit only when it handles events or is waited for, so the system is asked
// about the pid as well.
bool LocalRabbitCluster::isBalancerRunning() const {
  return LocalProcesses::isAlive(balancerPid());
}

void LocalRabbitCluster::stopBalancer() {
  if (!balancer_) return;
  if (balancer_->state() != QProcess::NotRunning) {
    LocalProcesses::terminate(balancer_->processId(), 5000);
    // Lets QProcess take note of the exit before it is destroyed; destroying one that still counts
    // as running gives a warning and a kill.
    balancer_->waitForFinished(5000);
  }
  balancer_.reset();
}

// Can be called at any time and repeatedly: each part is skipped when it is already gone. The
// directory goes after the balancer, whose configuration and log are in it. error_ is left alone,
// so fail() can set it afterwards.
void LocalRabbitCluster::stop() {
  stopBalancer();
  // The last nodes first, so that the first one, which the others joined, goes last.
  while (!nodes_.empty()) {
    nodes_.back()->stop();
    nodes_.pop_back();
  }
  stopEpmd();
  dir_.reset();
  balancerPort_ = 0;
}

// Only the epmd started with the cluster's private port in its environment.
void LocalRabbitCluster::stopEpmd() {
  // Port 0 means there is no epmd to stop. The port is the only mark by which this epmd is
  // recognised, so it is cleared last.
  if (epmdPort_ == 0) return;
  const QByteArray entry = "ERL_EPMD_PORT=" + QByteArray::number(epmdPort_);
  for (qint64 pid : LocalProcesses::findByEnvironment(QStringLiteral("epmd"), entry)) LocalProcesses::terminate(pid, 5000);
  epmdPort_ = 0;
}

// The range check comes first because node() throws for an index outside the vector.
bool LocalRabbitCluster::isNodeRunning(int index) const {
  return index >= 0 && index < nodeCount() && node(index).isRunning();
}

int LocalRabbitCluster::runningNodeCount() const {
  int running = 0;
  for (int i = 0; i < nodeCount(); ++i)
    if (isNodeRunning(i)) ++running;
  return running;
}

// True says only that the index was valid and the kill was asked for.
bool LocalRabbitCluster::killNode(int index) {
  if (index < 0 || index >= nodeCount()) return false;
  nodes_.at(static_cast<size_t>(index))->killNode();
  return true;
}

// A failure here does not go through fail(): the other nodes and the balancer keep running, and
// only the node's message is taken over.
bool LocalRabbitCluster::restartNode(int index) {
  if (index < 0 || index >= nodeCount()) return false;
  LocalRabbitBroker& restarted = *nodes_.at(static_cast<size_t>(index));
  if (restarted.restartNode()) return true;
  error_ = restarted.errorString();
  return false;
}

AmqpConnection::Settings LocalRabbitCluster::adminSettings(const QString& vhost) const {
  AmqpConnection::Settings settings;
  settings.host = host();
  settings.port = balancerPort_;
  settings.vhost = vhost;
  settings.user = adminUser_;
  settings.password = adminPassword_;
  return settings;
}

// The pointer belongs to nodes_ and is valid until stop() removes the node. Null when no node
// runs.
LocalRabbitBroker* LocalRabbitCluster::runningNode() {
  for (auto& candidate : nodes_)
    if (candidate->isRunning()) return candidate.get();
  return nullptr;
}

QString LocalRabbitCluster::rabbitmqctl(const QStringList& arguments, bool* ok, const QByteArray& input) {
  if (ok) *ok = false;
  LocalRabbitBroker* target = runningNode();
  if (!target) {
    error_ = QStringLiteral("no node of the cluster is running");
    return {};
  }
  // ok may be null, so the outcome is kept in a local that also decides whether error_ is taken
  // over.
  bool done = false;
  const QString output = target->rabbitmqctl(arguments, &done, input);
  if (!done) error_ = target->errorString();
  if (ok) *ok = done;
  return output;
}

// An index out of range and a node that is down both give empty text and leave *ok false.
QString LocalRabbitCluster::rabbitmqctlOn(int index, const QStringList& arguments, bool* ok) {
  if (ok) *ok = false;
  if (!isNodeRunning(index)) return {};
  LocalRabbitBroker& target = *nodes_.at(static_cast<size_t>(index));
  const QString output = target.rabbitmqctl(arguments, ok);
  if (ok && !*ok) error_ = target.errorString();
  return output;
}

bool LocalRabbitCluster::importDefinitions(const QByteArray& json) {
  bool ok = false;
  rabbitmqctl({QStringLiteral("import_definitions")}, &ok, json);
  return ok;
}

bool LocalRabbitCluster::closeConnections(const QString& user) {
  bool ok = false;
  rabbitmqctl({QStringLiteral("close_all_user_connections"), user, QStringLiteral("closed by the test broker")}, &ok);
  return ok;
}

// The output has one queue per line, name and leader separated by a tab. For the queue "orders",
// the line "orders<tab>gd-abcdef-2@localhost" matches the second node's name and gives 1. A failed
// command, an unknown queue or a leader outside nodes_ gives -1.
int LocalRabbitCluster::queueLeader(const QString& vhost, const QString& queue) {
  bool ok = false;
  const QString output = rabbitmqctl({QStringLiteral("list_queues"), QStringLiteral("-p"), vhost,
                                      QStringLiteral("--no-table-headers"), QStringLiteral("name"), QStringLiteral("leader")},
                                     &ok);
  if (!ok) return -1;
  for (const QString& line : output.split(u'\n')) {
    const QStringList columns = line.trimmed().split(u'\t');
    if (columns.size() < 2 || columns.at(0) != queue) continue;
    for (int i = 0; i < nodeCount(); ++i)
      if (node(i).nodeName() == columns.at(1).trimmed()) return i;
  }
  return -1;
}
