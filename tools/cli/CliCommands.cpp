/*
 * Decodes what the display receives and prints how it was understood, as JSON. The caller finds an
 * entry in cliCommands() and runs its function with a CliIo holding the whole of stdin. A decode
 * error becomes one line on err and exit code 2, with nothing written to out.
 */
#include "tools/cli/CliCommands.h"

#include "support/libs/time/Iso8601.h"
#include "app/models/context/AppContext.h"
#include "app/models/link/RabbitMessage.h"

#include <ostream>

namespace {

void printJson(std::ostream& out, const Json& json) {
  // With the replace handler, bytes that are not valid UTF-8 come out as U+FFFD; the default
  // handler would throw in the middle of the command.
  out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

int decodeFailed(CliIo& io, const JsonDecodeError& error) {
  io.err << "decode error: " << error.what() << '\n';
  return cliDecodeError;
}

// stdin: an order context; stdout: the display's own encoding of it.
int decodeContext(CliIo& io) {
  try {
    printJson(io.out, AppContext::fromText(io.input).toJson());
    return cliOk;
  } catch (const JsonDecodeError& e) {
    return decodeFailed(io, e);
  }
}

// stdin: a message body from the display's queue; stdout: what the display reads from it.
int decodeMessage(CliIo& io) {
  try {
    const RabbitMessage message = RabbitMessage::fromBody(io.input);
    // created_at starts as null so that the key is present for every message, including one that
    // is no task or a task without a time.
    Json summary{{"method", message.method},
                 {"terminal_id", message.addresseeTerminalId()},
                 {"component_key", message.addresseeComponent()},
                 {"created_at", nullptr}};
    // createTask() and updateConfig() give null when the message is not of that kind, so their
    // keys are added only where they apply.
    if (const auto* task = message.createTask()) {
      if (task->createdAt) summary["created_at"] = iso8601::formatUtc(*task->createdAt);
      summary["task_method"] = task->method;
      summary["context"] = task->payload.toJson();
    }
    if (const auto* update = message.updateConfig()) summary["config"] = update->data.toLogJson();
    printJson(io.out, summary);
    return cliOk;
  } catch (const JsonDecodeError& e) {
    return decodeFailed(io, e);
  }
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<CliCommand>& cliCommands() {
  static const std::vector<CliCommand> commands{
      {"decode-context", "read an order context JSON from stdin, print its canonical encoding", decodeContext},
      {"decode-message", "read an AMQP message body from stdin, print a JSON summary of it", decodeMessage},
  };
  return commands;
}
