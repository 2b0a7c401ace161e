/*
 * Holds the settings of one design as a struct of optional fields, all generated from a single
 * macro list. A row's kind selects the C++ type through the DesignKind aliases and, in the
 * implementation, the matching decoder and encoder, so a new key of an existing kind takes one
 * row, while a new kind also needs an alias, both helpers and a decoding branch. Data enters
 * through fromJson(), and the const methods then interpret the raw fields without changing them.
 * Schedules and onboarding are vectors of pairs, not maps, so their entries stay in the order they
 * were read.
 */
#pragma once

#include "support/libs/json/JsonReader.h"
#include "branding/models/ButtonBarSetting.h"
#include "branding/models/ColorStyles.h"
#include "branding/models/DesignConfigBasic.h"
#include "branding/models/DesignConfigClassic.h"
#include "branding/models/DesignConfigModern.h"
#include "branding/models/DesignConfigQuestionnaire.h"
#include "branding/models/FontStyles.h"
#include "branding/models/MapsConfig.h"
#include "branding/models/TapBarSetting.h"
#include "branding/models/TimeInterval.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// There is no value for "not named": that state is the empty optional in the colorTheme field, and
// effectiveTheme() resolves it to one of these two.
enum class ColorTheme { light, dark };
// The fallback shape is square, although rectangle is the first enumerator. A value-initialised
// ProductImageShape{} is therefore rectangle and differs from what getProductImageShape() returns
// for an unset field.
enum class ProductImageShape { rectangle, square };

using CategorySchedule = std::vector<std::pair<QString, TimeInterval>>;
using Onboarding = std::vector<std::pair<QString, QStringList>>;

// The field kinds of the design configuration and their C++ types.
using DesignKindString = QString;
using DesignKindAny = Json;
using DesignKindColor = QColor;
using DesignKindNumber = double;
using DesignKindTheme = ColorTheme;
using DesignKindStrings = QStringList;
using DesignKindButtonBars = std::vector<ButtonBarSetting>;
using DesignKindTapBars = std::vector<TapBarSetting>;
using DesignKindSchedule = CategorySchedule;
using DesignKindOnboarding = Onboarding;
using DesignKindMaps = MapsConfig;
using DesignKindQuestionnaire = DesignConfigQuestionnaire;
using DesignKindColorStyles = ColorStyles;
using DesignKindFontStyles = FontStyles;
using DesignKindBasic = DesignConfigBasicOptional;
using DesignKindClassic = DesignConfigClassicOptional;
using DesignKindModern = DesignConfigModernOptional;

// All 80 keys of a design configuration in encoder order: kind, key, field.
#define GD_DESIGN_CONFIG_FIELDS(X)                                          \
  X(String, "active_order", activeOrder)                                    \
  X(String, "alarm_ovelk", alarmOvelk)                                      \
  X(String, "android_notification_icon", androidNotificationIcon)           \
  X(String, "app_metrica_app_id", appMetricaAppId)                          \
  X(String, "app_metrica_key", appMetricaKey)                               \
  X(Any, "apple_tracking", appleTracking)                                   \
  X(String, "avatar_placeholder_female", avatarPlaceholderFemale)           \
  X(String, "avatar_placeholder_male", avatarPlaceholderMale)               \
  X(String, "avatar_placeholder_neutral", avatarPlaceholderNeutral)         \
  X(String, "background_dish", backgroundDish)                              \
  X(String, "background_image", backgroundImage)                            \
  X(Color, "banner_label_text_color", bannerLabelTextColor)                 \
  X(String, "brand_cover_placeholder", brandCoverPlaceholder)               \
  X(ButtonBars, "button_bar_settings", buttonBarSettings)                   \
  X(Number, "button_border_radius", buttonBorderRadius)                     \
  X(Color, "button_primary_text_color", buttonPrimaryTextColor)             \
  X(Color, "button_secondary_text_color", buttonSecondaryTextColor)         \
  X(Any, "caps", caps)                                                      \
  X(Any, "catalog_cart_button_enabled", catalogCartButtonEnabled)           \
  X(Schedule, "category_schedule", categorySchedule)                        \
  X(String, "click_house_user_name", clickHouseUserName)                    \
  X(String, "click_house_password", clickHousePassword)                     \
  X(String, "code_type", codeType)                                          \
  X(Any, "collapse_modifier_list", collapseModifierList)                    \
  X(ColorStyles, "color_styles", colorStyles)                               \
  X(Theme, "color_theme", colorTheme)                                       \
  X(Any, "confirmation_loyalty_status", confirmationLoyaltyStatus)          \
  X(Basic, "design_config_basic", designConfigBasic)                        \
  X(Classic, "design_config_classic", designConfigClassic)                  \
  X(Modern, "design_config_modern", designConfigModern)                     \
  X(String, "dish_placeholder", dishPlaceholder)                            \
  X(String, "display_mode", displayMode)                                    \
  X(Any, "email_visibility", emailVisibility)                               \
  X(String, "favorite_icon_active", favoriteIconActive)                     \
  X(String, "favorite_icon_disable", favoriteIconDisable)                   \
  X(FontStyles, "font_styles", fontStyles)                                  \
  X(String, "header_logo", headerLogo)                                      \
  X(Color, "heart_icon_color", heartIconColor)                              \
  X(Any, "hide_add_button_in_product_card", hideAddButtonInProductCard)     \
  X(String, "homescreen_map", homescreenMap)                                \
  X(String, "ipad_ios", ipadIos)                                            \
  X(String, "itc_team_id", itcTeamId)                                       \
  X(Color, "level_1", level1)                                               \
  X(Color, "level_2", level2)                                               \
  X(Color, "level_3", level3)                                               \
  X(Color, "level_4", level4)                                               \
  X(String, "loyalty_system", loyaltySystem)                                \
  X(Any, "nearest_time", nearestTime)                                       \
  X(String, "map_style", mapStyle)                                          \
  X(Maps, "maps", maps)                                                     \
  X(Any, "menu_price_product_only", menuPriceProductOnly)                   \
  X(String, "multibrand_start_screen", multibrandStartScreen)               \
  X(Any, "mychoice", mychoice)                                              \
  X(Onboarding, "onboarding", onboarding)                                   \
  X(String, "preloader_file", preloaderFile)                                \
  X(Color, "preloader_tone", preloaderTone)                                 \
  X(String, "preset", preset)                                               \
  X(String, "product_card_borders", productCardBorders)                     \
  X(String, "product_image_shape", productImageShape)                       \
  X(Color, "product_list_price_text_color", productListPriceTextColor)      \
  X(String, "promotion_banner_placeholder", promotionBannerPlaceholder)     \
  X(Questionnaire, "questionnaire", questionnaire)                          \
  X(Any, "restaurant_for_delivery_show", restaurantForDeliveryShow)         \
  X(Number, "rounded_card", roundedCard)                                    \
  X(Number, "rounded_card_margin", roundedCardMargin)                       \
  X(Strings, "service_products", serviceProducts)                           \
  X(String, "spent_points_type", spentPointsType)                           \
  X(String, "spices_dish_image", spicesDishImage)                           \
  X(String, "splash_screen_background", splashScreenBackground)             \
  X(String, "splash_screen_background_video", splashScreenBackgroundVideo)  \
  X(String, "splash_screen_logo", splashScreenLogo)                         \
  X(Any, "splash_screen_preloader", splashScreenPreloader)                  \
  X(String, "splash_screen_surface_color", splashScreenSurfaceColor)        \
  X(String, "stamps_done_icon", stampsDoneIcon)                             \
  X(String, "stop-list", stopList)                                          \
  X(TapBars, "tapbar_settings", tapbarSettings)                             \
  X(Color, "tab_active_text_color", tabActiveTextColor)                     \
  X(Color, "tab_bar_icon_active_color", tabBarIconActiveColor)              \
  X(String, "team_id", teamId)                                              \
  X(String, "time_changing_control", timeChangingControl)

// A design configuration: every field optional (absent or null means not set); the
// encoder writes only the set fields, in the order of the key list.
struct DesignConfig {
// The key isn't used here, only the kind and the field name: X(Number, "rounded_card",
// roundedCard) becomes std::optional<double> roundedCard. The name is a separate argument because
// a key need not be a valid identifier, as "stop-list" with its field stopList shows.
#define GD_DESIGN_FIELD(kind, key, field) std::optional<DesignKind##kind> field;
  // Members are declared in list order, so moving a row also moves the member. Code that filled
  // this struct by position would then put values into other fields; assigning by field name, as
  // defaultDesignConfig() does, isn't affected.
  GD_DESIGN_CONFIG_FIELDS(GD_DESIGN_FIELD)
#undef GD_DESIGN_FIELD

  static DesignConfig fromJson(const JsonReader& value);
  // Not an exact copy of the input: {"preset": "classic", "color_theme": null} comes back as
  // {"preset": "classic"}, and a theme text other than "light" or "dark" is dropped too. Texts
  // such as the preset are written as they were read, even when no method here recognises them.
  Json toJson() const;
  // Counts the rows of the key list, not the fields set in some configuration, so the result is 80
  // even where a design sets only its preset. It follows the list by itself when a row is added.
  static int keyCount();
  // The keys of the three preset options, in key order.
  static constexpr const char* presetKeys[] = {"design_config_basic", "design_config_classic", "design_config_modern"};

  // Preset "basic", the three preset options present but empty, nothing else set.
  static DesignConfig defaultDesignConfig();

  // Compares the exact text, so an unset preset or "Basic" is not basic here. At most one of the
  // three checks is true, and for an unset or unknown preset all three are false; callers that
  // need a fallback must choose it themselves.
  bool isBasic() const { return preset && *preset == u"basic"; }
  // Also decides the default theme: effectiveTheme() asks this when no colour theme is set, so
  // changing what counts as classic changes which designs turn dark.
  bool isClassic() const { return preset && *preset == u"classic"; }
  // Has no part in the theme choice; a modern design without a colour theme is light simply
  // because it isn't classic.
  bool isModern() const { return preset && *preset == u"modern"; }
  // "caps" read leniently; not set or unreadable counts as true.
  bool isDefaultUpperCase() const;
  // Worked out from the productImageShape text on each call. The text itself stays untouched, so a
  // design that says "circle" is treated as square here but still encodes "circle".
  ProductImageShape getProductImageShape() const;

  // The colour theme it names, else the preset's own (classic is dark, the others light).
  ColorTheme effectiveTheme() const;
  // Gives the text that toJson() writes for a theme, and it has to match what the decoder accepts,
  // or a saved theme would be read back as unset. Everything except dark is named "light", so a
  // further enumerator would need its own case here and in the decoder.
  static QString themeName(ColorTheme theme);
};
