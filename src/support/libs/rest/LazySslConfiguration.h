#pragma once

#include <QSslConfiguration>
#include <functional>
#include <optional>
#include <utility>

// A TLS configuration given as is or built by its source at the first use: loading the TLS
// backend and parsing the system roots costs milliseconds that start-up should not pay.
// Used from one thread at a time.
class LazySslConfiguration {
 public:
  using Source = std::function<QSslConfiguration()>;

  LazySslConfiguration() = default;
  explicit LazySslConfiguration(QSslConfiguration built) : built_(std::move(built)) {}
  explicit LazySslConfiguration(Source source) : source_(std::move(source)) {}

  bool isSet() const { return built_.has_value() || static_cast<bool>(source_); }
  // The configuration, built now if it has not been; Qt's default without one.
  const QSslConfiguration& get() {
    if (!built_) built_ = source_ ? std::exchange(source_, nullptr)() : QSslConfiguration::defaultConfiguration();
    return *built_;
  }

 private:
  Source source_;
  std::optional<QSslConfiguration> built_;
};
