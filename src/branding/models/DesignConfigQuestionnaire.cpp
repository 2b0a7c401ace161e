/*
 * Moves questionnaire settings between JSON and optional raw values, without looking inside them.
 */
#include "branding/models/DesignConfigQuestionnaire.h"

namespace {

// Checking has first keeps a missing key as nullopt, which toJson then leaves out.
std::optional<Json> any(const JsonReader& value, const char* key) {
  if (!value.has(key)) return std::nullopt;
  return value.at(key).value();
}

}  // namespace

DesignConfigQuestionnaire DesignConfigQuestionnaire::fromJson(const JsonReader& value) {
  value.requireObject();
  // These values are positional and must follow the member order in the struct.
  return {any(value, "sex"), any(value, "email"), any(value, "last_name"), any(value, "birth_date"), any(value, "first_name")};
}

Json DesignConfigQuestionnaire::toJson() const {
  Json json = Json::object();
  if (sex) json["sex"] = *sex;
  if (email) json["email"] = *email;
  if (lastName) json["last_name"] = *lastName;
  if (birthDate) json["birth_date"] = *birthDate;
  if (firstName) json["first_name"] = *firstName;
  return json;
}
