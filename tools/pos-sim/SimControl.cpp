#include "tools/pos-sim/SimControl.h"

#include "tools/pos-sim/PosSimulator.h"

#include <QDateTime>

#include <memory>

namespace {

using Method = QHttpServerRequest::Method;

SimHttpResponse noDisplay() {
  return SimHttpResponse::error(409, QStringLiteral("no_display"),
                                QStringLiteral("no display has connected yet; nothing was published"));
}

SimHttpResponse badRequest(const QString& description) {
  return SimHttpResponse::error(400, QStringLiteral("invalid_request"), description);
}

}  // namespace

void SimControl::install(SimHttpServer& server) {
  auto sync = [](auto member, SimControl* self) {
    return [member, self](const SimHttpRequest& request, SimReply reply) { reply((self->*member)(request)); };
  };
  server.route(Method::Post, QStringLiteral("/control/publish"), {}, sync(&SimControl::publish, this));
  server.route(Method::Post, QStringLiteral("/control/context"), {}, sync(&SimControl::pushContext, this));
  server.route(Method::Post, QStringLiteral("/control/update-config"), {}, sync(&SimControl::updateConfig, this));
  server.route(Method::Post, QStringLiteral("/control/fault"), {}, sync(&SimControl::fault, this));
  server.route(Method::Post, QStringLiteral("/control/script"), {}, sync(&SimControl::script, this));
  server.route(Method::Post, QStringLiteral("/control/soak"), {}, sync(&SimControl::soak, this));
  server.route(Method::Post, QStringLiteral("/control/close-connections"), {},
               [this](const SimHttpRequest& request, SimReply reply) { closeConnections(request, std::move(reply)); });
  server.route(Method::Post, QStringLiteral("/control/delete-queues"), {},
               [this](const SimHttpRequest&, SimReply reply) { deleteQueues(std::move(reply)); });
  server.route(Method::Post, QStringLiteral("/control/broker"), {},
               [this](const SimHttpRequest& request, SimReply reply) { broker(request, std::move(reply)); });
  server.route(Method::Get, QStringLiteral("/control/broker/memory"), {}, [this](const SimHttpRequest&, SimReply reply) {
    simulator_.broker().memory([reply](const Json& memory) {
      if (memory.is_null())
        return reply(SimHttpResponse::error(409, QStringLiteral("external_broker"), QStringLiteral("not the simulator's broker")));
      reply(SimHttpResponse::json(200, memory));
    });
  });
  server.route(Method::Get, QStringLiteral("/control/fault"), {}, [this](const SimHttpRequest&, SimReply reply) {
    reply(SimHttpResponse::json(200, simulator_.faults().toJson()));
  });
  server.route(Method::Post, QStringLiteral("/control/code-throttle/clear"), {}, [this](const SimHttpRequest&, SimReply reply) {
    simulator_.codeThrottle().clear();
    reply(SimHttpResponse::json(200, Json{{"cleared", true}}));
  });
  server.route(Method::Post, QStringLiteral("/control/pairing-code"), {}, [this](const SimHttpRequest& request, SimReply reply) {
    SimHttpResponse refused;
    const std::optional<int> pairing = target(request, &refused);
    if (!pairing) return reply(refused);
    const QString code = simulator_.issuePairingCode({}, std::max(*pairing, 0));
    reply(SimHttpResponse::json(200, Json{{"code", SimJson::str(code)},
                                          {"seconds_left", simulator_.settings().pairingCodeLifetimeSeconds}}));
  });
  server.route(Method::Get, QStringLiteral("/control/received/loki"), {}, [this](const SimHttpRequest&, SimReply reply) {
    reply(SimHttpResponse::json(200, simulator_.telemetry().lokiReceived()));
  });
  server.route(Method::Get, QStringLiteral("/control/received/sentry"), {}, [this](const SimHttpRequest&, SimReply reply) {
    reply(SimHttpResponse::json(200, simulator_.telemetry().sentryReceived()));
  });
  server.route(Method::Get, QStringLiteral("/control/state"), {},
               [this](const SimHttpRequest&, SimReply reply) { reply(SimHttpResponse::json(200, state())); });
}

std::optional<int> SimControl::target(const SimHttpRequest& request, SimHttpResponse* refused) const {
  if (!request.query.hasQueryItem(QStringLiteral("display"))) return SimPlugin::kEveryPairing;
  bool ok = false;
  const int display = request.query.queryItemValue(QStringLiteral("display")).toInt(&ok);
  if (ok && display >= 1 && display <= simulator_.pairingCount()) return display - 1;
  *refused = badRequest(QStringLiteral("\"display\" must be 1 to %1").arg(simulator_.pairingCount()));
  return std::nullopt;
}

SimHttpResponse SimControl::publish(const SimHttpRequest& request) {
  SimHttpResponse refused;
  const std::optional<int> pairing = target(request, &refused);
  if (!pairing) return refused;
  if (simulator_.plugin().displaysOf(*pairing).isEmpty()) return noDisplay();
  return SimHttpResponse::json(200, Json{{"published", simulator_.plugin().publishRaw(request.body, *pairing)}});
}

SimHttpResponse SimControl::pushContext(const SimHttpRequest& request) {
  SimHttpResponse refused;
  const std::optional<int> pairing = target(request, &refused);
  if (!pairing) return refused;
  const std::optional<Json> context = SimJson::parse(request.body);
  if (!context || !context->is_object()) return badRequest(QStringLiteral("the body must be an order context (a JSON object)"));
  const int published = simulator_.plugin().publishContext(*context, *pairing);
  if (simulator_.plugin().displaysOf(*pairing).isEmpty()) return noDisplay();
  return SimHttpResponse::json(200, Json{{"published", published},
                                         {"publishing_stopped", simulator_.faults().publishingStopped()}});
}

SimHttpResponse SimControl::updateConfig(const SimHttpRequest& request) {
  SimHttpResponse refused;
  const std::optional<int> pairing = target(request, &refused);
  if (!pairing) return refused;
  const std::optional<Json> data = SimJson::parse(request.body);
  if (!data || !data->is_object())
    return badRequest(QStringLiteral("the body must be terminal configuration data (a JSON object)"));
  if (simulator_.plugin().displaysOf(*pairing).isEmpty()) return noDisplay();
  return SimHttpResponse::json(200, Json{{"published", simulator_.plugin().publishConfigUpdate(*data, *pairing)}});
}

void SimControl::closeConnections(const SimHttpRequest& request, SimReply reply) {
  SimHttpResponse refused;
  const std::optional<int> pairing = target(request, &refused);
  if (!pairing) return reply(refused);
  const QList<SimDisplay> displays = simulator_.plugin().displaysOf(*pairing);
  if (displays.isEmpty()) return reply(noDisplay());
  // One answer once the broker has closed the connections of every display user.
  auto remaining = std::make_shared<int>(static_cast<int>(displays.size()));
  auto failures = std::make_shared<Json>(Json::array());
  auto users = std::make_shared<Json>(Json::array());
  for (const SimDisplay& display : displays) {
    const QString user = display.account.user;
    users->push_back(SimJson::str(user));
    simulator_.broker().closeConnections(user, [remaining, failures, users, reply, user](bool ok, const QString& error) {
      if (!ok) failures->push_back(Json{{"user", SimJson::str(user)}, {"error", SimJson::str(error)}});
      if (--*remaining > 0) return;
      if (failures->empty()) reply(SimHttpResponse::json(200, Json{{"closed_users", *users}}));
      else reply(SimHttpResponse::json(503, Json{{"error", "close_failed"}, {"failures", *failures}}));
    });
  }
}

void SimControl::deleteQueues(SimReply reply) {
  const QList<SimDisplay>& displays = simulator_.plugin().displays();
  if (displays.isEmpty()) return reply(noDisplay());
  auto remaining = std::make_shared<int>(static_cast<int>(displays.size()));
  auto failures = std::make_shared<Json>(Json::array());
  auto queues = std::make_shared<Json>(Json::array());
  for (const SimDisplay& display : displays) {
    const QString queue = display.account.queue;
    queues->push_back(SimJson::str(queue));
    simulator_.broker().deleteQueue(display.account, [remaining, failures, queues, reply, queue](bool ok, const QString& error) {
      if (!ok) failures->push_back(Json{{"queue", SimJson::str(queue)}, {"error", SimJson::str(error)}});
      if (--*remaining > 0) return;
      if (failures->empty()) reply(SimHttpResponse::json(200, Json{{"deleted_queues", *queues}}));
      else reply(SimHttpResponse::json(503, Json{{"error", "delete_failed"}, {"failures", *failures}}));
    });
  }
}

void SimControl::broker(const SimHttpRequest& request, SimReply reply) {
  const std::optional<Json> command = SimJson::parse(request.body);
  const QString action = command && command->is_object() ? SimJson::text(*command, "action") : QString();
  if (action != QLatin1String("kill") && action != QLatin1String("restart"))
    return reply(badRequest(QStringLiteral("{\"action\": \"kill\" | \"restart\"}")));
  if (!simulator_.broker().ownsBroker())
    return reply(SimHttpResponse::error(409, QStringLiteral("external_broker"),
                                        QStringLiteral("the broker given with --broker-url is not the simulator's to kill")));
  SimHttpResponse refused;
  const std::optional<int> pairing = target(request, &refused);
  if (!pairing) return reply(refused);
  if (command->contains("node")) return clusterNode(*command, *pairing, std::move(reply));
  SimBroker& broker = simulator_.broker();
  auto answer = [reply, &broker](bool ok, const QString& error) {
    if (!ok) return reply(SimHttpResponse::error(503, QStringLiteral("broker_failed"), error));
    reply(SimHttpResponse::json(200, Json{{"broker", broker.isUp() ? "up" : "down"}, {"broker_pid", broker.brokerPid()}}));
  };
  if (action == QLatin1String("kill")) broker.killBroker(answer);
  else broker.restartBroker(answer);
}

// {"action": "kill" | "restart", "node": 1 | "leader"}: one node of the cluster; "leader"
// is the node that leads the queue of the display named by "?display=i" (the first display
// without it).
void SimControl::clusterNode(const Json& command, int pairing, SimReply reply) {
  SimBroker& broker = simulator_.broker();
  if (!broker.isCluster())
    return reply(SimHttpResponse::error(409, QStringLiteral("not_a_cluster"), QStringLiteral("\"node\" needs --broker-cluster")));
  const bool kill = SimJson::text(command, "action") == QLatin1String("kill");
  auto act = [&broker, kill, reply](int node) {
    auto answer = [&broker, reply, node](bool ok, const QString& error) {
      if (!ok) return reply(SimHttpResponse::error(503, QStringLiteral("broker_failed"), error));
      reply(SimHttpResponse::json(200, Json{{"node", node + 1}, {"broker", broker.isUp() ? "up" : "down"},
                                            {"cluster", broker.clusterState()}}));
    };
    if (kill) broker.killNode(node, answer);
    else broker.restartNode(node, answer);
  };
  const Json& node = command["node"];
  if (node.is_number_integer()) {
    const int index = node.get<int>();
    if (index < 1 || index > static_cast<int>(broker.clusterState()["nodes"].size()))
      return reply(badRequest(QStringLiteral("\"node\" must be 1 to the number of nodes, or \"leader\"")));
    return act(index - 1);
  }
  if (!node.is_string() || node.get<std::string>() != "leader")
    return reply(badRequest(QStringLiteral("\"node\" must be 1 to the number of nodes, or \"leader\"")));
  const QList<SimDisplay> displays = simulator_.plugin().displaysOf(pairing);
  if (displays.isEmpty()) return reply(noDisplay());
  broker.queueLeader(displays.constFirst().account, [act, reply](int leader) {
    if (leader < 0)
      return reply(SimHttpResponse::error(503, QStringLiteral("broker_failed"), QStringLiteral("the queue's leader is not known")));
    act(leader);
  });
}

SimHttpResponse SimControl::fault(const SimHttpRequest& request) {
  const std::optional<Json> command = SimJson::parse(request.body);
  if (!command || !command->is_object()) return badRequest(QStringLiteral("the body must be a JSON object"));
  if (SimJson::text(*command, "target") == QLatin1String("token") && SimJson::text(*command, "action") == QLatin1String("revoke")) {
    simulator_.tokens().revokeAll();
  } else {
    const QString error = simulator_.faults().apply(*command);
    if (!error.isEmpty()) return badRequest(error);
  }
  return SimHttpResponse::json(200, simulator_.faults().toJson());
}

SimHttpResponse SimControl::script(const SimHttpRequest& request) {
  SimHttpResponse refused;
  const std::optional<int> pairing = target(request, &refused);
  if (!pairing) return refused;
  const std::optional<Json> command = SimJson::parse(request.body);
  const QString action = command ? SimJson::text(*command, "action") : QString();
  if (action == QLatin1String("start")) {
    double speed = simulator_.settings().scriptSpeed;
    if (command->contains("speed") && (*command)["speed"].is_number()) speed = (*command)["speed"].get<double>();
    if (speed <= 0 || speed > 100) return badRequest(QStringLiteral("\"speed\" must be above 0 and up to 100"));
    simulator_.startScript(speed, *pairing);
  } else if (action == QLatin1String("stop")) {
    simulator_.stopScript(*pairing);
  } else {
    return badRequest(QStringLiteral("{\"action\": \"start\" | \"stop\", \"speed\": 1}"));
  }
  return SimHttpResponse::json(200, Json{{"running", simulator_.isScriptRunning()}});
}

SimHttpResponse SimControl::soak(const SimHttpRequest& request) {
  SimHttpResponse refused;
  const std::optional<int> pairing = target(request, &refused);
  if (!pairing) return refused;
  const std::optional<Json> command = SimJson::parse(request.body);
  const QString action = command && command->is_object() ? SimJson::text(*command, "action") : QString();
  if (action == QLatin1String("start")) {
    auto number = [&](const char* key, double fallback) {
      return command->contains(key) && (*command)[key].is_number() ? (*command)[key].get<double>() : fallback;
    };
    const double count = number("count", 100000);
    const double perSecond = number("per_second", 30);
    const double seed = number("seed", 1);
    if (count < 1 || count > 10000000) return badRequest(QStringLiteral("\"count\" must be 1 to 10000000"));
    if (perSecond < 1 || perSecond > 20000) return badRequest(QStringLiteral("\"per_second\" must be 1 to 20000"));
    if (seed < 0 || seed > 4294967295.0) return badRequest(QStringLiteral("\"seed\" must be 0 to 4294967295"));
    if (simulator_.plugin().displaysOf(*pairing).isEmpty()) return noDisplay();
    simulator_.stopScript(*pairing);
    simulator_.setSoakTarget(*pairing);
    simulator_.soak().start(static_cast<qint64>(count), perSecond, static_cast<quint32>(seed));
  } else if (action == QLatin1String("stop")) {
    simulator_.soak().stop();
  } else {
    return badRequest(QStringLiteral("{\"action\": \"start\" | \"stop\", \"count\": 100000, \"per_second\": 30, \"seed\": 1}"));
  }
  return SimHttpResponse::json(200, simulator_.soak().toJson());
}

Json SimControl::state() const {
  Json displays = Json::array();
  for (const SimDisplay& display : simulator_.plugin().displays())
    displays.push_back(Json{{"terminal_id", SimJson::str(display.terminalId)},
                            {"component_key", SimJson::str(display.componentKey)},
                            {"queue", SimJson::str(display.account.queue)},
                            {"vhost", SimJson::str(display.account.vhost)},
                            {"broker_user", SimJson::str(display.account.user)},
                            {"subscribed", display.subscribed},
                            {"display", display.pairing + 1}});
  Json broker{{"up", simulator_.broker().isUp()}, {"pid", simulator_.broker().brokerPid()}};
  if (simulator_.broker().isCluster()) broker["cluster"] = simulator_.broker().clusterState();
  return Json{{"displays", displays},
              {"pairings", simulator_.pairingCount()},
              {"broker", broker},
              {"requests", simulator_.requests().toJson(QDateTime::currentMSecsSinceEpoch())},
              {"script_running", simulator_.isScriptRunning()},
              {"soak", simulator_.soak().toJson()},
              {"issued_tokens", simulator_.tokens().issuedCount()},
              {"faults", simulator_.faults().toJson()},
              {"context", simulator_.plugin().currentContext()}};
}
