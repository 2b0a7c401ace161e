#pragma once

#include <QString>
#include <array>
#include <optional>

// The kind of one run of a promotion name.
enum class TextItemType {
  text,       // ordinary text, still subject to further splitting
  promocode,  // a promo code
  // The colour runs, in the order of their tags.
  plain_1,
  plain_2,
  basic_1,
  basic_2,
  basic_3,
  dark_1,
  dark_2,
  superdark,
  light,
  general,
  generalV2,
  secondary,
  secondaryV2,
  tertiary,
  green,
  error,
  success,
  hint,
  // Reserved: no parser produces them.
  accent,
  url,
  email,
};

// The colour run types in tag order.
inline constexpr std::array<TextItemType, 18> textItemColors{
    TextItemType::plain_1,   TextItemType::plain_2,   TextItemType::basic_1,     TextItemType::basic_2,
    TextItemType::basic_3,   TextItemType::dark_1,    TextItemType::dark_2,      TextItemType::superdark,
    TextItemType::light,     TextItemType::general,   TextItemType::generalV2,   TextItemType::secondary,
    TextItemType::secondaryV2, TextItemType::tertiary, TextItemType::green,      TextItemType::error,
    TextItemType::success,   TextItemType::hint,
};

bool isColorType(TextItemType type);
// "plain_1", "generalV2", ... as the log form writes them.
QString textItemTypeName(TextItemType type);
std::optional<TextItemType> textItemTypeFromName(const QString& name);

// One run of a promotion name.
struct TextItem {
  QString text;
  TextItemType type = TextItemType::text;
  QString args;

  // "TextItem(text[...] type[...] args[...])"; escape it before it goes into a log line.
  QString toString() const;
  bool operator==(const TextItem&) const = default;
};
