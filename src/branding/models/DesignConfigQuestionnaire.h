/*
 * Keeps each questionnaire setting as raw JSON, so its type is left open and an empty optional
 * marks a missing key.
 */
#pragma once

#include "support/libs/json/JsonReader.h"

#include <optional>

// Questionnaire settings of a design; carried unchanged.
struct DesignConfigQuestionnaire {
  std::optional<Json> sex;
  std::optional<Json> email;
  std::optional<Json> lastName;
  std::optional<Json> birthDate;
  std::optional<Json> firstName;

  static DesignConfigQuestionnaire fromJson(const JsonReader& value);
  Json toJson() const;
};
