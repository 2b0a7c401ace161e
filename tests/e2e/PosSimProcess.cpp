/*
 * Runs the simulator as a child process and talks to it over HTTP. start collects output until the
 * ready line appears, then reads the control address from the simulator's state file; post and get
 * build their URLs on that address, so they need a successful start first. The file reading and
 * process stopping helpers also serve DisplayProcess.
 */
#include "tests/e2e/PosSimProcess.h"

#include "tests/common/ChildProcesses.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>

// A file that cannot be opened reads as empty text.
QString readTextFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Asks the process to end and allows it 30 seconds, then kills it and waits up to 5 more, so a
// call can block for about 35 seconds.
void stopProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

namespace {

QByteArray waitFor(QNetworkReply* reply, int* status) {
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  // Deletion waits for control to return to the event loop, so the status and body can still be
  // read below.
  reply->deleteLater();
  if (status) *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return reply->readAll();
}

}  // namespace

PosSimProcess::PosSimProcess(QString stateDir) : stateDir_(std::move(stateDir)) {}

PosSimProcess::~PosSimProcess() {
  stop();
}

bool PosSimProcess::start(const QStringList& arguments, QByteArray* output) {
  // Merged so that the ready line is found whichever stream carries it.
  process_.setProcessChannelMode(QProcess::MergedChannels);
  endWithThisProcess(process_);
  process_.start(QStringLiteral(POS_SIM_EXECUTABLE), QStringList{QStringLiteral("--state-dir"), stateDir_} + arguments);
  if (!process_.waitForStarted()) return false;
  QElapsedTimer waited;
  waited.start();
  // Output is accumulated because the ready line may arrive split across reads. The caller's
  // buffer is not cleared, so it must not already hold that line.
  while (!output->contains("pos-sim ready\n") && process_.state() == QProcess::Running && waited.elapsed() < 150000) {
    process_.waitForReadyRead(500);
    *output += process_.readAll();
  }
  if (!output->contains("pos-sim ready\n")) return false;
  control_ = QString::fromStdString(stateJson(QStringLiteral("sim.json")).at("control_url").get<std::string>());
  return true;
}

void PosSimProcess::stop() {
  stopProcess(process_);
}

QString PosSimProcess::statePath(const QString& name) const {
  return QDir(stateDir_).filePath(name);
}

// A missing file or invalid JSON gives a discarded value instead of an exception.
Json PosSimProcess::stateJson(const QString& name) const {
  return Json::parse(readTextFile(statePath(name)).toStdString(), nullptr, false);
}

int PosSimProcess::post(const QString& path, const Json& body) {
  return post(path, QByteArray::fromStdString(body.dump()));
}

int PosSimProcess::post(const QString& path, const QByteArray& body) {
  QNetworkRequest request(QUrl(control_ + path));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  int status = 0;
  waitFor(network_.post(request, body), &status);
  return status;
}

// The HTTP status is dropped; a body that is not JSON comes back as a discarded value.
Json PosSimProcess::get(const QString& path) {
  const QByteArray body = waitFor(network_.get(QNetworkRequest(QUrl(control_ + path))), nullptr);
  return Json::parse(body.toStdString(), nullptr, false);
}
