/*
 * Finds the text of a key and, where asked, upper-cases it or picks its plural form. toString
 * tries the build configuration, then the translation table, then the built-in default; shown and
 * pluralBonus build on it. The services are looked up in the Registry on every call and may be
 * absent, so a key has a text even before they are registered.
 */
#include "branding/translate/AppTranslates.h"

#include "support/app/Registry.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/translate/Translate.h"

#include <array>
#include <cstdlib>

namespace Translates {

namespace {

struct Entry {
  AppTranslates key;
  const char* name;
  const char* text;
  bool upper;
};

// Expanded from the same list as the enum, so row n belongs to enum value n. entry() relies on
// this and indexes without a search or a bounds check.
constexpr Entry kEntries[] = {
#define GD_TRANSLATE_ENTRY(key, text, upper) {AppTranslates::key, #key, text, upper},
    GD_APP_TRANSLATES(GD_TRANSLATE_ENTRY)
#undef GD_TRANSLATE_ENTRY
};

const Entry& entry(AppTranslates key) {
  return kEntries[static_cast<int>(key)];
}

std::optional<QString> fromBuildConfig(const QString& name) {
  auto& registry = Registry::instance();
  if (!registry.isRegistered<ServiceZelborBuildConfig>()) return std::nullopt;
  auto& service = registry.get<ServiceZelborBuildConfig>();
  // The service can be registered while it holds no configuration yet, so this is asked before
  // getBuildConfig.
  if (!service.hasBuildConfig()) return std::nullopt;
  return service.getBuildConfig().getTranslate(name);
}

std::optional<QString> fromTranslationTable(const QString& name) {
  auto& registry = Registry::instance();
  if (!registry.isRegistered<Translate>()) return std::nullopt;
  return registry.get<Translate>().getTranslate(name);
}

bool designWantsUpperCase() {
  auto& registry = Registry::instance();
  // Without a design service the capitals are on.
  if (!registry.isRegistered<ServiceZelborDesign>()) return true;
  return registry.get<ServiceZelborDesign>().designConfig().isDefaultUpperCase();
}

enum class PluralCategory { one, few, many };

// CLDR plural rules of Russian for integers.
PluralCategory russianCategory(long long count) {
  // The sign is ignored, so -21 is treated like 21.
  const long long n = std::llabs(count);
  const long long mod10 = n % 10;
  const long long mod100 = n % 100;
  // 21 and 101 are one; 11 and 111 are not and end as many.
  if (mod10 == 1 && mod100 != 11) return PluralCategory::one;
  // 22 and 104 are few, while 12 to 14 and 112 to 114 are many.
  if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) return PluralCategory::few;
  return PluralCategory::many;
}

}  // namespace

int count() {
  return static_cast<int>(std::size(kEntries));
}

AppTranslates at(int index) {
  return kEntries[index].key;
}

QString name(AppTranslates key) {
  return QString::fromLatin1(entry(key).name);
}

std::optional<AppTranslates> fromName(const QString& name) {
  for (const Entry& e : kEntries)
    if (name == QLatin1String(e.name)) return e.key;
  return std::nullopt;
}

QString defaultText(AppTranslates key) {
  // The defaults are Cyrillic and need UTF-8, unlike the key names, which are plain identifiers.
  return QString::fromUtf8(entry(key).text);
}

bool isUpperCasePlace(AppTranslates key) {
  return entry(key).upper;
}

QString toString(AppTranslates key) {
  const QString keyName = name(key);
  if (auto text = fromBuildConfig(keyName); text && !text->isEmpty()) return *text;
  // Unlike above, an empty text from this table is accepted and returned.
  if (auto text = fromTranslationTable(keyName)) return *text;
  return defaultText(key);
}

QString toUpperCaseIfDefault(AppTranslates key) {
  const QString text = toString(key);
  return designWantsUpperCase() ? text.toUpper() : text;
}

QString shown(AppTranslates key) {
  return isUpperCasePlace(key) ? toUpperCaseIfDefault(key) : toString(key);
}

QString plural(long long count, const QString& zero, const QString& one, const QString& two, const QString& few,
               const QString& many, const QString& other) {
  Q_UNUSED(other);  // Russian integers never fall in "other".
  // The exact counts come before the category, so 2 takes its own text while 22 takes few.
  if (count == 0) return zero;
  if (count == 1) return one;
  if (count == 2) return two;
  switch (russianCategory(count)) {
    case PluralCategory::one:
      return one;
    case PluralCategory::few:
      return few;
    case PluralCategory::many:
      return many;
  }
  return other;
}

QString pluralBonus(long long count) {
  return plural(count, toString(AppTranslates::pluralBonusZero), toString(AppTranslates::pluralBonusOne),
                toString(AppTranslates::pluralBonusTwo), toString(AppTranslates::pluralBonusFew),
                toString(AppTranslates::pluralBonusMany), toString(AppTranslates::pluralBonusOther));
}

}  // namespace Translates
