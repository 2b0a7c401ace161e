#pragma once

#include "tools/pos-sim/SimHttpServer.h"
#include "tools/pos-sim/SimSettings.h"

// The brand's configuration backend: the build configuration document behind its
// Authorization check, and the font files the document names.
class SimConfigBackend {
 public:
  explicit SimConfigBackend(const SimSettings& settings) : settings_(settings) {}

  void install(SimHttpServer& server, const QString& baseUrl);
  Json document() const;

 private:
  Json textStyle(const char* file, int size, double height) const;

  const SimSettings& settings_;
  QString baseUrl_;
};
