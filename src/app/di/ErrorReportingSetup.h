#pragma once

// Starts the error-reporting client with the deployment's DSN and puts it on the request
// pipeline's reporting seam. Without a usable DSN reporting stays off (logged once).
class ErrorReportingSetup {
 public:
  static bool start();
};
