#pragma once

#include "support/libs/json/JsonReader.h"

#include <QByteArray>

#include <string>
#include <vector>

// The busiest context of tests/data/contexts with `lineCount` lines (its ten again in turn:
// modifiers, a compound line), a known guest, loyalty with 10 promotions and 4
// recommendations: about the largest context a terminal sends. pictureBase (a URL ending in
// '/') points the pictures at files the caller provides (promo-<i>.png, dish-<i>.png,
// guest.png, greeting slides g1.png and g2.png); without it they name a host that is not there.
Json realisticContext(int lineCount = 50, const std::string& pictureBase = {});

// The plugin terminal the benchmarks' launch payloads name; contexts carry it as terminalId.
inline constexpr const char* kBenchPluginTerminal = "b1c2d3";

// A create-task message to display terminal `to` carrying `context` as its payload; `index`
// makes the task id.
QByteArray createTaskMessage(const std::string& to, Json context, int index);

struct Percentiles {
  double p50 = 0;
  double p99 = 0;
  double max = 0;
};
// Nearest-rank percentiles of a non-empty sample.
Percentiles percentiles(std::vector<double> sample);
