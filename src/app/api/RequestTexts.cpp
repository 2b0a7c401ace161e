/*
 * Looks up each text when it is called and keeps no copy, so callers store the result if they need
 * it.
 */
#include "app/api/RequestTexts.h"

#include "branding/translate/AppTranslates.h"

QString RequestTexts::errorConnection() {
  return Translates::toString(AppTranslates::errorConnection);
}

QString RequestTexts::errorUnknown() {
  return Translates::toString(AppTranslates::errorUnknown);
}

QString RequestTexts::authErrorTitle() {
  return Translates::toString(AppTranslates::authErrorTitle);
}
