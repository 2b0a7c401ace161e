/*
 * Checks where a display text comes from and how it is shaped. A text is looked up first in the
 * texts table of the build configuration, then in the loaded translation file, and last among the
 * built-in defaults. useTranslations() supplies the file through an asset override and reloads it,
 * and useTexts() applies a configuration with the table and a design; both need the services that
 * init() registers. The remaining tests cover the file format, upper-casing by design and the
 * choice of plural forms.
 */
#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"
#include "support/libs/translator/TranslatorService.h"
#include "branding/translate/AppTranslates.h"

#include <QtTest>

class TestTranslations : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;

  void useTranslations(const QByteArray& text) {
    // The override has to be in place before init(), which is what reads the file.
    AppAssets::setOverride(AppAssets::translate, writeFile(home_->path(), "translate.txt", text));
    di<Translate>().init();
  }
  void useTexts(const QByteArray& textsModel, const QByteArray& design = "{}") {
    di<ServiceZelborBuildConfig>().setBuildConfig(
        BuildConfig::fromText("{\"general_config\": {\"config\": " + design + "}, \"texts_model\": " + textsModel + "}"));
  }

 private slots:
  void init() {
    home_ = std::make_unique<TestHome>();
    registerBranding();
  }
  void cleanup() {
    // The overrides are static and point into this test's home directory, so they would otherwise
    // carry over into the next test.
    AppAssets::clearOverrides();
    home_.reset();
  }

  void fileFormat() {
    // The sample mixes both line endings, blanks in the header cells, a blank inside a key and a
    // written-out "\n". Column names end up trimmed and in lower case, and the key becomes
    // orderTitle.
    const TranslateFile file = TranslatorService::parse(
        QStringLiteral("Ключ\tRU \t en\r\n"
                       "order Title\tЗаказ\\nсегодня\tOrder\r\n"
                       "alertAccept\r\n"
                       "\tlost\n"
                       "alertError\tОшибка\n"));
    // Of the four lines under the header, the one with an empty key is skipped, and it is not
    // reported as an error either.
    QCOMPARE(file.rows.size(), size_t(3));
    QCOMPARE(file.rows[0].key, QStringLiteral("orderTitle"));
    QCOMPARE(file.rows[0].texts.value("ru"), QStringLiteral("Заказ\nсегодня"));
    QCOMPARE(file.rows[0].texts.value("en"), QStringLiteral("Order"));
    QCOMPARE(file.rows[1].texts.value("ru"), QString(""));  // a key without text cells
    // value() also returns empty text for a column that is not there, so contains() is what proves
    // that the short row was filled up.
    QVERIFY(file.rows[1].texts.contains("en"));
    QVERIFY(file.errors.isEmpty());
  }

  void shippedFileHoldsEveryDefault() {
    // A fixed number, so adding or removing a key means updating it here along with the
    // translation file.
    QCOMPARE(Translates::count(), 53);
    di<Translate>().init();
    for (int i = 0; i < Translates::count(); ++i) {
      const AppTranslates key = Translates::at(i);
      QCOMPARE(di<Translate>().getTranslate(Translates::name(key)), std::optional<QString>(Translates::defaultText(key)));
    }
    // The line separator U+2028 and the no-break space are invisible in the source, so they are
    // spelled out and compared exactly.
    QCOMPARE(Translates::defaultText(AppTranslates::dialogConnectTitle), QStringLiteral("Подключить\u2028терминал"));
    QCOMPARE(Translates::defaultText(AppTranslates::connectSuccessTitle), QStringLiteral("Вы подключены\nк\u00A0терминалу"));
    QCOMPARE(Translates::fromName("dialogPaymentSuccessMessageClientName"), AppTranslates::dialogPaymentSuccessMessageClientName);
  }

  // The display still starts: every key has its built-in text.
  void missingFileLeavesTheDefaultTexts() {
    // A good file is loaded first, so the default text at the end shows that a failed reload
    // discards the earlier texts instead of keeping them.
    useTranslations("Ключ\tru\norderTitle\tИз файла\n");
    QCOMPARE(Translates::toString(AppTranslates::orderTitle), QStringLiteral("Из файла"));
    AppAssets::setOverride(AppAssets::translate, QDir(home_->path()).filePath("absent.txt"));
    di<Translate>().init();
    QCOMPARE(Translates::toString(AppTranslates::orderTitle), QStringLiteral("Заказ"));
    QVERIFY(home_->log->contains(QStringLiteral("[E] [Translate.init] Файл переводов не загружен, используются тексты по умолчанию  ERROR: translation file [")));
  }

  void lookupOrder_data() {
    QTest::addColumn<QByteArray>("texts");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    const QByteArray fileWithTitle = "Ключ\tru\norderTitle\tИз файла\n";
    QTest::newRow("texts table wins") << QByteArray(R"({"orderTitle": "Из конфига"})") << fileWithTitle << "Из конфига";
    QTest::newRow("ru entry of the texts table") << QByteArray(R"({"orderTitle": {"ru": "Рус", "en": "En"}})") << fileWithTitle << "Рус";
    QTest::newRow("entry without ru is ignored") << QByteArray(R"({"orderTitle": {"en": "En"}})") << fileWithTitle << "Из файла";
    QTest::newRow("empty text is ignored") << QByteArray(R"({"orderTitle": ""})") << fileWithTitle << "Из файла";
    // The two sources treat empty text differently: an empty entry in the texts table is passed
    // over, but an empty cell in the file is an answer and hides the default.
    QTest::newRow("empty file text still answers") << QByteArray("{}") << QByteArray("Ключ\tru\norderTitle\n") << "";
    QTest::newRow("default last") << QByteArray("{}") << QByteArray("Ключ\tru\n") << "Заказ";
  }
  void lookupOrder() {
    QFETCH(QByteArray, texts);
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    useTranslations(file);
    useTexts(texts);
    QCOMPARE(Translates::toString(AppTranslates::orderTitle), expected);
  }

  void upperCaseFollowsTheDesign() {
    useTexts("{}");
    QCOMPARE(Translates::toUpperCaseIfDefault(AppTranslates::orderTitle), QStringLiteral("ЗАКАЗ"));
    // shown() ignores the caps option, which is on here because the design does not mention it.
    QCOMPARE(Translates::shown(AppTranslates::profileGreeting), QStringLiteral("Привет,"));  // a place that never upper-cases
    useTexts("{}", R"({"caps": false})");
    QCOMPARE(Translates::toUpperCaseIfDefault(AppTranslates::orderTitle), QStringLiteral("Заказ"));
  }

  // 0, 1 and 2 have forms of their own, for exactly these numbers: 102 takes "few" and not "two".
  // Otherwise the last digit decides, so 21 is "one" and 24 is "few", except that endings 11 to 14
  // are "many", as 111 and 112 show.
  void pluralForPoints_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    const QString zero = "ноль", one = "один", two = "два", few = "несколько", many = "много";
    for (int n : {0}) QTest::addRow("%d", n) << n << zero;
    for (int n : {1}) QTest::addRow("%d", n) << n << one;
    for (int n : {2}) QTest::addRow("%d", n) << n << two;
    for (int n : {21, 31, 101, 1001}) QTest::addRow("%d", n) << n << one;
    for (int n : {3, 4, 22, 24, 102, 1003}) QTest::addRow("%d", n) << n << few;
    for (int n : {5, 11, 12, 13, 14, 15, 20, 25, 100, 111, 112, 114}) QTest::addRow("%d", n) << n << many;
  }
  void pluralForPoints() {
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(Translates::plural(count, "ноль", "один", "два", "несколько", "много", "другое"), expected);
  }

  void pluralBonusUsesTheTable() {
    // Only the "few" form is in the file. So 3 takes its text from there, while 21, 25 and 2 use
    // other keys and fall back to their defaults.
    useTranslations("Ключ\tru\npluralBonusFew\tбалла!\n");
    QCOMPARE(Translates::pluralBonus(3), QStringLiteral("балла!"));
    QCOMPARE(Translates::pluralBonus(21), QStringLiteral("Балл"));
    QCOMPARE(Translates::pluralBonus(25), QStringLiteral("Баллов"));
    QCOMPARE(Translates::pluralBonus(2), QStringLiteral("Балла"));
  }
};

// Includes the moc output here, since the test class has no header of its own.
QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
