#pragma once

#include "tools/pos-sim/SimJson.h"

#include <QString>

// Order contexts of a day in a small Russian restaurant, as the POS plugin sends them:
// the idle screen with greeting pictures, then one order growing step by step (lines with
// modifiers, a half-and-half pizza, a loyalty guest, a discount, points, payment, closing).
class SimOrderContexts {
 public:
  SimOrderContexts(QString pluginTerminalId, QString imageBaseUrl);

  Json idle() const;
  int orderStepCount() const;
  // Step 0 opens the order; the last step closes it.
  Json orderStep(int step, int orderNumber, const QString& orderId) const;

 private:
  QString image(const char* name) const;
  Json context(const Json& order, const char* screen) const;
  Json loyalty(bool guestKnown, bool discountApplied, bool pointsApplied, qint64 sumKopecks) const;

  QString pluginTerminalId_;
  QString imageBaseUrl_;
};
