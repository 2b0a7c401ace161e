#pragma once

#include <QString>

// The user-facing texts of the request pipeline, from the translation keys
// errorConnection, errorUnknown and authErrorTitle.
class RequestTexts {
 public:
  static QString errorConnection();
  static QString errorUnknown();
  static QString authErrorTitle();
};
