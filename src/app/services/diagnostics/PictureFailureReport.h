#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>

// The report of a picture that could not be fetched. It goes once per picture address for the
// run and under one kind of failure, so that a wall of missing pictures is one report and a
// count, not one report per picture and view (ServiceDiagnostics::reportPictureFailure).
class PictureFailureReport {
 public:
  // Whether a view warning says that a picture could not be shown ("QML Image: ...").
  static bool isPictureWarning(const QString& description);
  // The failure without the addresses in its text, which would make every picture a kind of its own.
  static QString withoutAddresses(const QString& text);
  static Json event(const QString& address, const QString& failure);
};
