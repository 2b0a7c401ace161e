/*
 * Converts run types to names and back through one table, and recognises colour types by searching
 * the header's colour list. A type added to the enum needs a row in the table to be printed or
 * parsed, and an entry in textItemColors to count as a colour.
 */
#include "branding/tools/TextItem.h"

#include <algorithm>

namespace {

struct TypeName {
  TextItemType type;
  const char* name;
};

constexpr TypeName typeNames[] = {
    {TextItemType::text, "text"},
    {TextItemType::promocode, "promocode"},
    {TextItemType::plain_1, "plain_1"},
    {TextItemType::plain_2, "plain_2"},
    {TextItemType::basic_1, "basic_1"},
    {TextItemType::basic_2, "basic_2"},
    {TextItemType::basic_3, "basic_3"},
    {TextItemType::dark_1, "dark_1"},
    {TextItemType::dark_2, "dark_2"},
    {TextItemType::superdark, "superdark"},
    {TextItemType::light, "light"},
    {TextItemType::general, "general"},
    {TextItemType::generalV2, "generalV2"},
    {TextItemType::secondary, "secondary"},
    {TextItemType::secondaryV2, "secondaryV2"},
    {TextItemType::tertiary, "tertiary"},
    {TextItemType::green, "green"},
    {TextItemType::error, "error"},
    {TextItemType::success, "success"},
    {TextItemType::hint, "hint"},
    {TextItemType::accent, "accent"},
    {TextItemType::url, "url"},
    {TextItemType::email, "email"},
};

}  // namespace

bool isColorType(TextItemType type) {
  return std::find(textItemColors.begin(), textItemColors.end(), type) != textItemColors.end();
}

QString textItemTypeName(TextItemType type) {
  for (const TypeName& entry : typeNames)
    if (entry.type == type) return QString::fromLatin1(entry.name);
  // A type without a row gives a null string, which toString prints as an empty "type[]".
  return {};
}

// The match is exact and case-sensitive: "generalV2" is found, "generalv2" gives nullopt.
std::optional<TextItemType> textItemTypeFromName(const QString& name) {
  for (const TypeName& entry : typeNames)
    if (name == QLatin1String(entry.name)) return entry.type;
  return std::nullopt;
}

// A promocode run "A" without args gives "TextItem(text[A] type[promocode] args[])".
QString TextItem::toString() const {
  return QStringLiteral("TextItem(text[") + text + QStringLiteral("] type[") + textItemTypeName(type) +
         QStringLiteral("] args[") + args + QStringLiteral("])");
}
