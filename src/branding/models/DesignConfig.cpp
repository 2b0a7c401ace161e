/*
 * Turns a JSON object into a DesignConfig and back by expanding the header's key list once per
 * task. Each row's kind is pasted onto decode and encode, so it picks the helper pair below that
 * handles the field. On the way in, null is filtered out before a strict decoder runs, while
 * numbers and the theme take their own branches. On the way out, unset fields are skipped. The
 * accessors at the end apply fallbacks at call time, so the stored fields still tell a missing
 * value from a chosen one.
 */
#include "branding/models/DesignConfig.h"

#include "branding/models/DesignValues.h"

namespace {

// Decoders per field kind; the reader is never null here.
QString decodeString(const JsonReader& v) { return QString::fromStdString(v.asString()); }
Json decodeAny(const JsonReader& v) { return v.value(); }
// The dereference needs a non-null value, which optional() makes sure of for the colour fields of
// the key list.
QColor decodeColor(const JsonReader& v) { return *DesignValues::asColor(v); }
ColorStyles decodeColorStyles(const JsonReader& v) { return ColorStyles::fromJson(v); }
FontStyles decodeFontStyles(const JsonReader& v) { return FontStyles::fromJson(v); }
MapsConfig decodeMaps(const JsonReader& v) { return MapsConfig::fromJson(v); }
DesignConfigQuestionnaire decodeQuestionnaire(const JsonReader& v) { return DesignConfigQuestionnaire::fromJson(v); }
DesignConfigBasicOptional decodeBasic(const JsonReader& v) { return DesignConfigBasicOptional::fromJson(v); }
DesignConfigClassicOptional decodeClassic(const JsonReader& v) { return DesignConfigClassicOptional::fromJson(v); }
DesignConfigModernOptional decodeModern(const JsonReader& v) { return DesignConfigModernOptional::fromJson(v); }

// T is named by the caller because it can't be deduced from the arguments; the items keep the
// order of the JSON array, and an empty array gives an empty list that still counts as set.
template <class T, class F>
std::vector<T> decodeList(const JsonReader& v, F element) {
  std::vector<T> items;
  for (const JsonReader& item : v.asArray()) items.push_back(element(item));
  return items;
}

QStringList decodeStrings(const JsonReader& v) {
  QStringList items;
  for (const JsonReader& item : v.asArray()) items.append(decodeString(item));
  return items;
}

std::vector<ButtonBarSetting> decodeButtonBars(const JsonReader& v) {
  return decodeList<ButtonBarSetting>(v, [](const JsonReader& item) { return ButtonBarSetting::fromJson(item); });
}

std::vector<TapBarSetting> decodeTapBars(const JsonReader& v) {
  return decodeList<TapBarSetting>(v, [](const JsonReader& item) { return TapBarSetting::fromJson(item); });
}

// The object check comes first because it.key() has a meaning only for object members. Each child
// is fetched again through v.at() since TimeInterval::fromJson takes a JsonReader, not the raw
// value behind the iterator.
CategorySchedule decodeSchedule(const JsonReader& v) {
  v.requireObject();
  CategorySchedule schedule;
  for (auto it = v.value().begin(); it != v.value().end(); ++it)
    schedule.emplace_back(QString::fromStdString(it.key()), TimeInterval::fromJson(v.at(it.key().c_str())));
  return schedule;
}

Onboarding decodeOnboarding(const JsonReader& v) {
  v.requireObject();
  Onboarding onboarding;
  for (auto it = v.value().begin(); it != v.value().end(); ++it)
    onboarding.emplace_back(QString::fromStdString(it.key()), decodeStrings(v.at(it.key().c_str())));
  return onboarding;
}

// Only "light" and "dark" mean a theme; any other text is no theme.
std::optional<ColorTheme> decodeThemeNullable(const JsonReader& v) {
  const QString text = decodeString(v);
  if (text == u"light") return ColorTheme::light;
  if (text == u"dark") return ColorTheme::dark;
  return std::nullopt;
}

// Keeps null away from the decoders: a null value leaves the field unset, and anything else goes
// to decode, whose result becomes the field's value.
template <class T, class F>
std::optional<T> optional(const JsonReader& v, F decode) {
  if (v.isNull()) return std::nullopt;
  return decode(v);
}

// Encoders per field kind.
Json encodeString(const QString& s) { return s.toStdString(); }
Json encodeAny(const Json& j) { return j; }
Json encodeColor(const QColor& c) { return DesignValues::colorToJson(c); }
Json encodeNumber(double d) { return d; }
Json encodeTheme(ColorTheme t) { return DesignConfig::themeName(t).toStdString(); }
Json encodeColorStyles(const ColorStyles& r) { return r.toJson(); }
Json encodeFontStyles(const FontStyles& r) { return r.toJson(); }
Json encodeMaps(const MapsConfig& r) { return r.toJson(); }
Json encodeQuestionnaire(const DesignConfigQuestionnaire& r) { return r.toJson(); }
Json encodeBasic(const DesignConfigBasicOptional& r) { return r.toJson(); }
Json encodeClassic(const DesignConfigClassicOptional& r) { return r.toJson(); }
Json encodeModern(const DesignConfigModernOptional& r) { return r.toJson(); }

Json encodeStrings(const QStringList& items) {
  Json json = Json::array();
  for (const QString& item : items) json.push_back(item.toStdString());
  return json;
}

template <class T>
Json encodeList(const std::vector<T>& items) {
  Json json = Json::array();
  for (const T& item : items) json.push_back(item.toJson());
  return json;
}
Json encodeButtonBars(const std::vector<ButtonBarSetting>& items) { return encodeList(items); }
Json encodeTapBars(const std::vector<TapBarSetting>& items) { return encodeList(items); }

// Entries are assigned by name, so if the vector holds the same name twice, the later interval
// replaces the earlier one.
Json encodeSchedule(const CategorySchedule& schedule) {
  Json json = Json::object();
  for (const auto& [name, interval] : schedule) json[name.toStdString()] = interval.toJson();
  return json;
}

Json encodeOnboarding(const Onboarding& onboarding) {
  Json json = Json::object();
  for (const auto& [name, pages] : onboarding) json[name.toStdString()] = encodeStrings(pages);
  return json;
}

}  // namespace

DesignConfig DesignConfig::fromJson(const JsonReader& value) {
  value.requireObject();
  DesignConfig config;
#define GD_DECODE_FIELD(kind, key, field) config.field = optional<DesignKind##kind>(value.at(key), decode##kind);
// Passes the raw value on without a null check, so asDoubleNullable itself decides when the field
// stays unset.
#define GD_DECODE_FIELD_Number(key, field) config.field = DesignValues::asDoubleNullable(value.at(key).value());
#define GD_DECODE_FIELD_Theme(key, field) \
  if (const JsonReader theme = value.at(key); !theme.isNull()) config.field = decodeThemeNullable(theme);
// Pasting the kind selects a branch: String becomes GD_DECODE_String, which expands to
// GD_DECODE_FIELD and then takes the same three arguments. A new kind therefore needs its own
// GD_DECODE_ line below, or the expansion of the list won't compile.
#define GD_DECODE_DISPATCH(kind, key, field) GD_DECODE_##kind(kind, key, field)
  // Numbers and themes are lenient; every other kind decodes strictly.
#define GD_DECODE_String GD_DECODE_FIELD
#define GD_DECODE_Any GD_DECODE_FIELD
#define GD_DECODE_Color GD_DECODE_FIELD
#define GD_DECODE_Number(kind, key, field) GD_DECODE_FIELD_Number(key, field)
#define GD_DECODE_Theme(kind, key, field) GD_DECODE_FIELD_Theme(key, field)
#define GD_DECODE_Strings GD_DECODE_FIELD
#define GD_DECODE_ButtonBars GD_DECODE_FIELD
#define GD_DECODE_TapBars GD_DECODE_FIELD
#define GD_DECODE_Schedule GD_DECODE_FIELD
#define GD_DECODE_Onboarding GD_DECODE_FIELD
#define GD_DECODE_Maps GD_DECODE_FIELD
#define GD_DECODE_Questionnaire GD_DECODE_FIELD
#define GD_DECODE_ColorStyles GD_DECODE_FIELD
#define GD_DECODE_FontStyles GD_DECODE_FIELD
#define GD_DECODE_Basic GD_DECODE_FIELD
#define GD_DECODE_Classic GD_DECODE_FIELD
#define GD_DECODE_Modern GD_DECODE_FIELD
  // Expands to one statement per key. Keys outside the list are never looked at, so they are lost
  // when the result is encoded again.
  GD_DESIGN_CONFIG_FIELDS(GD_DECODE_DISPATCH)
  return config;
}

Json DesignConfig::toJson() const {
  Json json = Json::object();
// Tests whether the optional is set, not what it holds: a number 0 or an empty list is still
// written.
#define GD_ENCODE_FIELD(kind, key, field) \
  if (field) json[key] = encode##kind(*field);
  GD_DESIGN_CONFIG_FIELDS(GD_ENCODE_FIELD)
#undef GD_ENCODE_FIELD
  return json;
}

int DesignConfig::keyCount() {
  int count = 0;
#define GD_COUNT_FIELD(kind, key, field) ++count;
  GD_DESIGN_CONFIG_FIELDS(GD_COUNT_FIELD)
#undef GD_COUNT_FIELD
  return count;
}

// The three options are assigned explicitly because a set but empty option is encoded under its
// key, while an unset one would be left out. With no theme set, effectiveTheme() gives light here.
DesignConfig DesignConfig::defaultDesignConfig() {
  DesignConfig config;
  config.designConfigBasic = DesignConfigBasicOptional{};
  config.designConfigClassic = DesignConfigClassicOptional{};
  config.designConfigModern = DesignConfigModernOptional{};
  config.preset = QStringLiteral("basic");
  return config;
}

// caps keeps its raw JSON, so it is interpreted here on each call; only a value that asBool reads
// as false turns upper case off.
bool DesignConfig::isDefaultUpperCase() const {
  if (!caps) return true;
  return DesignValues::asBool(*caps).value_or(true);
}

// The match is exact: "rectangle" gives rectangle, while "Rectangle", any other text or an unset
// field gives square.
ProductImageShape DesignConfig::getProductImageShape() const {
  return productImageShape && *productImageShape == u"rectangle" ? ProductImageShape::rectangle : ProductImageShape::square;
}

// A theme text the decoder doesn't know has already become unset, so "color_theme": "blue" with
// preset "classic" ends up dark, and with "modern" or no preset it ends up light.
ColorTheme DesignConfig::effectiveTheme() const {
  if (colorTheme) return *colorTheme;
  return isClassic() ? ColorTheme::dark : ColorTheme::light;
}

QString DesignConfig::themeName(ColorTheme theme) {
  return theme == ColorTheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}
