/*
 * Plays the surroundings of a guest display on one machine: a message broker, an HTTPS server for
 * the services a display calls, and a plain HTTP server for control. start() brings these up in
 * order of need, since the routes and state files contain the ports that were bound. A display
 * fetches its payload with a pairing code, connects to get a broker account, and subscribes
 * through a task; from then on contexts reach it from the scripts or the soak run by way of
 * plugin_. A pairing is an index shared by settings_.pairings, scripts_ and firstCodes_. stop()
 * releases the parts in an order that keeps callbacks from outliving what they use.
 */
#include "tools/pos-sim/PosSimulator.h"

#include "tools/pos-sim/SimCertificateAuthority.h"
#include "tools/pos-sim/SimControl.h"
#include "tools/pos-sim/SimRandom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace {

// Accepts 1 to 100 letters, digits, dots, underscores and hyphens: "till-1" passes, while an empty
// text or "a/b" does not. The static pattern is compiled once.
bool isPlainName(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._-]{1,100}$"));
  return pattern.match(text).hasMatch();
}

SimHttpResponse unauthorized() {
  return SimHttpResponse::error(401, QStringLiteral("invalid_token"), QStringLiteral("Token is not active"));
}

// UTC with milliseconds, so the text ends in Z and does not depend on the machine's time zone.
std::string nowIso() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

bool writePrivateFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The permissions are narrowed before the first byte is written, because the content includes
  // passwords and tokens.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return file.write(content) == content.size();
}

// The line can stay in stdio's buffer when the output is a pipe; start() flushes at its end.
void say(const QString& line) {
  std::printf("pos-sim: %s\n", qPrintable(line));
}

}  // namespace

// Members are initialised in the order of their declaration, so settings_ must be declared before
// tokens_, telemetry_ and configBackend_, which are built from it. They take settings_ and not the
// parameter, which has been moved from.
PosSimulator::PosSimulator(SimSettings settings, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      tokens_(settings_),
      telemetry_(settings_),
      configBackend_(settings_) {}

PosSimulator::~PosSimulator() {
  stop();
}

QString PosSimulator::path(const char* name) const {
  return QDir(settings_.stateDir).filePath(QLatin1String(name));
}

// Holds the port that listen() returned, so it is meaningful only after the servers listen.
// Whatever embeds this URL has to be created after that point.
QString PosSimulator::servicesUrl() const {
  return QStringLiteral("https://127.0.0.1:%1").arg(servicesPort_);
}

QString PosSimulator::controlUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(controlPort_);
}

// Returns false with the reason printed. The first two checks can return directly because nothing
// runs yet; from the broker on, each failure calls stop() first.
bool PosSimulator::start() {
  // mkpath() also succeeds when the directory already exists, so a state directory can be used
  // again.
  if (!QDir().mkpath(settings_.stateDir)) {
    say(QStringLiteral("cannot create the state directory %1").arg(settings_.stateDir));
    return false;
  }
  // Only the owner may enter the directory, which covers the files other parts put there as well.
  QFile::setPermissions(settings_.stateDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  say(QStringLiteral("state directory %1").arg(settings_.stateDir));

  // The authority is local to start(); the certificate's path is kept for the state files, and the
  // server configuration goes to services_.
  SimCertificateAuthority authority(QDir(settings_.stateDir).filePath(QStringLiteral("tls")));
  if (!authority.create()) {
    say(authority.errorString());
    return false;
  }
  caPath_ = authority.caCertificatePath();

  // These lines only announce the choice. A cluster size above 0 is announced first, whatever
  // brokerUrl holds; without one, an empty brokerUrl means a private broker.
  if (settings_.brokerCluster > 0)
    say(QStringLiteral("starting a private RabbitMQ cluster of %1 nodes behind haproxy (takes a minute)")
            .arg(settings_.brokerCluster));
  else
    say(settings_.brokerUrl.isEmpty() ? QStringLiteral("starting a private RabbitMQ (takes a few seconds)")
                                      : QStringLiteral("using the existing RabbitMQ"));
  broker_ = std::make_unique<SimBroker>();
  if (!broker_->start(settings_.brokerUrl, settings_.brokerCluster)) {
    // The error has to be printed before stop(), which destroys broker_.
    say(broker_->errorString());
    stop();
    return false;
  }

  services_ = std::make_unique<SimHttpServer>(&faults_);
  services_->setRequestCounter(&requests_);
  // TLS is set up before listening, so that no connection is accepted without it. The control
  // server gets no such setup and speaks plain HTTP.
  services_->sslSetup(authority.serverConfiguration());
  servicesPort_ = services_->listen(QHostAddress::LocalHost, settings_.httpsPort);
  control_ = std::make_unique<SimHttpServer>(&faults_);
  // Both servers share faults_, but the control server opts out of the delay.
  control_->setApplyDelay(false);
  controlPort_ = control_->listen(QHostAddress::LocalHost, settings_.controlPort);
  // Both ports are tried before the check, so one message covers either of them being taken.
  if (servicesPort_ == 0 || controlPort_ == 0) {
    say(QStringLiteral("cannot listen on 127.0.0.1 (port %1 or %2 taken?)").arg(settings_.httpsPort).arg(settings_.controlPort));
    stop();
    return false;
  }

  // The list keeps the order of settings_.pairings, so a position in it is the pairing's index.
  QStringList pluginTerminals;
  for (const SimPairing& pairing : settings_.pairings) pluginTerminals.append(pairing.pluginTerminalId);
  plugin_ = std::make_unique<SimPlugin>(broker_.get(), &faults_, pluginTerminals);
  // Each script publishes to its own pairing: the index is captured by value, as the loop variable
  // is gone when the callback runs. The callback goes through plugin_, which therefore has to
  // outlive the scripts.
  for (int pairing = 0; pairing < pairingCount(); ++pairing)
    scripts_.push_back(std::make_unique<SimShiftScript>(
        SimOrderContexts(pluginTerminals.at(pairing), servicesUrl() + QStringLiteral("/images/")),
        [this, pairing](const Json& context) { plugin_->publishContext(context, pairing); }));
  // soakTarget_ is read at each publish and not captured, so a change of target takes effect with
  // the next context.
  soak_ = std::make_unique<SimSoak>(
      SimOrderContexts(settings_.pluginTerminalId, servicesUrl() + QStringLiteral("/images/")),
      servicesUrl() + QStringLiteral("/images/"),
      [this](const Json& context) { plugin_->publishContext(context, soakTarget_); });
  // The routes are installed after listen(), because several of them answer with links that
  // contain the bound port.
  tokens_.install(*services_);
  installTerminals();
  installPayloads();
  configBackend_.install(*services_, servicesUrl());
  telemetry_.install(*services_);
  installImages();
  installFigma();
  controlRoutes_ = std::make_unique<SimControl>(*this);
  controlRoutes_->install(*control_);

  // Only the first pairing can have a fixed code from the settings; the others pass an empty text
  // and get random ones. The fixed code is issued first, so the random codes are drawn to differ
  // from it.
  for (int pairing = 0; pairing < pairingCount(); ++pairing)
    firstCodes_.append(issuePairingCode(pairing == 0 ? settings_.pairingCode : QString(), pairing));
  // Needs at least one pairing, as does payloadData(0) in writeStateFiles().
  const QString code = firstCodes_.constFirst();
  // Comes after the ports, the broker and the codes are known, since the files record all of them.
  if (!writeStateFiles()) {
    say(QStringLiteral("cannot write the state files into %1").arg(settings_.stateDir));
    stop();
    return false;
  }
  say(QStringLiteral("services %1").arg(servicesUrl()));
  say(QStringLiteral("control %1").arg(controlUrl()));
  if (broker_->isCluster())
    say(QStringLiteral("broker amqp://%1:%2 (haproxy in front of %3 nodes)")
            .arg(broker_->host())
            .arg(broker_->amqpPort())
            .arg(settings_.brokerCluster));
  else
    say(QStringLiteral("broker amqp://%1:%2%3")
            .arg(broker_->host())
            .arg(broker_->amqpPort())
            .arg(broker_->ownsBroker() ? QStringLiteral(" (pid %1)").arg(broker_->brokerPid()) : QString()));
  say(QStringLiteral("CA certificate %1").arg(caPath_));
  say(QStringLiteral("display settings %1 (GUEST_DISPLAY_CONFIG)").arg(path("display-config.json")));
  if (pairingCount() == 1)
    say(QStringLiteral("launch payload %1").arg(launchPayloadPath(0)));
  else
    say(QStringLiteral("launch payloads %1 ... %2 (%3 pairings)")
            .arg(launchPayloadPath(0), launchPayloadPath(pairingCount() - 1))
            .arg(pairingCount()));
  // The division drops the remainder: a lifetime of 600 s is shown as 10 min, one of 90 s as 1
  // min.
  say(QStringLiteral("pairing code %1 (valid %2 min)").arg(code).arg(settings_.pairingCodeLifetimeSeconds / 60));
  if (settings_.script) {
    startScript(settings_.scriptSpeed, SimPlugin::kEveryPairing);
    say(QStringLiteral("playing the scripted shift"));
  }
  // Printed after everything else has succeeded, and flushed so that a process reading through a
  // pipe sees it at once.
  std::printf("pos-sim ready\n");
  std::fflush(stdout);
  return true;
}

// Called by main and again by the destructor: everything is stopped, and said, once.
void PosSimulator::stop() {
  // The sources of contexts are halted first, so that nothing is published while the servers and
  // the broker go down. After a failed start scripts_ may be empty and soak_ null, which both
  // lines allow for.
  for (const auto& script : scripts_) script->stop();
  if (soak_) soak_->stop();
  controlRoutes_.reset();
  control_.reset();
  services_.reset();
  // broker_ also marks whether there is anything left to stop: it is null after the first call, so
  // a second one prints nothing.
  if (broker_) {
    // Read before the broker stops, because afterwards the pid no longer tells whether one was
    // running.
    const bool owned = broker_->ownsBroker() && broker_->brokerPid() > 0;
    broker_->stop();
    if (owned) say(QStringLiteral("broker stopped"));
    // The callbacks in scripts_ and soak_ use plugin_, and plugin_ was given a plain pointer to
    // broker_. Users are therefore destroyed before what they use.
    scripts_.clear();
    soak_.reset();
    plugin_.reset();
    broker_.reset();
  }
}

// The target is one pairing's index or kEveryPairing. An index that matches no pairing starts
// nothing.
void PosSimulator::startScript(double speed, int target) {
  for (int pairing = 0; pairing < pairingCount(); ++pairing)
    if (target == SimPlugin::kEveryPairing || target == pairing) scripts_.at(pairing)->start(speed);
}

void PosSimulator::stopScript(int target) {
  for (int pairing = 0; pairing < pairingCount(); ++pairing)
    if (target == SimPlugin::kEveryPairing || target == pairing) scripts_.at(pairing)->stop();
}

// True as soon as one pairing's script is running.
bool PosSimulator::isScriptRunning() const {
  for (const auto& script : scripts_)
    if (script->isRunning()) return true;
  return false;
}

// A given code is taken as it is, even if it was issued before. An empty one asks for six random
// digits, drawn again while the result is already in pairingCodes_. That test ignores the expiry,
// so an expired code still in the map is not drawn again.
QString PosSimulator::issuePairingCode(const QString& code, int pairing) {
  QString issued = code;
  while (issued.isEmpty() || (code.isEmpty() && pairingCodes_.contains(issued))) issued = SimRandom::digits(6);
  // The expiry is stored as a point in time, from which the payload route works out the seconds
  // left at each request.
  pairingCodes_.insert(issued, IssuedCode{QDateTime::currentDateTimeUtc().addSecs(settings_.pairingCodeLifetimeSeconds), pairing});
  return issued;
}

QString PosSimulator::launchPayloadPath(int pairing) const {
  if (pairingCount() == 1) return path("launch-payload.json");
  return QDir(settings_.stateDir).filePath(QStringLiteral("launch-payload-%1.json").arg(pairing + 1));
}

// A display tells its pairing at connect by the terminal's name in its attributes; its
// subscription, addressed to the plugin's terminal, confirms it.
int PosSimulator::pairingOfAttributes(const Json& attributes) const {
  // A name that belongs to no pairing does not end the search; later attributes are still looked
  // at. When two pairings have the same terminal name the first one wins. The result is -1 if
  // nothing matches, and the caller chooses what to do then.
  for (const Json& attribute : attributes) {
    if (SimJson::text(attribute, "key") != QLatin1String("Iiko.Terminal.Name")) continue;
    const QString name = SimJson::text(attribute, "value");
    for (int pairing = 0; pairing < pairingCount(); ++pairing)
      if (settings_.pairings.at(pairing).terminalName == name) return pairing;
  }
  return -1;
}

// Used for the launch payload files and for the answer to a pairing code, so a display gets the
// same data either way. The ids and the terminal's name come from the pairing; the restaurant's
// details are the same for all.
Json PosSimulator::payloadData(int pairing) const {
  const SimPairing& paired = settings_.pairings.at(pairing);
  return Json{{"connection", Json{{"terminal_id", SimJson::str(paired.pluginTerminalId)},
                                  {"component_name", SimJson::str(settings_.pluginComponentName)}}},
              {"terminal_info",
               Json{{"terminal", Json{{"id", SimJson::str(paired.iikoTerminalId)}, {"name", SimJson::str(paired.terminalName)}}},
                    {"terminal_group", Json{{"id", SimJson::str(paired.iikoTerminalGroupId)}, {"name", "Основной зал"}}},
                    {"restaurant", Json{{"name", "Пельменная на Покровке"},
                                        {"company_name", "ООО «Покровка»"},
                                        {"address", "Москва, ул. Покровка, д. 17"}}}}}};
}

// One server plays all the services, so the base URLs are the same and only paths differ. The
// error reporting address is put together from the key as user part, the bound port, and the
// project as path. ca_certificates_file names the certificate a display needs to accept this
// server.
Json PosSimulator::displaySettings() const {
  const QString base = servicesUrl();
  return Json{{"auth_base_url", SimJson::str(base)},
              {"auth_realm", SimJson::str(settings_.authRealm)},
              {"auth_client_id", SimJson::str(settings_.authClientId)},
              {"auth_user_name", SimJson::str(settings_.authUserName)},
              {"auth_password", SimJson::str(settings_.authPassword)},
              {"terminals_base_url", SimJson::str(base)},
              {"payloads_base_url", SimJson::str(base)},
              {"error_reporting_dsn",
               SimJson::str(QStringLiteral("https://%1@127.0.0.1:%2/%3").arg(settings_.sentryKey).arg(servicesPort_).arg(settings_.sentryProject))},
              {"default_settings_pin", SimJson::str(settings_.settingsPin)},
              {"log_push_url", SimJson::str(base + QStringLiteral("/loki/api/v1/push/mobile"))},
              {"log_push_user", SimJson::str(settings_.lokiUser)},
              {"log_push_password", SimJson::str(settings_.lokiPassword)},
              {"log_tenant", SimJson::str(settings_.lokiTenant)},
              {"config_backend_url", SimJson::str(base)},
              {"config_id", SimJson::str(settings_.configId)},
              {"config_backend_key", SimJson::str(settings_.configBackendKey)},
              {"dev_server_url", SimJson::str(base + QLatin1Char('/'))},
              {"figma_token", SimJson::str(settings_.figmaToken)},
              {"figma_api_url", SimJson::str(base)},
              {"ca_certificates_file", SimJson::str(caPath_)},
              {"component_key", SimJson::str(settings_.componentKey)}};
}

// Each write happens only if the ones before it succeeded, and sim.json comes last, after the
// files it points to. The result is false if one of them could not be written.
bool PosSimulator::writeStateFiles() {
  Json sim{{"pid", QCoreApplication::applicationPid()},
                 {"control_url", SimJson::str(controlUrl())},
                 {"services_url", SimJson::str(servicesUrl())},
                 {"amqp_host", SimJson::str(broker_->host())},
                 {"amqp_port", broker_->amqpPort()},
                 {"owns_broker", broker_->ownsBroker()},
                 {"broker_pid", broker_->brokerPid()},
                 {"epmd_port", broker_->epmdPort()},
                 {"figma_token", SimJson::str(settings_.figmaToken)},
                 {"ca_certificates_file", SimJson::str(caPath_)},
                 {"display_config", SimJson::str(path("display-config.json"))},
                 {"launch_payload", SimJson::str(launchPayloadPath(0))},
                 {"pairing_code", SimJson::str(firstCodes_.value(0))},
                 {"plugin_terminal_id", SimJson::str(settings_.pluginTerminalId)},
                 {"plugin_component_name", SimJson::str(settings_.pluginComponentName)},
                 {"component_key", SimJson::str(settings_.componentKey)},
                 {"broker_cluster", settings_.brokerCluster},
                 {"pairings", Json::array()}};
  // A reference into sim, so the entries added in the loop are part of what is written at the end.
  Json& pairings = sim["pairings"];
  // launch-payload.json is always the first pairing's, as for a single display.
  bool written = writePrivateFile(path("display-config.json"), SimJson::pretty(displaySettings())) &&
                 writePrivateFile(path("launch-payload.json"), SimJson::dump(payloadData(0)) + '\n');
  // With one pairing the path is launch-payload.json again and the same content is written twice.
  // With three pairings the loop adds three numbered files beside it.
  for (int pairing = 0; pairing < pairingCount() && written; ++pairing) {
    // The display number counts from 1, like the number in the payload's file name.
    pairings.push_back(Json{{"display", pairing + 1},
                            {"plugin_terminal_id", SimJson::str(settings_.pairings.at(pairing).pluginTerminalId)},
                            {"launch_payload", SimJson::str(launchPayloadPath(pairing))},
                            {"pairing_code", SimJson::str(firstCodes_.value(pairing))}});
    written = writePrivateFile(launchPayloadPath(pairing), SimJson::dump(payloadData(pairing)) + '\n');
  }
  return written && writePrivateFile(path("sim.json"), SimJson::pretty(sim));
}

void PosSimulator::installTerminals() {
  // connectDisplay() takes over the reply because it may answer later, when the broker account is
  // ready. The task route below has its answer at once.
  services_->route(QHttpServerRequest::Method::Put, QStringLiteral("/api/v1/terminals/([^/]+)/components/([^/]+)/connect"),
                   QStringLiteral("terminals"),
                   [this](const SimHttpRequest& request, SimReply reply) { connectDisplay(request, std::move(reply)); });
  services_->route(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/terminals/([^/]+)/components/([^/]+)/tasks"),
                   QStringLiteral("tasks|terminals"),
                   [this](const SimHttpRequest& request, SimReply reply) { reply(runTask(request)); });
}

// Checks go from cheap to costly: token, names, body, broker state, and only then is an account
// created. Each return hands the reply exactly one answer.
void PosSimulator::connectDisplay(const SimHttpRequest& request, SimReply reply) {
  if (!tokens_.isAuthorized(request)) return reply(unauthorized());
  const QString terminalId = request.captures.value(0);
  const QString componentKey = request.captures.value(1);
  if (!isPlainName(terminalId) || !isPlainName(componentKey))
    return reply(SimHttpResponse::error(400, QStringLiteral("invalid_request"),
                                        QStringLiteral("terminal id and component key are letters, digits, '.', '_' and '-'")));
  const std::optional<Json> body = SimJson::parse(request.body);
  // The tests are ordered so that each one makes the next possible: the body is parsed, is an
  // object, has the key, and the key holds an array. In the loop is_object() likewise comes before
  // value(), which throws on anything but an object. An empty array is valid.
  bool attributesValid = body && body->is_object() && body->contains("attributes") && (*body)["attributes"].is_array();
  if (attributesValid)
    for (const Json& attribute : (*body)["attributes"])
      attributesValid = attributesValid && attribute.is_object() && attribute.value("key", Json()).is_string() &&
                        attribute.value("value", Json()).is_string();
  if (!attributesValid)
    return reply(SimHttpResponse::error(400, QStringLiteral("invalid_request"),
                                        QStringLiteral("the body must be {\"attributes\": [{\"key\": ..., \"value\": ...}]}")));
  // A copy, because body ends with this function while the callback below still needs the
  // attributes for its answer.
  const Json attributes = (*body)["attributes"];
  int pairing = pairingOfAttributes(attributes);
  // A display whose attributes name no known terminal keeps the pairing it had when it connected
  // before under the same terminal id and component key.
  if (pairing < 0)
    for (const SimDisplay& known : plugin_->displays())
      if (known.terminalId == terminalId && known.componentKey == componentKey) pairing = known.pairing;
  // A dead broker cannot be handed out: the display is told to come back later.
  if (!broker_->isUp())
    return reply(SimHttpResponse::error(503, QStringLiteral("broker_unavailable"), QStringLiteral("the broker is down")));
  // The answer comes through a callback that may run after this function has returned, so it
  // captures copies of all it needs, the reply included.
  broker_->provisionDisplay(
      terminalId, componentKey,
      [this, terminalId, componentKey, attributes, pairing, reply](std::optional<SimBrokerAccount> account,
                                                                   const QString& error) {
        if (!account) {
          say(QStringLiteral("connect of %1 failed: %2").arg(terminalId, error));
          return reply(SimHttpResponse::error(503, QStringLiteral("broker_unavailable"), error));
        }
        // A pairing that is still unknown (-1) becomes 0, the first pairing. The subscription can
        // set it later, through markSubscribed().
        plugin_->addDisplay(SimDisplay{terminalId, componentKey, *account, false, std::max(pairing, 0)});
        // The lookup creates an empty entry for a queue not seen before, which then gets a new id.
        // A display that connects again and receives the same queue finds its earlier id.
        QString& componentId = componentIds_[account->queue];
        if (componentId.isEmpty()) componentId = SimRandom::uuid();
        say(QStringLiteral("display %1 connected, queue %2").arg(terminalId, account->queue));
        // The broker's port is sent as a JSON string, not as a number, and the display's own
        // attributes are returned unchanged.
        reply(SimHttpResponse::json(
            200, Json{{"id", SimJson::str(componentId)},
                      {"number", componentIds_.size()},
                      {"rabbit_mq_config", Json{{"user", SimJson::str(account->user)},
                                                {"password", SimJson::str(account->password)},
                                                {"vhost", SimJson::str(account->vhost)},
                                                {"host", SimJson::str(account->host)},
                                                {"port", std::to_string(account->port)}}},
                      {"config", Json{{"data", Json{{"session_timeout_minutes", settings_.sessionTimeoutMinutes},
                                                    {"settings_pin", SimJson::str(settings_.settingsPin)}}}}},
                      {"attributes", attributes},
                      {"tasks", Json::array()}}));
      });
}

// The path names the plugin's terminal and component, not the display's; the display is named
// inside the payload. pairingOf() turns the terminal into a pairing, and a negative result is
// answered with 404.
SimHttpResponse PosSimulator::runTask(const SimHttpRequest& request) {
  if (!tokens_.isAuthorized(request)) return unauthorized();
  const int pairing = plugin_->pairingOf(request.captures.value(0));
  if (pairing < 0 || request.captures.value(1) != settings_.pluginComponentName)
    return SimHttpResponse::error(404, QStringLiteral("not_found"), QStringLiteral("no such terminal component"));
  const std::optional<Json> body = SimJson::parse(request.body);
  // is_object() has to come before the value() calls, which throw on other JSON types. Missing
  // keys fall back to null and so fail the type tests.
  const bool valid = body && body->is_object() && body->value("method", Json()).is_string() &&
                     body->value("relative_expiration", Json()).is_number() && body->value("payload", Json()).is_object();
  if (!valid)
    return SimHttpResponse::error(400, QStringLiteral("invalid_request"),
                                  QStringLiteral("the body must be {\"method\", \"relative_expiration\", \"payload\"}"));
  const std::string method = (*body)["method"].get<std::string>();
  const Json& payload = (*body)["payload"];
  // Only the exact text "true" counts; a missing parameter or "1" makes the task asynchronous.
  const bool sync = request.query.queryItemValue(QStringLiteral("sync")) == QLatin1String("true");
  Json result;
  // The status in the answer is 3 for a synchronous call and 1 otherwise; an unknown method
  // changes it to 4 below.
  int status = sync ? 3 : 1;
  if (method == "vistel_subscribe") {
    const QString displayTerminal = SimJson::text(payload, "terminal_id");
    const QString displayComponent = SimJson::text(payload, "component_key");
    // The pairing taken from the path is recorded here, whatever connectDisplay() had assumed for
    // this display.
    plugin_->markSubscribed(displayTerminal, displayComponent, pairing);
    // Only a synchronous caller gets the current context in the answer. Otherwise result stays
    // null.
    if (sync) result = plugin_->currentContext(pairing);
    say(QStringLiteral("display %1 subscribed").arg(displayTerminal));
  } else {
    // An unknown method is reported inside the task, with its own status and message, while the
    // HTTP status stays 200.
    status = 4;
    result = Json{{"message", "unknown task method " + method}};
  }
  // Taken once, so that created_at and updated_at are equal.
  const std::string now = nowIso();
  Json response{{"id", SimJson::str(SimRandom::uuid())},
                {"terminal_id", SimJson::str(settings_.pairings.at(pairing).pluginTerminalId)},
                {"component_key", SimJson::str(settings_.pluginComponentName)},
                {"relative_expiration", (*body)["relative_expiration"]},
                {"method", method},
                {"payload", payload},
                {"status", status}};
  // The key is left out altogether when there is no result, instead of being sent as null.
  if (!result.is_null()) response["result"] = result;
  response["updated_at"] = now;
  response["created_at"] = now;
  return SimHttpResponse::json(200, response);
}

void PosSimulator::installPayloads() {
  services_->route(QHttpServerRequest::Method::Get, QStringLiteral("/api/v1/payload/([^/]*)"), QStringLiteral("payloads"),
                   [this](const SimHttpRequest& request, SimReply reply) {
                     // The token is checked before the throttle, so requests without a valid one
                     // do not count as wrong codes.
                     if (!tokens_.isAuthorized(request)) return reply(unauthorized());
                     const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
                     // While a client has to wait, even a correct code is answered with 429,
                     // because this check comes before the lookup. Retry-After carries the number
                     // retryAfter() returned.
                     if (const std::optional<int> wait = codeThrottle_.retryAfter(request.client, nowMs)) {
                       SimHttpResponse throttled = SimHttpResponse::json(429, Json{{"detail", "Слишком много попыток"}});
                       throttled.headers.append({QByteArrayLiteral("Retry-After"), QByteArray::number(*wait)});
                       return reply(throttled);
                     }
                     const auto it = pairingCodes_.constFind(request.captures.value(0));
                     // An unknown code counts as 0 seconds left and an expired one as 0 or less,
                     // so both get the same 404 and both count as a wrong code for this client.
                     const qint64 secondsLeft =
                         it == pairingCodes_.constEnd() ? 0 : QDateTime::currentDateTimeUtc().secsTo(it->expiry);
                     if (secondsLeft <= 0) {
                       codeThrottle_.wrongCode(request.client, nowMs);
                       return reply(SimHttpResponse::json(404, Json{{"detail", "Код не найден или истёк"}}));
                     }
                     // The code stays in pairingCodes_, so it can be used again until it expires.
                     // The payload is that of the pairing the code was issued for.
                     reply(SimHttpResponse::json(200, Json{{"seconds_left", secondsLeft}, {"payload", payloadData(it->pairing)}}));
                   });
}

void PosSimulator::installImages() {
  services_->route(QHttpServerRequest::Method::Get, QStringLiteral("/images/([A-Za-z0-9._-]+)"), QString(),
                   [this](const SimHttpRequest& request, SimReply reply) {
                     // The name comes from the route's pattern, which allows no slash. A name that
                     // images_ has no picture for is answered with 404.
                     const std::optional<QByteArray> png = images_.png(request.captures.value(0));
                     if (!png) return reply(SimHttpResponse::json(404, Json{{"detail", "Not found."}}));
                     SimHttpResponse response;
                     response.contentType = "image/png";
                     response.body = *png;
                     reply(response);
                   });
}

// The design tool's image API: "/v1/images/<file key>?ids=<node>&format=png" with the
// X-Figma-Token header answers {"images": {node: link}}, the link pointing at one of the
// simulator's pictures. File key "missing" answers without the node's entry.
void PosSimulator::installFigma() {
  services_->route(QHttpServerRequest::Method::Get, QStringLiteral("/v1/images/([A-Za-z0-9_-]+)"), QStringLiteral("figma"),
                   [this](const SimHttpRequest& request, SimReply reply) {
                     if (request.header("X-Figma-Token") != settings_.figmaToken.toUtf8())
                       return reply(SimHttpResponse::json(403, Json{{"status", 403}, {"err", "Invalid token"}}));
                     // Decoded fully because a node id contains a colon that may arrive as %3A:
                     // "1%3A2" becomes "1:2", and this form is the key in the answer. The whole
                     // value is used as one key.
                     const QString node = request.query.queryItemValue(QStringLiteral("ids"), QUrl::FullyDecoded);
                     if (node.isEmpty() || request.query.queryItemValue(QStringLiteral("format")) != u"png")
                       return reply(SimHttpResponse::json(400, Json{{"status", 400}, {"err", "ids and format=png required"}}));
                     Json images = Json::object();
                     // The link points at the first of the simulator's pictures whichever node is
                     // asked for, and installImages() serves it.
                     if (request.captures.value(0) != u"missing")
                       images[node.toStdString()] = (servicesUrl() + QStringLiteral("/images/") + SimImages::names().constFirst()).toStdString();
                     reply(SimHttpResponse::json(200, Json{{"err", nullptr}, {"images", images}}));
                   });
}
