/*
 * Reads the few fields that decide whether a message is taken, without decoding its order context.
 * Which fields are filled depends on the method: a create_task gives task method, time and context
 * terminal, an update_config just its addressee, and other methods leave all but the method at
 * their defaults.
 */
#include "app/models/link/RabbitMessageHeader.h"

#include "app/models/link/RabbitMessage.h"

namespace {

// message > data > payload > its scalar fields.
constexpr int kHeaderLevels = 3;

}  // namespace

bool RabbitMessageHeader::isConfigUpdate() const {
  return method == RabbitMessage::updateConfigMethod;
}

bool RabbitMessageHeader::isContext() const {
  return method == RabbitMessage::createTaskMethod && taskMethod == CreateTaskData::updateContextMethod;
}

RabbitMessageHeader RabbitMessageHeader::fromBody(std::string_view body) {
  JsonBodyLimits limits = RabbitMessage::bodyLimits;
  // payload is the deepest object read below, so reading anything inside its nested objects needs
  // a higher kHeaderLevels.
  limits.buildLevels = kHeaderLevels;
  const Json parsed = JsonBodyParser::parse(body, limits);
  const JsonReader json(parsed);
  json.requireObject();
  RabbitMessageHeader header;
  header.method = json.string("method");
  const JsonReader data = json.object("data");
  if (header.method == RabbitMessage::createTaskMethod) {
    header.addresseeTerminalId = data.optString("terminal_id").value_or("");
    header.addresseeComponent = data.optString("component_key").value_or("");
    header.taskMethod = data.optString("method").value_or("");
    header.contextTerminalId = data.object("payload").optString("terminalId");
    header.createdAt = CreateTaskData::readCreatedAt(data);
  } else if (header.method == RabbitMessage::updateConfigMethod) {
    // Required here, whereas a create_task without an addressee reads as "".
    header.addresseeTerminalId = data.string("terminal_id");
    header.addresseeComponent = data.string("key");
  }
  return header;
}
