/*
 * Checks how branding JSON is decoded into typed records and encoded back. Scalars go through the
 * lenient readers of DesignValues, text styles through TextStyleConverter, and whole documents
 * through DesignConfig and BuildConfig. The tests separate two kinds of bad input: some unreadable
 * values quietly become empty, while wrong types in the structure raise JsonDecodeError and reject
 * the document. Key order is part of the expected result, so many checks compare joined key lists
 * instead of sets.
 */
#include "branding/models/BuildConfig.h"
#include "branding/models/DesignValues.h"
#include "branding/models/TextStyleConverter.h"

#include <QtTest>

#include <clocale>
#include <string_view>

namespace {

Json parse(const char* text) {
  return JsonReader::parse(text);
}

// Switches LC_NUMERIC to ru_RU.UTF-8 for its lifetime. When the system lacks that locale,
// it is compiled into a temporary folder with localedef (glibc reads LOCPATH).
class LocaleWithDecimalComma {
 public:
  // Leaves the object inactive on any failure instead of throwing, so callers must check active()
  // before relying on the comma.
  LocaleWithDecimalComma() {
    // The name is copied into a std::string because later setlocale calls may overwrite the buffer
    // the C library returned.
    previous_ = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) return;
    if (!dir_.isValid()) return;
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {"-i", "ru_RU", "-f", "UTF-8", dir_.filePath("ru_RU.UTF-8")});
    if (!localedef.waitForFinished(120000) || localedef.exitCode() != 0) return;
    // LOCPATH must be set before the second setlocale call, since glibc consults it while looking
    // the locale up.
    qputenv("LOCPATH", QFile::encodeName(dir_.path()));
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
  }
  // This body runs before dir_ is destroyed, so the process has left the compiled locale by the
  // time its files are deleted.
  ~LocaleWithDecimalComma() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    qunsetenv("LOCPATH");
  }
  // Asks the C library for the mark in force instead of remembering which constructor branch
  // succeeded, so every early return there is covered by one check.
  bool active() const { return std::string_view(std::localeconv()->decimal_point) == ","; }

 private:
  std::string previous_;
  QTemporaryDir dir_;
};

// Joins the keys in iteration order, which lets one string comparison check both which keys exist
// and how they are ordered.
QString keysOf(const Json& object) {
  QStringList keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys << QString::fromStdString(it.key());
  return keys.join(u',');
}

}  // namespace

class TestBrandingRecords : public QObject {
  Q_OBJECT
 private slots:
  void colours_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");  // encoded colour, "none" or "error"
    QTest::newRow("six digits") << R"("FF1E1E")" << "#ffff1e1e";
    QTest::newRow("six digits with #") << R"("#ff1e1e")" << "#ffff1e1e";
    QTest::newRow("eight digits") << R"("80FF1E1E")" << "#80ff1e1e";
    QTest::newRow("eight digits with #") << R"("#80ff1e1e")" << "#80ff1e1e";
    // Short text is read as a plain number, not expanded digit by digit: abc becomes 0x00000abc,
    // whose alpha byte is 00. Six digits, in contrast, gain an opaque ff in front.
    QTest::newRow("three digits: transparent") << R"("abc")" << "#00000abc";
    QTest::newRow("three digits with #") << R"("#abc")" << "#00000abc";
    QTest::newRow("null") << "null" << "none";
    QTest::newRow("not hexadecimal") << R"("zz1e1e")" << "error";
    QTest::newRow("empty") << R"("")" << "error";
    QTest::newRow("a number") << "16711680" << "error";
  }
  // A row passes in one of two ways: the decoded colour matches, or the decoder throws and the row
  // expects "error". An unexpected exception fails the comparison in the handler, and a colour
  // returned for an "error" row fails the one in the try block.
  void colours() {
    QFETCH(QString, json);
    QFETCH(QString, expected);
    const Json value = JsonReader::parse(json.toStdString());
    try {
      const auto color = DesignValues::asColor(JsonReader(value, "c"));
      QCOMPARE(color ? DesignValues::colorToText(*color) : QStringLiteral("none"), expected);
    } catch (const JsonDecodeError&) {
      QCOMPARE(QStringLiteral("error"), expected);
    }
  }

  void lenientValues() {
    QCOMPARE(DesignValues::asDoubleNullable(parse("12")), std::optional<double>(12));
    // Spaces are dropped inside the text as well as around it, so " 1 2.5 " reads as 12.5.
    QCOMPARE(DesignValues::asDoubleNullable(parse(R"(" 1 2.5 ")")), std::optional<double>(12.5));
    QCOMPARE(DesignValues::asDoubleNullable(parse(R"("wide")")), std::nullopt);
    QCOMPARE(DesignValues::asDoubleNullable(parse("true")), std::nullopt);
    QCOMPARE(DesignValues::asDoubleNullable(parse("null")), std::nullopt);
    QCOMPARE(DesignValues::asBool(parse(R"("YES")")), std::optional<bool>(true));
    QCOMPARE(DesignValues::asBool(parse(R"("off")")), std::optional<bool>(false));
    QCOMPARE(DesignValues::asBool(parse("0")), std::optional<bool>(false));
    // Numbers are not treated as true just for being non-zero: 0 reads as false, but 2 is
    // unreadable and gives an empty optional, like an unknown word.
    QCOMPARE(DesignValues::asBool(parse("2")), std::nullopt);
    QCOMPARE(DesignValues::asBool(parse(R"("maybe")")), std::nullopt);
  }

  // Numbers given as text use "." whatever the process locale; under a locale with a
  // decimal comma (ru_RU) the C library's own parsing would stop at the ".".
  void lenientNumbersIgnoreTheLocale() {
    const LocaleWithDecimalComma locale;
    if (!locale.active()) QSKIP("no locale with a decimal comma could be made here (localedef and ru_RU sources needed)");
    QCOMPARE(DesignValues::asDoubleNullable(parse(R"("14.5")")), std::optional<double>(14.5));
    QCOMPARE(DesignValues::asDoubleNullable(parse(R"("+0.25")")), std::optional<double>(0.25));
    // The comma stays unreadable even while the active locale uses it as the decimal mark.
    QCOMPARE(DesignValues::asDoubleNullable(parse(R"("14,5")")), std::nullopt);
    // 1e400 is beyond the range of a double (about 1.8e308), and the result is an empty optional
    // rather than infinity.
    QCOMPARE(DesignValues::asDoubleNullable(parse(R"("1e400")")), std::nullopt);
    const Json style = parse(R"({"font_family": "Inter", "size": "14.5", "height": "1.25"})");
    QCOMPARE(TextStyleConverter::fromJson(JsonReader(style)).fontSize, std::optional<double>(14.5));
  }

  void textStyles() {
    const Json json = parse(R"({"font_family": "fonts/Inter-Bold.ttf", "size": "20", "letter_spacing": 2, "weight": 700})");
    const TextStyle style = TextStyleConverter::fromJson(JsonReader(json));
    // A font path is reduced to its base name without folder or extension, which then serves as
    // the family name.
    QCOMPARE(style.fontFamily, QStringLiteral("Inter-Bold"));
    // Spacing is relative to the font size: 2 percent of 20 is 0.4.
    QCOMPARE(style.letterSpacing, std::optional<double>(0.4));
    QCOMPARE(style.fontFamilyFallback, QStringList{"Pragmatica"});
    const Json encoded = TextStyleConverter::toJson(style);
    QCOMPARE(keysOf(encoded), QStringLiteral("size,height,font_family,letter_spacing,weight"));
    // The input had no height, yet the encoder writes the key with null, so the key list above
    // holds it.
    QVERIFY(encoded["height"].is_null());
    // Spacing needs a size.
    QVERIFY(!TextStyleConverter::fromJson(JsonReader(parse(R"({"font_family": "A", "letter_spacing": 2})"))).letterSpacing);
    // font_family is the one required key here: leaving it out or giving a number throws, whereas
    // a size given as text is accepted.
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, TextStyleConverter::fromJson(JsonReader(parse(R"({"size": 12})"))));
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, TextStyleConverter::fromJson(JsonReader(parse(R"({"font_family": 3})"))));
  }

  void designConfigKeepsKeyOrderAndCarriedValues() {
    // Guards the number of known design keys, so adding or removing one means updating this count
    // too.
    QCOMPARE(DesignConfig::keyCount(), 80);
    // Input in a shuffled order, with carried fields of every nested kind and a key we do not know.
    const Json input = parse(
        R"({)"
        R"("time_changing_control": "x", "preset": "modern", "unknown_key": 1,)"
        R"("maps": {"api_key": "k"}, "apple_tracking": {"any": [1, 2]},)"
        R"("tapbar_settings": [{"order": 2.9, "icon": "i"}], "category_schedule": {"b": {"from": "9"}, "a": {"to": "5"}},)"
        R"("onboarding": {"first": ["p1", "p2"]}, "button_bar_settings": [{"labels": {"ru": "x"}}],)"
        R"("questionnaire": {"email": true}, "level_1": "#123456", "rounded_card": "1 6", "stop-list": "s",)"
        R"("color_theme": "blue", "caps": "no"})");
    const DesignConfig config = DesignConfig::fromJson(JsonReader(input));
    const Json encoded = config.toJson();
    // The encoder uses its own order, not the input's. unknown_key is dropped, and so is
    // color_theme, because "blue" names no theme.
    QCOMPARE(keysOf(encoded), QStringLiteral("apple_tracking,button_bar_settings,caps,category_schedule,level_1,maps,onboarding,"
                                             "preset,questionnaire,rounded_card,stop-list,tapbar_settings,time_changing_control"));
    // The fractional order 2.9 is cut to 2, not rounded to 3, and absent text fields are written
    // as empty strings.
    QCOMPARE(encoded["tapbar_settings"][0].dump(), std::string(R"({"deeplink":"","icon":"i","icon_active":"","order":2})"));
    // The names inside category_schedule are data rather than fixed fields, so they keep the order
    // of the input, b before a.
    QCOMPARE(keysOf(encoded["category_schedule"]), QStringLiteral("b,a"));
    QCOMPARE(encoded["maps"].dump(), std::string(R"({"map_service":"","homescreen_map":"","map_style":"","api_key":"k","yandex_web_api_key":""})"));
    QCOMPARE(encoded["apple_tracking"], input["apple_tracking"]);
    QCOMPARE(encoded["level_1"], Json("#ff123456"));
    QCOMPARE(encoded["rounded_card"], Json(16.0));
    // An unknown theme name leaves the field empty instead of rejecting the document, unlike a
    // preset of the wrong type.
    QVERIFY(!config.colorTheme);
    QVERIFY(!config.isDefaultUpperCase());
    // Decoding the encoded form and encoding it again must change nothing, so the normalised
    // values above have to be valid input themselves.
    QCOMPARE(DesignConfig::fromJson(JsonReader(encoded)).toJson(), encoded);
  }

  // Each row breaks one level, from a single field up to the root. The last row is not JSON at
  // all, and it must raise the same exception type as a well-formed document of the wrong shape.
  void wrongTypesRejectTheDocument_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("preset is a number") << R"({"general_config": {"config": {"preset": 5}}})";
    QTest::newRow("config is an array") << R"({"general_config": {"config": []}})";
    QTest::newRow("tapbar settings object") << R"({"general_config": {"config": {"tapbar_settings": {}}}})";
    QTest::newRow("non-hex colour") << R"({"general_config": {"config": {"design_config_basic": {"general": "red"}}}})";
    QTest::newRow("style without family") << R"({"general_config": {"config": {"font_styles": {"small": {"size": 3}}}}})";
    QTest::newRow("languages not styles") << R"({"general_config": {"config": {"design_config_modern": {"languages": {"ru": 1}}}}})";
    QTest::newRow("localizations object") << R"({"localizations": {}})";
    QTest::newRow("title number") << R"({"general_config": {"title": 1}})";
    QTest::newRow("texts entry number") << R"({"texts_model": {"orderTitle": 5}})";
    QTest::newRow("not an object") << R"([1, 2])";
    QTest::newRow("HTML") << "<html>down</html>";
  }
  void wrongTypesRejectTheDocument() {
    QFETCH(QString, document);
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, BuildConfig::fromText(document.toUtf8()));
  }

  void buildConfigDefaultsAndEncoderOrder() {
    const BuildConfig config = BuildConfig::fromText(R"({"localizations": [{"server_url": "https:\/\/a.example"}, {"name": "n"}]})");
    QCOMPARE(config.generalConfig.designConfig.toJson(), Json::object());
    QCOMPARE(config.localizations[0].serverUrl, QStringLiteral("https://a.example/"));
    QCOMPARE(config.localizations[1].serverUrl, QStringLiteral("/"));
    const Json encoded = config.toJson();
    QCOMPARE(keysOf(encoded), QStringLiteral("general_config,localizations,texts_model"));
    QCOMPARE(keysOf(encoded["general_config"]),
             QStringLiteral("title,slug,icon,icon_background_color,appstore_app_id,google_play_app_id,app_gallery_app_id,"
                            "intercom_app_id,intercom_ios_api_key,intercom_android_api_key,deep_link_schema,vendor_version,"
                            "miniapp_auth_url,config"));
    QCOMPARE(keysOf(encoded["localizations"][0]), QStringLiteral("name,server_url,config,associated_domains,brands"));
    // firebase_config is written only when the input had it, even as an empty object, which is why
    // it is not in the key list checked above.
    const BuildConfig withFirebase = BuildConfig::fromText(R"({"general_config": {"firebase_config": {}, "agconnect_services": "a"}})");
    QVERIFY(withFirebase.toJson()["general_config"].contains("firebase_config"));
    QVERIFY(!withFirebase.toJson()["general_config"].contains("google_service_info"));
  }

  void textsTableReadsRussianOnly() {
    const BuildConfig config = BuildConfig::fromText(
        R"({"texts_model": {"orderTitle": {"en": "Order"}, "alertAccept": "Ок", "alertError": {"en": "E", "ru": "Беда"}}})");
    // An entry given as an object counts only through its ru member, so English alone yields
    // nothing. Plain text, as in alertAccept, is taken as it is.
    QCOMPARE(config.getTranslate("orderTitle"), std::nullopt);
    QCOMPARE(config.getTranslate("alertAccept"), std::optional<QString>("Ок"));
    QCOMPARE(config.getTranslate("alertError"), std::optional<QString>("Беда"));
    QCOMPARE(config.getTranslate("missing"), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(TestBrandingRecords)
#include "test_branding_records.moc"
