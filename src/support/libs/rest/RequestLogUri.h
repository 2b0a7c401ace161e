#pragma once

#include "support/libs/rest/HttpRequestOptions.h"

#include <QString>

// How log lines and failure texts name a call: its full URI without user info, and with
// "***" in place of a last path segment that the caller marked as a secret of its own (a
// one-time code typed by an operator). The call itself goes out unchanged.
class RequestLogUri {
 public:
  // Extra entry (true): the last path segment is a secret.
  static constexpr const char* extraSecretLastSegment = "secret_last_segment";

  static void markSecretLastSegment(HttpRequestOptions& options);
  static QString of(const HttpRequestOptions& options);
  // text with every spelling of the call's real URI replaced by of(options): for texts that
  // other code (the network stack) wrote about the call.
  static QString maskIn(const HttpRequestOptions& options, QString text);
};
