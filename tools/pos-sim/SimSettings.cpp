#include "tools/pos-sim/SimSettings.h"

#include "tools/pos-sim/SimRandom.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>
#include <QUuid>

#include <cstdio>

namespace {

bool parsePort(const QString& text, quint16* port) {
  bool ok = false;
  const uint value = text.toUInt(&ok);
  if (!ok || value > 65535) return false;
  *port = static_cast<quint16>(value);
  return true;
}

void complain(const QString& message) {
  std::fprintf(stderr, "pos-sim: %s\n", qPrintable(message));
}

}  // namespace

void SimSettings::fillRandomCredentials() {
  if (authPassword.isEmpty()) authPassword = SimRandom::alnum(18);
  if (settingsPin.isEmpty()) settingsPin = SimRandom::digits(4);
  if (pairingCode.isEmpty()) pairingCode = SimRandom::digits(6);
  pluginTerminalId = SimRandom::uuid();
  iikoTerminalId = SimRandom::uuid();
  iikoTerminalGroupId = SimRandom::uuid();
  // Every terminal of one restaurant is in the same group; each has its own plugin.
  pairings = {SimPairing{pluginTerminalId, iikoTerminalId, iikoTerminalGroupId, QStringLiteral("Касса 1")}};
  for (int i = 2; i <= displays; ++i)
    pairings.append(SimPairing{SimRandom::uuid(), SimRandom::uuid(), iikoTerminalGroupId, QStringLiteral("Касса %1").arg(i)});
  configId = SimRandom::uuid();
  configBackendKey = QStringLiteral("Api-Key %1.%2").arg(SimRandom::alnum(8), SimRandom::alnum(32));
  figmaToken = QStringLiteral("figd_") + SimRandom::alnum(40);
  lokiUser = SimRandom::alnum(12);
  lokiPassword = SimRandom::alnum(15);
  sentryKey = SimRandom::alnum(32).toLower();
  sentryProject = QString::number(1 + SimRandom::digits(5).toInt());
}

std::optional<SimSettings> SimSettings::fromArguments(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Local stand-in for every outside service of guest-display: token, terminals, payloads, "
      "configuration backend, log push, error reporting, a private RabbitMQ and a POS plugin that plays a shift."));
  parser.addHelpOption();
  const QCommandLineOption stateDir(QStringLiteral("state-dir"),
                                    QStringLiteral("Directory for the CA, the display's settings file, the launch payload "
                                                   "and sim.json (default: a new temporary directory)."),
                                    QStringLiteral("dir"));
  const QCommandLineOption noScript(QStringLiteral("no-script"), QStringLiteral("Publish nothing by itself."));
  const QCommandLineOption speed(QStringLiteral("script-speed"), QStringLiteral("Pace of the scripted shift (1 normal)."),
                                 QStringLiteral("factor"), QStringLiteral("1"));
  const QCommandLineOption brokerUrl(QStringLiteral("broker-url"),
                                     QStringLiteral("Use an existing RabbitMQ (amqp://user:password@host:port/vhost) instead "
                                                    "of starting one. Displays then share these credentials."),
                                     QStringLiteral("url"));
  const QCommandLineOption httpsPort(QStringLiteral("https-port"), QStringLiteral("Port of the services (default: free)."),
                                     QStringLiteral("port"), QStringLiteral("0"));
  const QCommandLineOption controlPort(QStringLiteral("control-port"),
                                       QStringLiteral("Port of the control endpoints (default: free)."),
                                       QStringLiteral("port"), QStringLiteral("0"));
  const QCommandLineOption authPassword(QStringLiteral("auth-password"),
                                        QStringLiteral("Password of the token request (default: random per run)."),
                                        QStringLiteral("password"));
  const QCommandLineOption settingsPin(QStringLiteral("settings-pin"),
                                      QStringLiteral("Settings PIN sent to the display (default: random per run)."),
                                      QStringLiteral("digits"));
  const QCommandLineOption pairingCode(QStringLiteral("pairing-code"),
                                       QStringLiteral("Pairing code to issue at start (default: random)."),
                                       QStringLiteral("code"));
  const QCommandLineOption displays(QStringLiteral("displays"),
                                    QStringLiteral("Pairings to issue, one per display, each with its own POS terminal; "
                                                   "launch-payload-<i>.json for each (default 1)."),
                                    QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption brokerCluster(QStringLiteral("broker-cluster"),
                                         QStringLiteral("Start a private RabbitMQ cluster of n nodes behind a TCP balancer "
                                                        "(haproxy) instead of one node; the queues are quorum queues."),
                                         QStringLiteral("n"), QStringLiteral("0"));
  parser.addOptions({stateDir, noScript, speed, brokerUrl, httpsPort, controlPort, authPassword, settingsPin, pairingCode,
                     displays, brokerCluster});
  if (!parser.parse(arguments)) {
    complain(parser.errorText());
    return std::nullopt;
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (!parser.positionalArguments().isEmpty()) {
    complain(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    return std::nullopt;
  }

  SimSettings settings;
  settings.stateDir = parser.value(stateDir);
  if (settings.stateDir.isEmpty())
    settings.stateDir = QDir::temp().filePath(QStringLiteral("pos-sim-") + SimRandom::alnum(8));
  settings.stateDir = QDir(settings.stateDir).absolutePath();
  settings.script = !parser.isSet(noScript);
  bool ok = false;
  settings.scriptSpeed = parser.value(speed).toDouble(&ok);
  if (!ok || settings.scriptSpeed <= 0 || settings.scriptSpeed > 100) {
    complain(QStringLiteral("--script-speed must be a number above 0 and up to 100"));
    return std::nullopt;
  }
  settings.brokerUrl = parser.value(brokerUrl);
  if (!parsePort(parser.value(httpsPort), &settings.httpsPort) || !parsePort(parser.value(controlPort), &settings.controlPort)) {
    complain(QStringLiteral("ports are numbers from 0 to 65535"));
    return std::nullopt;
  }
  settings.authPassword = parser.value(authPassword);
  settings.settingsPin = parser.value(settingsPin);
  if (!settings.settingsPin.isEmpty() && !QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(settings.settingsPin).hasMatch()) {
    complain(QStringLiteral("--settings-pin must be four digits"));
    return std::nullopt;
  }
  settings.pairingCode = parser.value(pairingCode);
  if (!settings.pairingCode.isEmpty() &&
      !QRegularExpression(QStringLiteral("^[A-Za-z0-9]{1,32}$")).match(settings.pairingCode).hasMatch()) {
    complain(QStringLiteral("--pairing-code must be letters and digits"));
    return std::nullopt;
  }
  settings.displays = parser.value(displays).toInt(&ok);
  if (!ok || settings.displays < 1 || settings.displays > 2000) {
    complain(QStringLiteral("--displays must be a number from 1 to 2000"));
    return std::nullopt;
  }
  settings.brokerCluster = parser.value(brokerCluster).toInt(&ok);
  if (!ok || settings.brokerCluster < 0 || settings.brokerCluster > 7) {
    complain(QStringLiteral("--broker-cluster must be a number of nodes from 1 to 7"));
    return std::nullopt;
  }
  if (settings.brokerCluster > 0 && !settings.brokerUrl.isEmpty()) {
    complain(QStringLiteral("--broker-cluster starts its own broker: leave out --broker-url"));
    return std::nullopt;
  }
  settings.fillRandomCredentials();
  return settings;
}
