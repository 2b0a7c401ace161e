#pragma once

#include "support/libs/json/JsonReader.h"

#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>

// The simulator as a separate process, with its control endpoint.
class PosSimProcess {
 public:
  explicit PosSimProcess(QString stateDir);
  ~PosSimProcess();

  // Starts it and waits for "pos-sim ready"; the output read so far goes to `output`.
  bool start(const QStringList& arguments, QByteArray* output);
  void stop();
  QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
  qint64 processId() const { return process_.processId(); }

  QString controlUrl() const { return control_; }
  QString statePath(const QString& name) const;
  Json stateJson(const QString& name) const;

  // Control calls; post answers the HTTP status (0 when there was no answer).
  int post(const QString& path, const Json& body);
  int post(const QString& path, const QByteArray& body);
  Json get(const QString& path);

 private:
  QString stateDir_;
  QProcess process_;
  QString control_;
  QNetworkAccessManager network_;
};

QString readTextFile(const QString& path);
void stopProcess(QProcess& process);
