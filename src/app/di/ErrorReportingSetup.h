#pragma once

// Starts the error-reporting client with the deployment's DSN; the reports made before wait
// for it (a few at most). Without a usable DSN reporting stays off (logged once).
// Every report names its display: the device name as server, the Loki label "guest_id",
// the paired terminal and the build as tags.
class ErrorReportingSetup {
 public:
  static bool start();
};
