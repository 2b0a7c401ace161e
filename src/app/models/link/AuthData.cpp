/*
 * Converts the token reply between JSON and struct, and renders it for the log.
 */
#include "app/models/link/AuthData.h"

// The braced list fills the struct by position, so its order must follow the field order in the
// header; swapping two entries of the same type still compiles.
AuthData AuthData::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.string("access_token"),      json.integer("expires_in"),        json.integer("refresh_expires_in"),
          json.string("refresh_token"),     json.string("token_type"),         json.integer("not-before-policy"),
          json.string("session_state"),     json.string("scope")};
}

Json AuthData::toJson() const {
  return Json{{"access_token", accessToken},   {"expires_in", expiresIn},      {"refresh_expires_in", refreshExpiresIn},
              {"refresh_token", refreshToken}, {"token_type", tokenType},      {"not-before-policy", notBeforePolicy},
              {"session_state", sessionState}, {"scope", scope}};
}

// Assembled by hand rather than from toJson, so a new field appears here only when it is added.
std::string AuthData::toLogString() const {
  return "{access_token: ***, expires_in: " + std::to_string(expiresIn) +
         ", refresh_expires_in: " + std::to_string(refreshExpiresIn) + ", refresh_token: ***, token_type: " + tokenType +
         ", not-before-policy: " + std::to_string(notBeforePolicy) + ", session_state: " + sessionState +
         ", scope: " + scope + "}";
}
