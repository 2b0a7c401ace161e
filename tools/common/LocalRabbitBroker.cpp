/*
 * Runs a throwaway RabbitMQ node from its own scripts and administers it through rabbitmqctl.
 * start() picks ports and credentials, writes them into a temporary directory and calls
 * launchNode(), which waits until the node is up and reads its pid. The server and each
 * rabbitmqctl run share environment(), which is how they agree on node name, cookie and ports.
 * stopNode() and killNode() keep the directory for restartNode(); stop() removes it, so only
 * start() can follow. Failures leave their text in error_.
 */
#include "tools/common/LocalRabbitBroker.h"

#include "tools/common/LocalProcesses.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>

namespace {

QString brokerBinDir() {
  const QString fromEnv = qEnvironmentVariable("GD_RABBITMQ_BIN_DIR");
  return fromEnv.isEmpty() ? QStringLiteral("/usr/lib/rabbitmq/bin") : fromEnv;
}

// Draws from the operating system's generator, since passwords and the Erlang cookie are made
// here. The alphabet must not be empty.
QString randomText(int length, const char* alphabet) {
  const QByteArray letters(alphabet);
  QString text;
  for (int i = 0; i < length; ++i)
    text += QChar::fromLatin1(letters.at(QRandomGenerator::system()->bounded(static_cast<int>(letters.size()))));
  return text;
}

QString randomAlnum(int length) {
  return randomText(length, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

// Distinct free loopback ports, found by binding them all at once.
QList<quint16> freePorts(int count) {
  QList<QTcpServer*> servers;
  QList<quint16> ports;
  for (int i = 0; i < count; ++i) {
    auto* server = new QTcpServer;
    // Port 0 lets the system choose. A failed listen adds nothing, so the list can be shorter than
    // asked; start() checks its size.
    if (server->listen(QHostAddress::LocalHost, 0)) ports.append(server->serverPort());
    servers.append(server);
  }
  // The sockets stay open until all ports are chosen, so none is handed out twice, and are closed
  // here so that the broker can bind them.
  qDeleteAll(servers);
  return ports;
}

bool writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const bool written = file.write(content) == content.size();
  file.close();
  // Permissions are set after writing because the cookie file ends up read-only even for its
  // owner.
  return written && file.setPermissions(permissions);
}

// Blank lines do not count: "a\nb\n" splits into three pieces and gives 2.
int countLines(const QString& text) {
  int count = 0;
  for (const QString& line : text.split(u'\n'))
    if (!line.trimmed().isEmpty()) ++count;
  return count;
}

}  // namespace

LocalRabbitBroker::LocalRabbitBroker() = default;

LocalRabbitBroker::~LocalRabbitBroker() {
  stop();
}

QString LocalRabbitBroker::directory() const {
  return dir_ ? dir_->path() : QString();
}

QString LocalRabbitBroker::logFile() const {
  return dir_ ? dir_->filePath(QStringLiteral("log/console.txt")) : QString();
}

AmqpConnection::Settings LocalRabbitBroker::adminSettings(const QString& vhost) const {
  AmqpConnection::Settings settings;
  settings.host = host();
  settings.port = amqpPort_;
  settings.vhost = vhost;
  settings.user = adminUser_;
  settings.password = adminPassword_;
  return settings;
}

bool LocalRabbitBroker::isRunning() const {
  return LocalProcesses::isAlive(brokerPid_);
}

// Ports and administrator must be set before this call, as they are written into the
// configuration. Replacing dir_ deletes an earlier directory. On false a partly filled directory
// may remain, which the caller removes through failStart().
bool LocalRabbitBroker::prepareDirectory() {
  dir_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("gd-rabbit-XXXXXX")));
  if (!dir_->isValid()) return false;
  QDir root(dir_->path());
  for (const char* sub : {"home", "mnesia", "log"})
    if (!root.mkpath(QLatin1String(sub))) return false;
  const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
  // The port fills %1 first; user and password then go in together, so a percent sign in one
  // cannot be taken for the other's placeholder. RabbitMQ creates the default user only when its
  // database is empty, so a restarted node keeps the account from its first start.
  const QByteArray config = QStringLiteral(
                                "listeners.tcp.1 = 127.0.0.1:%1\n"
                                "default_vhost = /\n"
                                "default_user = %2\n"
                                "default_pass = %3\n"
                                "default_permissions.configure = .*\n"
                                "default_permissions.read = .*\n"
                                "default_permissions.write = .*\n"
                                "default_user_tags.administrator = true\n"
                                "loopback_users = none\n"
                                "log.console = false\n"
                                "log.file.level = info\n")
                                .arg(amqpPort_)
                                .arg(adminUser_, adminPassword_)
                                .toUtf8();
  // Stops at the first file that fails. "[]." is an empty Erlang list, meaning no plugins. Cluster
  // members must hold the same cookie to talk to each other, and Erlang rejects a cookie file that
  // others can read.
  return writeFile(root.filePath(QStringLiteral("rabbitmq.conf")), config, ownerOnly) &&
         writeFile(root.filePath(QStringLiteral("enabled_plugins")), "[].\n", ownerOnly) &&
         writeFile(root.filePath(QStringLiteral("rabbitmq-env.conf")), "", ownerOnly) &&
         writeFile(root.filePath(QStringLiteral("home/.erlang.cookie")),
                   (membership_ ? membership_->cookie : randomText(20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")).toLatin1(),
                   QFile::ReadOwner);
}

// Everything the broker scripts read is pointed into the private directory, so neither the
// system's configuration nor its default ports, cookie or epmd are used.
QProcessEnvironment LocalRabbitBroker::environment() const {
  // Starts from the caller's environment to keep PATH and the like, but drops inherited broker and
  // Erlang settings, which could override the ones below. keys() returns a separate list, so
  // removing entries inside the loop does not disturb it.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& key : env.keys())
    if (key.startsWith(QLatin1String("RABBITMQ_")) || key.startsWith(QLatin1String("ERL_"))) env.remove(key);
  // dir_ must exist here; rabbitmqctl() and restartNode() check it before they get this far.
  const QDir root(dir_->path());
  // Erlang looks for .erlang.cookie in HOME, so this gives the node and rabbitmqctl the same
  // cookie.
  env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
  env.insert(QStringLiteral("RABBITMQ_NODENAME"), nodeName_);
  env.insert(QStringLiteral("RABBITMQ_NODE_IP_ADDRESS"), QStringLiteral("127.0.0.1"));
  env.insert(QStringLiteral("RABBITMQ_NODE_PORT"), QString::number(amqpPort_));
  env.insert(QStringLiteral("RABBITMQ_DIST_PORT"), QString::number(distPort_));
  // Used twice: it tells Erlang where epmd listens, and stopEpmd() later recognizes the process by
  // this very entry.
  env.insert(QStringLiteral("ERL_EPMD_PORT"), QString::number(epmdPort_));
  env.insert(QStringLiteral("ERL_EPMD_ADDRESS"), QStringLiteral("127.0.0.1"));
  env.insert(QStringLiteral("RABBITMQ_MNESIA_BASE"), root.filePath(QStringLiteral("mnesia")));
  env.insert(QStringLiteral("RABBITMQ_LOG_BASE"), root.filePath(QStringLiteral("log")));
  env.insert(QStringLiteral("RABBITMQ_PID_FILE"), root.filePath(QStringLiteral("rabbit.pid")));
  env.insert(QStringLiteral("RABBITMQ_ENABLED_PLUGINS_FILE"), root.filePath(QStringLiteral("enabled_plugins")));
  env.insert(QStringLiteral("RABBITMQ_CONFIG_FILE"), root.filePath(QStringLiteral("rabbitmq.conf")));
  env.insert(QStringLiteral("RABBITMQ_ADVANCED_CONFIG_FILE"), root.filePath(QStringLiteral("advanced.config")));
  env.insert(QStringLiteral("RABBITMQ_CONF_ENV_FILE"), root.filePath(QStringLiteral("rabbitmq-env.conf")));
  // Binds the Erlang distribution port to loopback as well; the node address above covers only the
  // AMQP listener.
  env.insert(QStringLiteral("RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS"),
             QStringLiteral("-kernel inet_dist_use_interface {127,0,0,1}"));
  return env;
}

QString LocalRabbitBroker::consoleTail() const {
  QFile file(logFile());
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = file.readAll();
  return QString::fromUtf8(text.right(1500)).trimmed();
}

QString LocalRabbitBroker::failStart(const QString& message) {
  // The log has to be read before stop() deletes the directory it lies in.
  const QString tail = consoleTail();
  stop();
  error_ = tail.isEmpty() ? message : message + QStringLiteral("; broker output:\n") + tail;
  return error_;
}

bool LocalRabbitBroker::start() {
  // A second start() therefore gives a new, empty broker with other ports, not the old one again.
  stop();
  error_.clear();
  const QString serverScript = QDir(brokerBinDir()).filePath(QStringLiteral("rabbitmq-server"));
  if (!QFile::exists(serverScript)) {
    error_ = QStringLiteral("RabbitMQ is not installed (%1 is missing; install rabbitmq-server)").arg(serverScript);
    return false;
  }
  // One port each for AMQP, Erlang distribution and epmd. A cluster member asks for three as well
  // but leaves the third unused, because its epmd port comes from the membership.
  const QList<quint16> ports = freePorts(3);
  if (ports.size() != 3) {
    error_ = QStringLiteral("no free loopback ports for the broker");
    return false;
  }
  amqpPort_ = ports.at(0);
  distPort_ = ports.at(1);
  // A member takes its identity from the cluster; a single broker invents a new one at each start,
  // so several can run side by side on one machine.
  if (membership_) {
    epmdPort_ = membership_->epmdPort;
    nodeName_ = membership_->nodeName;
    adminUser_ = membership_->adminUser;
    adminPassword_ = membership_->adminPassword;
  } else {
    epmdPort_ = ports.at(2);
    nodeName_ = QStringLiteral("gd-%1@localhost").arg(randomAlnum(8).toLower());
    adminUser_ = QStringLiteral("admin-%1").arg(randomAlnum(6).toLower());
    adminPassword_ = randomAlnum(24);
  }
  // Comes after the assignments above because the configuration file is built from them.
  if (!prepareDirectory()) {
    failStart(QStringLiteral("cannot prepare the broker directory"));
    return false;
  }

  return launchNode();
}

// Shared by start() and restartNode(); expects the directory, ports and names to be in place. A
// failure goes through failStart() and so through stop(): after a failed restart the directory is
// gone too, and only start() can bring up a broker.
bool LocalRabbitBroker::launchNode() {
  const QString serverScript = QDir(brokerBinDir()).filePath(QStringLiteral("rabbitmq-server"));
  // A pid file left by a stopped node would let the wait below end on a dead process.
  const QString pidFile = QDir(dir_->path()).filePath(QStringLiteral("rabbit.pid"));
  QFile::remove(pidFile);
  server_ = std::make_unique<QProcess>();
  server_->setProcessEnvironment(environment());
  server_->setWorkingDirectory(dir_->path());
  server_->setStandardInputFile(QProcess::nullDevice());
  // Appending keeps the output of earlier runs when the node is restarted in the same directory.
  server_->setStandardOutputFile(logFile(), QIODevice::Append);
  server_->setStandardErrorFile(logFile(), QIODevice::Append);
  // Should the owner die without stopping it (a crash, a watchdog abort), the script is told
  // to stop the node.
  LocalProcesses::ownSessionEndingWithOwner(*server_);
  server_->start(serverScript, {});
  if (!server_->waitForStarted(10000)) {
    failStart(QStringLiteral("cannot start %1: %2").arg(serverScript, server_->errorString()));
    return false;
  }

  // The process limit is 15 seconds longer than the command's own: with 120 s, rabbitmqctl is cut
  // off only after 135000 ms and can report its timeout itself.
  bool ok = false;
  rabbitmqctl({QStringLiteral("wait"), pidFile, QStringLiteral("--timeout"), QString::number(startTimeoutSeconds_)}, &ok,
              {}, (startTimeoutSeconds_ + 15) * 1000);
  // The pid is read even when the wait failed, so that failStart() can stop a node that came up
  // only halfway. Without a pid file brokerPid_ stays 0 and isRunning() is false.
  QFile pid(pidFile);
  if (pid.open(QIODevice::ReadOnly)) brokerPid_ = pid.readAll().trimmed().toLongLong();
  if (!ok || !isRunning()) {
    failStart(QStringLiteral("the broker did not start within %1 s").arg(startTimeoutSeconds_));
    return false;
  }
  return true;
}

void LocalRabbitBroker::stop() {
  // The node goes first, since it is registered with epmd and writes to the directory. Setting
  // epmdPort_ to 0 makes a repeated call skip the epmd search.
  stopNode();
  // A cluster's epmd serves every member; the cluster stops it after the last one.
  if (epmdPort_ != 0 && !membership_) stopEpmd();
  epmdPort_ = 0;
  dir_.reset();
}

void LocalRabbitBroker::stopNode() {
  // The node gets up to 30 seconds to shut down in order before SIGKILL.
  if (brokerPid_ > 0) LocalProcesses::terminate(brokerPid_, 30000);
  if (server_) {
    // The script normally ends with its node. It is stopped by its own pid if it lingers, which
    // also covers a failed start where no broker pid is known.
    if (server_->state() != QProcess::NotRunning && !server_->waitForFinished(10000)) {
      LocalProcesses::terminate(server_->processId(), 5000);
      server_->waitForFinished(5000);
    }
    server_.reset();
  }
  // The system may give this pid to another process later, so it must not be kept for a further
  // signal.
  brokerPid_ = 0;
}

// Follows stopNode() but gives the node no chance to finish its writes, so a restart has to
// recover from what is on disk.
void LocalRabbitBroker::killNode() {
  if (brokerPid_ > 0) LocalProcesses::kill(brokerPid_);
  if (server_) {
    // The start script ends with the node it started.
    if (server_->state() != QProcess::NotRunning && !server_->waitForFinished(10000)) {
      LocalProcesses::kill(server_->processId());
      server_->waitForFinished(5000);
    }
    server_.reset();
  }
  brokerPid_ = 0;
}

bool LocalRabbitBroker::restartNode() {
  if (!dir_) {
    error_ = QStringLiteral("the broker was never started");
    return false;
  }
  // The node may still be running, and two nodes cannot share one name and directory.
  stopNode();
  error_.clear();
  return launchNode();
}

// The node leaves its epmd running; ours listens on the private port, and only a process
// started with that port in its environment is stopped.
void LocalRabbitBroker::stopEpmd() {
  const QByteArray entry = "ERL_EPMD_PORT=" + QByteArray::number(epmdPort_);
  for (qint64 pid : LocalProcesses::findByEnvironment(QStringLiteral("epmd"), entry)) LocalProcesses::terminate(pid, 5000);
}

QString LocalRabbitBroker::rabbitmqctl(const QStringList& arguments, bool* ok, const QByteArray& input, int timeoutMs) {
  // Set before anything can fail, so each early return reports failure without touching it again.
  if (ok) *ok = false;
  if (!dir_) {
    error_ = QStringLiteral("the broker is not running");
    return {};
  }
  QProcess ctl;
  ctl.setProcessEnvironment(environment());
  ctl.setWorkingDirectory(dir_->path());
  // Addresses this node by name. The -q option suppresses informational messages, which the
  // counting methods would otherwise take for result lines.
  QStringList args{QStringLiteral("-n"), nodeName_, QStringLiteral("-q")};
  args += arguments;
  ctl.start(QDir(brokerBinDir()).filePath(QStringLiteral("rabbitmqctl")), args);
  if (!ctl.waitForStarted(10000)) {
    error_ = QStringLiteral("cannot run rabbitmqctl: %1").arg(ctl.errorString());
    return {};
  }
  // Commands that read standard input wait for its end, so the channel is closed even when there
  // is nothing to send.
  if (!input.isEmpty()) ctl.write(input);
  ctl.closeWriteChannel();
  if (!ctl.waitForFinished(timeoutMs)) {
    // The second wait lets the killed process end before ctl is destroyed. Error texts name only
    // the first argument, the command itself, and value(0) gives an empty string for an empty
    // list.
    ctl.kill();
    ctl.waitForFinished(5000);
    error_ = QStringLiteral("rabbitmqctl %1 timed out").arg(arguments.value(0));
    return {};
  }
  const QString output = QString::fromUtf8(ctl.readAllStandardOutput());
  if (ctl.exitStatus() != QProcess::NormalExit || ctl.exitCode() != 0) {
    error_ = QStringLiteral("rabbitmqctl %1 failed: %2%3")
                 .arg(arguments.value(0), QString::fromUtf8(ctl.readAllStandardError()).trimmed(), output.trimmed());
    return {};
  }
  if (ok) *ok = true;
  return output;
}

bool LocalRabbitBroker::addVhost(const QString& vhost) {
  bool ok = false;
  rabbitmqctl({QStringLiteral("add_vhost"), vhost}, &ok);
  // rabbitmqctl gives nobody rights on a new vhost, so without this step the administrator could
  // not open it over AMQP. If only this step fails, the vhost exists all the same.
  return ok && setPermissions(vhost, adminUser_, QStringLiteral(".*"), QStringLiteral(".*"), QStringLiteral(".*"));
}

bool LocalRabbitBroker::addUser(const QString& user, const QString& password) {
  bool ok = false;
  // The password goes through standard input, never onto a command line.
  rabbitmqctl({QStringLiteral("add_user"), user}, &ok, password.toUtf8() + '\n');
  return ok;
}

bool LocalRabbitBroker::setPermissions(const QString& vhost, const QString& user, const QString& configure,
                                       const QString& write, const QString& read) {
  bool ok = false;
  // rabbitmqctl takes the three patterns by position: configure, write, read. They are regular
  // expressions on resource names; ".*" allows everything.
  rabbitmqctl({QStringLiteral("set_permissions"), QStringLiteral("-p"), vhost, user, configure, write, read}, &ok);
  return ok;
}

bool LocalRabbitBroker::importDefinitions(const QByteArray& json) {
  bool ok = false;
  // With no file named, rabbitmqctl reads the definitions from standard input, so no temporary
  // file is needed.
  rabbitmqctl({QStringLiteral("import_definitions")}, &ok, json);
  return ok;
}

bool LocalRabbitBroker::declareQueue(const QString& vhost, const QString& queue, bool durable, bool autoDelete) {
  // Uses a short connection of its own, closed by its destructor on return. The error is copied
  // out because it lives in that object.
  AmqpConnection connection;
  if (!connection.open(adminSettings(vhost)) || !connection.declareQueue(queue, false, durable, autoDelete)) {
    error_ = connection.errorString();
    return false;
  }
  return true;
}

bool LocalRabbitBroker::closeConnections(const QString& user) {
  bool ok = false;
  rabbitmqctl({QStringLiteral("close_all_user_connections"), user, QStringLiteral("closed by the test broker")}, &ok);
  return ok;
}

int LocalRabbitBroker::connectionCount(const QString& user) {
  bool ok = false;
  const QString output =
      rabbitmqctl({QStringLiteral("list_connections"), QStringLiteral("--no-table-headers"), QStringLiteral("user")}, &ok);
  if (!ok) return -1;
  int count = 0;
  // Each line holds the user of one connection. For "a\na\nb\n" the user a gives 2 and an empty
  // user gives 3; no connections give 0, distinct from the -1 above.
  for (const QString& line : output.split(u'\n')) {
    const QString name = line.trimmed();
    if (!name.isEmpty() && (user.isEmpty() || name == user)) ++count;
  }
  return count;
}

int LocalRabbitBroker::consumerCount(const QString& vhost, const QString& queue) {
  bool ok = false;
  const QString output = rabbitmqctl({QStringLiteral("list_consumers"), QStringLiteral("-p"), vhost,
                                      QStringLiteral("--no-table-headers"), QStringLiteral("queue_name")},
                                     &ok);
  if (!ok) return -1;
  // Each line names the queue of one consumer, so without a queue the number of lines is the
  // answer; otherwise only exact matches count.
  if (queue.isEmpty()) return countLines(output);
  int count = 0;
  for (const QString& line : output.split(u'\n'))
    if (line.trimmed() == queue) ++count;
  return count;
}
