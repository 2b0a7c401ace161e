#pragma once

#include "tools/pos-sim/SimOrderContexts.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <random>

// A long unattended run for memory checks: a stream of varied contexts at a fixed rate
// (orders of different lengths and guests, idle screens with different greeting slides,
// promotion pictures, one picture in ten shown at an address never seen before so that the
// display's picture cache keeps filling), until the count is reached.
class SimSoak : public QObject {
 public:
  using Publish = std::function<void(const Json& context)>;

  SimSoak(SimOrderContexts contexts, QString imageBaseUrl, Publish publish, QObject* parent = nullptr);

  // Replaces a run in progress. perSecond: 1 to 20000.
  void start(qint64 count, double perSecond, quint32 seed);
  void stop();
  bool isRunning() const { return timer_.isActive(); }
  Json toJson() const;

  // The n-th context of a run with that seed (the same for the same n and seed).
  Json contextAt(qint64 index, std::mt19937& random) const;

 private:
  void next();
  Json idle(std::mt19937& random) const;
  Json order(qint64 index, std::mt19937& random) const;

  SimOrderContexts contexts_;
  QString imageBaseUrl_;
  Publish publish_;
  QTimer timer_;
  std::mt19937 random_;
  qint64 count_ = 0;
  qint64 sent_ = 0;
  double perSecond_ = 0;
  qint64 startedAtMs_ = 0;
};
