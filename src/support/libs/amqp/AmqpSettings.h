#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// How to reach and log into a broker.
struct AmqpSettings {
  std::string host = "127.0.0.1";
  int port = 5672;
  std::string virtualHost = "/";
  std::string user;
  std::string password;
  int connectionAttempts = 5;
  std::chrono::milliseconds attemptDelay{1500};
  int heartbeatSeconds = 5;
  int frameMax = 4096;
  int channelMax = 0;
  std::string connectionName;
  std::chrono::milliseconds socketTimeout{10000};
  // A delivery with a larger body is handed on as its size and first headBytes only.
  size_t maxBodyBytes = 16 * 1024 * 1024;
  size_t headBytes = 300;
};
