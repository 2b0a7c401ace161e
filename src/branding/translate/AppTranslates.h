/*
 * Keeps the display's fixed texts in one macro list and declares the functions that lead from a
 * key to the text shown. The enum is generated from the list, so a key, its default text and its
 * capitals flag sit in one row and a new text starts with one new row. A lookup passes through
 * layers: toString chooses the source, toUpperCaseIfDefault may raise the case, and shown picks
 * between them for the given place. None of these functions takes a value for "%s", so filling it
 * in is left to the caller.
 */
#pragma once

#include <QString>
#include <optional>

// key, default text, shown upper-cased when the design asks for capitals (true) or as is.
// "%s" marks where the showing place inserts a value.
#define GD_APP_TRANSLATES(X)                                                                            \
  X(errorUnknown, "Что-то пошло не так", false)                                                         \
  X(errorConnection, "Не удалось подключиться к интернету", false)                                      \
  X(alertAccept, "Понятно", false)                                                                      \
  X(alertRepeat, "Повторить", false)                                                                    \
  X(alertError, "Ошибка", false)                                                                        \
  X(authErrorTitle, "Не удалось войти в аккаунт", false)                                                \
  X(buttonCancel, "Отмена", true)                                                                       \
  X(dialogConnectTitle, "Подключить\u2028терминал", true)                                               \
  X(dialogConnectMessage, "Введите код, либо воспользуйтесь\nсканером QR–кода", false)                   \
  X(dialogConnectFieldHint, "Код", true)                                                                \
  X(dialogConnectButton, "Принять", true)                                                               \
  X(dialogConnectErrorCode, "Неверный код", false)                                                      \
  X(dialogConnectThrottled, "Сервер ограничил попытки. Повторите через %s\u00A0с", false)                 \
  X(profileGreeting, "Привет,", false)                                                                  \
  X(connectConfirmTitle, "Подключение", true)                                                           \
  X(connectConfirmMessage, "Вы хотите подключить терминал в\u00A0ресторане %s?", false)                 \
  X(connectConfirmAccept, "Да, подключить", true)                                                       \
  X(disconnectTitle, "Подключение", true)                                                               \
  X(disconnectMessage, "Вы хотите отключить терминал в ресторане %s", false)                            \
  X(disconnectAccept, "Да, отключить", true)                                                            \
  X(connectSuccessTitle, "Вы подключены\nк\u00A0терминалу", true)                                       \
  X(connectSuccessMessage, "Терминал №%s\u2028в ресторане %s", false)                                   \
  X(connectSuccessAction, "Отвязать терминал", true)                                                    \
  X(settingsPinTitle, "Введите пинкод", true)                                                           \
  X(settingsPinAction, "Принять", true)                                                                 \
  X(settingsPinErrorCode, "Неверный код", false)                                                        \
  X(settingsPinLocked, "Слишком много попыток. Повторите через %s\u00A0с", false)                       \
  X(settingsPinMissing, "Настройки закрыты: не задан пинкод (settings_pin терминала или default_settings_pin)", false) \
  X(orderTitle, "Заказ", true)                                                                          \
  X(orderPromotions, "Акций сработало", true)                                                           \
  X(orderFutureBonuses, "Начислится баллов", true)                                                      \
  X(orderFutureBonusesAnonym, "Вы могли бы накопить", true)                                             \
  X(orderModifiersTitle, "Добавки", false)                                                              \
  X(orderSummaryName, "Сумма заказа", true)                                                             \
  X(orderSummaryDiscount, "Скидка по акциям", true)                                                     \
  X(orderSummaryPoints, "Спишется баллов", true)                                                        \
  X(orderSummaryTotal, "Итого", true)                                                                   \
  X(pluralBonusZero, "Баллов", false)                                                                   \
  X(pluralBonusOne, "Балл", false)                                                                      \
  X(pluralBonusTwo, "Балла", false)                                                                     \
  X(pluralBonusFew, "Балла", false)                                                                     \
  X(pluralBonusMany, "Баллов", false)                                                                   \
  X(pluralBonusOther, "Баллов", false)                                                                  \
  X(recommendationsTitle, "Рекомендуем\nпопробовать", false)                                            \
  X(dialogPaymentTitle, "Оплата заказа", true)                                                          \
  X(dialogPaymentMessage, "Пожалуйста, оплатите заказ", false)                                          \
  X(dialogPaymentSuccessTitle, "Заказ оплачен", true)                                                   \
  X(dialogPaymentSuccessMessageAnonym, "Спасибо за заказ!", false)                                      \
  X(dialogPaymentSuccessMessageClientName, "%s, вам начислено", false)                                  \
  X(paymentQrTitle, "Отсканируйте, чтобы оплатить", false)                                              \
  X(changeDue, "Сдача", false)                                                                          \
  X(paymentAmountDue, "К оплате", false)                                                                \
  X(welcomeGreeting, "Добро пожаловать", true)

// The keys of every fixed text of the display.
enum class AppTranslates {
// Takes the first column and drops the other two: the row of alertError becomes just
// "alertError,". The helper is undefined right after the enum, while the list macro stays defined,
// so another macro can be passed to it to expand the other columns.
#define GD_TRANSLATE_ENUM(key, text, upper) key,
  // The values count up from 0 in list order: errorUnknown is 0, errorConnection 1, alertAccept 2.
  // A row added in the middle shifts every value after it, so a number kept outside the program
  // would then point to another text. A key listed twice does not compile.
  GD_APP_TRANSLATES(GD_TRANSLATE_ENUM)
#undef GD_TRANSLATE_ENUM
};

namespace Translates {

// Together with at() this allows a walk over the keys by number, with no second list of them to
// maintain.
int count();
// The result type has no room for a miss, unlike that of fromName(), so the index must lie between
// 0 and count() - 1.
AppTranslates at(int index);
// The key in text form, with fromName() as the way back. Prefer it to the enum's number wherever a
// key is written down, since numbers move when rows are added.
QString name(AppTranslates key);
// The result is empty for a name that belongs to no key, so check it before use when the name
// comes from outside the program.
std::optional<AppTranslates> fromName(const QString& name);
// The last resort of toString, independent of configuration and translation. Defaults can hold
// "\n" or U+2028 as forced line breaks and U+00A0 as a space that does not break, which keeps a
// short preposition on the line of the next word. Code that measures, trims or compares these
// texts has to expect such characters.
QString defaultText(AppTranslates key);
// True for the places that upper-case the text when the design asks for capitals.
bool isUpperCasePlace(AppTranslates key);

// The key's text: the build configuration's texts table (a non-empty text), then the
// translation table, then the built-in default.
QString toString(AppTranslates key);
// toString, upper-cased when the effective design's default capitalisation is on.
QString toUpperCaseIfDefault(AppTranslates key);
// What the display shows for the key: toUpperCaseIfDefault for the upper-casing places.
QString shown(AppTranslates key);

// 0, 1 and 2 take the zero, one and two texts; every other count its Russian plural
// category (one: 21, 31…; few: 3, 4, 22…; many: 5…20, 25…).
QString plural(long long count, const QString& zero, const QString& one, const QString& two, const QString& few,
               const QString& many, const QString& other);
// The word for an amount of bonus points, without the number itself. With the built-in pluralBonus
// texts the rule of plural() gives "Баллов" for 0, "Балл" for 1 and 21, "Балла" for 2, 3 and 22,
// and "Баллов" for 5, 11 and 25.
QString pluralBonus(long long count);

}  // namespace Translates
