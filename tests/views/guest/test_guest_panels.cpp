// What the guest panels show for a context: the anonymous panel, the known guest's panel,
// the avatar placeholder and the payment notice.
#include "tests/branding/BrandingFixture.h"
#include "tests/branding/LocalHttpsServer.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include "app/services/link/ServiceAppContext.h"
#include "branding/AppAssets.h"
#include "support/app/Registry.h"
#include "views/common/CachedImageProvider.h"
#include "views/common/ViewServices.h"
#include "views/guest/AnonymViewModel.h"
#include "views/guest/ClientViewModel.h"
#include "views/guest/PaymentViewModel.h"
#include "views/guest/ProfileImageViewModel.h"

#include <QtTest>

namespace {

// Puts a context into the registry's service by way of its text form, so the tests go through the
// parser as well.
void setContext(const TestContext& context) {
  di<ServiceAppContext>().setContext(AppContext::fromText(context.text()));
}

// An open order of no lines with these fields of its own (an object's members without its braces).
void setOrder(const QString& orderFields) {
  // The braces are added here, so a caller passes "status": "New" and the order gets {"status":
  // "New"} merged in. Fields that are not named keep the values of the empty order.
  setContext(TestContext::load("empty_order").merge("/order", Json::parse("{" + orderFields.toStdString() + "}")));
}

// Writes the runs as one string that a table can hold: a bar between runs and a star before an
// accented one. Spaces stay inside the plain runs, so a lost space shows up in the comparison.
QString runsOf(const AnonymViewModel& model) {
  QStringList parts;
  for (const QVariant& run : model.loyaltyRuns()) {
    const QVariantMap map = run.toMap();
    parts.append((map["accent"].toBool() ? "*" : "") + map["text"].toString());
  }
  return parts.join(u'|');
}

}  // namespace

class TestGuestPanels : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;
  // Declared after home_ so that it is destroyed first; cleanup() keeps the same order.
  std::unique_ptr<ViewServices> services_;

  // The registry's services, composed on first use (after the test registered what it needs).
  ViewServices* services() {
    // A test that registers services of its own must do so before its first call, as the set is
    // composed once and then reused for the rest of the row.
    if (!services_) services_.reset(ViewServices::fromRegistry());
    return services_.get();
  }

 private slots:
  void init() {
    home_ = std::make_unique<TestHome>();
    // Registered again before every row. noContextNoPanels counts on finding no context from an
    // earlier test.
    Registry::instance().registerLazySingleton<ServiceAppContext>([] { return std::make_shared<ServiceAppContext>(); });
  }
  void cleanup() {
    // The view services go before the home in which they were composed.
    services_.reset();
    home_.reset();
  }

  // The expected texts are in capitals because the model upper-cases the greeting and the
  // invitation.
  void anonymousPanel_data() {
    QTest::addColumn<QString>("loyalty");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<QString>("runs");  // "*" marks a run in the accent colour
    QTest::addColumn<QString>("qr");

    QTest::newRow("number in the middle")
        << R"("anonymousGreetingText": "Добро пожаловать", "anonymousLoyaltyText": "Получите 500 баллов сразу", "anonymousQrData": "club.test/j")"
        << true << "ДОБРО ПОЖАЛОВАТЬ" << "ПОЛУЧИТЕ |*500| БАЛЛОВ СРАЗУ" << "club.test/j";
    // A number at the very start or end produces no empty run beside it. The percent sign is not
    // part of the number, so it belongs to the plain run.
    QTest::newRow("digits at both ends") << R"("anonymousLoyaltyText": "5% и 10")" << true << ""
                                         << "*5|% И |*10" << "";
    QTest::newRow("no digits is one plain run") << R"("anonymousLoyaltyText": "Вступайте в клуб")" << true << ""
                                                << "ВСТУПАЙТЕ В КЛУБ" << "";
    // QR data alone does not bring up the panel, and the model then reports no QR data either,
    // although the context has some.
    QTest::newRow("only qr data: no panel") << R"("anonymousQrData": "club.test/j")" << false << "" << ""
                                            << "";
    QTest::newRow("greeting only") << R"("anonymousGreetingText": "Привет")" << true << "ПРИВЕТ" << "" << "";
  }
  void anonymousPanel() {
    QFETCH(QString, loyalty);
    QFETCH(bool, shown);
    QFETCH(QString, greeting);
    QFETCH(QString, runs);
    QFETCH(QString, qr);
    // The row supplies the members of the loyalty object, and the braces around them come from
    // here.
    setOrder(QStringLiteral(R"("loyalty": {%1})").arg(loyalty));
    AnonymViewModel model;
    model.setServices(services());
    QCOMPARE(model.shown(), shown);
    QCOMPARE(model.greetingText(), greeting);
    QCOMPARE(runsOf(model), runs);
    QCOMPARE(model.qrData(), qr);
  }

  void anonymousMarkupEscapesAndColours() {
    // The text is upper-cased first and escaped afterwards, giving &lt;B&gt;X&lt;/B&gt;. The other
    // way round the entities themselves would be changed to &LT; and the check below would fail.
    setOrder(R"("loyalty": {"anonymousLoyaltyText": "<b>x</b> 7"})");
    AnonymViewModel model;
    model.setServices(services());
    model.setPlainColor(QColor("#000000"));
    model.setAccentColor(QColor("#ff1e1e"));
    const QString html = model.loyaltyMarkup();
    QVERIFY(!html.contains("<b>"));
    QVERIFY(html.contains("&lt;B&gt;X&lt;/B&gt; "));
    // The colour is written as #rrggbb around the digits alone; the space before them stays
    // outside the tag.
    QVERIFY(html.contains("<font color=\"#ff1e1e\">7</font>"));
  }

  // With no context the models still have to answer: both panels stay hidden and the payment
  // notice falls back to asking for payment.
  void noContextNoPanels() {
    AnonymViewModel anonym;
    anonym.setServices(services());
    ClientViewModel client;
    client.setServices(services());
    QVERIFY(!anonym.shown());
    QVERIFY(!client.shown());
    PaymentViewModel payment;
    payment.setServices(services());
    QVERIFY(!payment.paid());
    QCOMPARE(payment.message(), QStringLiteral("Пожалуйста, оплатите заказ"));
  }

  // In all four rows "tall" goes together with a non-empty bottom text; points alone do not make
  // the panel tall.
  void clientPanel_data() {
    QTest::addColumn<QString>("loyalty");
    QTest::addColumn<bool>("showPoints");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<bool>("tall");

    // The digit groups are joined by a no-break space, so the number can't be split at the end of
    // a line. A plain space in the expected text would not match.
    const QString nbsp = QString(QChar(0x00A0));
    QTest::newRow("greeting message, points")
        << R"("clientGreetingMessage": "Рады видеть", "bonusEarnEnabled": true, "clientPointsTotal": 1234567)" << true
        << "1" + nbsp + "234" + nbsp + "567" << "РАДЫ ВИДЕТЬ" << true;
    // Without a message, recommendations bring a fixed title in two lines. The earning flag is
    // absent here, which hides the points just as an explicit false does in the next row.
    QTest::newRow("recommendations, no promotions: title")
        << R"("recommendations": [{"name": "Суп", "price": 100}])" << false << "0" << "РЕКОМЕНДУЕМ\nПОПРОБОВАТЬ" << true;
    // The recommendations are the same as above; the promotion is what takes the title away.
    QTest::newRow("promotions present, no message: short")
        << R"("recommendations": [{"name": "Суп", "price": 100}], "promotions": [{"id": "p1", "name": "Акция"}], "bonusEarnEnabled": false)"
        << false << "0" << "" << false;
    QTest::newRow("nothing below: short") << R"("bonusEarnEnabled": true, "clientPointsTotal": 999)" << true << "999"
                                          << "" << false;
  }
  void clientPanel() {
    QFETCH(QString, loyalty);
    QFETCH(bool, showPoints);
    QFETCH(QString, points);
    QFETCH(QString, bottom);
    QFETCH(bool, tall);
    setOrder(QStringLiteral(R"("client": {"name": "Анна"}, "loyalty": {%1})").arg(loyalty));
    ClientViewModel model;
    model.setServices(services());
    QVERIFY(model.shown());
    QCOMPARE(model.name(), QStringLiteral("АННА"));
    QCOMPARE(model.showPoints(), showPoints);
    QCOMPARE(model.pointsText(), points);
    QCOMPARE(model.bottomText(), bottom);
    QCOMPARE(model.tall(), tall);
  }

  void pointsFormat_data() {
    QTest::addColumn<qint64>("points");
    QTest::addColumn<QString>("text");
    const QString nbsp = QString(QChar(0x00A0));
    // The casts matter: QFETCH wants exactly the type of the column, and a bare 0 would be stored
    // as int.
    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("999") << qint64(999) << "999";
    QTest::newRow("1000") << qint64(1000) << "1" + nbsp + "000";
    // The sign is not counted as a digit. Grouping runs from the right, 567, then 234, then 1, and
    // the minus stands before the first group without a separator.
    QTest::newRow("negative") << qint64(-1234567) << "-1" + nbsp + "234" + nbsp + "567";
  }
  // The points column reads like the order panel's points: digit groups, no currency sign.
  void pointsFormat() {
    QFETCH(qint64, points);
    QFETCH(QString, text);
    setOrder(QStringLiteral(R"("client": {"name": "Анна"}, "loyalty": {"bonusEarnEnabled": true, "clientPointsTotal": %1})")
                 .arg(points));
    ClientViewModel model;
    model.setServices(services());
    QCOMPARE(model.pointsText(), text);
  }

  // The model keeps the whole name; the view cuts it to one line.
  void longNameKeptWhole() {
    // 500 characters with a different one at the end, so a name that loses its tail anywhere fails
    // the comparison.
    const QString name = QString(499, QChar(u'ж')) + u'!';
    setOrder(QStringLiteral(R"("client": {"name": "%1"})").arg(name));
    ClientViewModel model;
    model.setServices(services());
    QCOMPARE(model.name(), name.toUpper());
  }

  void paymentNotice_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<bool>("rewarded");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("points");

    // The points are already in the order, but they are not announced while it is unpaid.
    QTest::newRow("paying") << R"("status": "New", "client": {"name": "Анна"}, "loyalty": {"orderPointsEarned": 5})"
                            << false << false << "ОПЛАТА ЗАКАЗА" << "Пожалуйста, оплатите заказ" << "";
    // Without a client there is nobody to credit, so the points are ignored and the message is a
    // plain thank-you.
    QTest::newRow("paid anonymous") << R"("status": "Closed", "loyalty": {"orderPointsEarned": 5})" << true << false
                                    << "ЗАКАЗ ОПЛАЧЕН" << "Спасибо за заказ!" << "";
    // Picks one number for each Russian plural form, then 21 and 25 to show that the word follows
    // the last digit: 21 takes the form of 1, and 25 that of 5.
    for (const int n : {1, 2, 5, 21, 25}) {
      static const QMap<int, QString> words{{1, "балл"}, {2, "балла"}, {5, "баллов"}, {21, "балл"}, {25, "баллов"}};
      QTest::newRow(qPrintable(QStringLiteral("paid client, %1 points").arg(n)))
          << QStringLiteral(R"("status": "Closed", "client": {"name": "Анна"}, "loyalty": {"orderPointsEarned": %1})").arg(n)
          << true << true << "ЗАКАЗ ОПЛАЧЕН" << "Анна, вам начислено" << QStringLiteral("+%1 %2").arg(n).arg(words[n]);
    }
    // An empty name would leave the message starting with a comma, so the plain thank-you is used.
    // The client still exists, so the points are shown.
    QTest::newRow("paid client, empty name") << R"("status": "Closed", "client": {"name": ""}, "loyalty": {"orderPointsEarned": 3})"
                                             << true << true << "ЗАКАЗ ОПЛАЧЕН" << "Спасибо за заказ!" << "+3 балла";
    QTest::newRow("paid client, no points") << R"("status": "Closed", "client": {"name": "Анна"})" << true << false
                                            << "ЗАКАЗ ОПЛАЧЕН" << "Анна, вам начислено" << "";
    // The name must be put in as plain text. If it were used as a format string, its %s would be
    // read as places to fill.
    QTest::newRow("name with %s stays as it is")
        << R"("status": "Closed", "client": {"name": "%s%s"}, "loyalty": {"orderPointsEarned": 1})" << true << true
        << "ЗАКАЗ ОПЛАЧЕН" << "%s%s, вам начислено" << "+1 балл";
  }
  void paymentNotice() {
    QFETCH(QString, order);
    QFETCH(bool, paid);
    QFETCH(bool, rewarded);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, points);
    setOrder(order);
    PaymentViewModel model;
    model.setServices(services());
    QCOMPARE(model.paid(), paid);
    QCOMPARE(model.rewarded(), rewarded);
    QCOMPARE(model.title(), title);
    QCOMPARE(model.message(), message);
    // Number and word are compared when there is a reward; otherwise both sides are empty. The
    // plus sign is part of the number's text.
    QCOMPARE(rewarded ? model.pointsNumber() + ' ' + model.pointsWord() : QString(), points);
  }

  void avatarPlaceholder() {
    setOrder(R"("client": {"name": "Анна", "imageUrl": "img.test/a.jpg"})");
    ProfileImageViewModel model;
    model.setServices(services());
    // The picture is not loaded directly: the model hands out an address for the cached image
    // provider, which also carries the circular shape.
    QCOMPARE(model.pictureSource(), CachedImageProvider::source("img.test/a.jpg", CachedImageProvider::Shape::circle));
    QVERIFY(model.defaultPlaceholder());
    QCOMPARE(model.placeholderSource(), model.placeholderAssetSource());
    // The asset's path is packed into the provider's address, so its slashes appear as %2F.
    QVERIFY(model.placeholderAssetSource().endsWith("assets%2Fimages%2Fprofile_male.svg"));
  }

  // With a configuration loaded by the debug tools the neutral placeholder comes from the
  // debug URL's host; the asset stays the fallback. Without one, only the asset counts.
  void avatarPlaceholderOfADebugConfiguration_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("debugLoad");
    QTest::addColumn<QString>("expected");  // "%1" stands for "https://localhost:<port>"
    // The path is joined to scheme, host and port. The /cfg/ from which the configuration was
    // loaded does not become part of it.
    QTest::newRow("relative path, debug load") << "/media/avatars/neutral.png" << true << "%1/media/avatars/neutral.png";
    // The missing slash is added, and the extension keeps its capitals.
    QTest::newRow("path without slash, debug load") << "media/n.SVG" << true << "%1/media/n.SVG";
    // A full link has no %1, so the substitution in the test leaves it as it is.
    QTest::newRow("absolute link kept") << "https://cdn.test/n.png" << true << "https://cdn.test/n.png";
    QTest::newRow("no debug load: the asset") << "/media/avatars/neutral.png" << false << "";
  }
  void avatarPlaceholderOfADebugConfiguration() {
    QFETCH(QString, setting);
    QFETCH(bool, debugLoad);
    QFETCH(QString, expected);
    LocalHttpsServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    auto config = std::make_shared<Config>();
    // The server's certificate authority goes into the configuration before the branding is
    // registered, since the debug load below runs over https against this server.
    config->caCertificatesFile = server.caFile();
    registerBranding(config);
    // Both branches use the same document, so a different result comes from how it was loaded and
    // not from what it says.
    const QByteArray document = QStringLiteral(R"({"general_config": {"config": {"preset": "basic",
        "avatar_placeholder_neutral": "%1"}}, "localizations": [], "brands": []})")
                                    .arg(setting)
                                    .toUtf8();
    if (debugLoad) {
      server.setReply(QStringLiteral("/cfg/"), {200, "application/json", document});
      // An empty optional is the success result; anything else would be an error to report.
      QCOMPARE(di<ServiceZelborBuildConfig>().loadDebugConfig(server.url("/cfg/"), QStringLiteral("key")), std::nullopt);
    } else {
      di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(document));
    }
    setOrder(R"("client": {"name": "Анна"})");
    ProfileImageViewModel model;
    // The first call to services() in this test, deliberately after registerBranding(), so that
    // the view services are composed with this configuration.
    model.setServices(services());
    QVERIFY(!model.defaultPlaceholder());
    const QString asset = CachedImageProvider::source(AppAssets::url(ProfileImageViewModel::defaultAsset),
                                                      CachedImageProvider::Shape::circle);
    QCOMPARE(model.placeholderAssetSource(), asset);
    // The port is known only once the server runs, so the table holds a placeholder and the
    // address is completed here.
    const QString base = QStringLiteral("https://localhost:%1").arg(server.port());
    QCOMPARE(model.placeholderSource(),
             expected.isEmpty() ? asset : CachedImageProvider::source(expected.arg(base), CachedImageProvider::Shape::circle));
  }

  void vectorByExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("vector");
    QTest::newRow("svg") << "assets/images/a.svg" << true;
    QTest::newRow("SVG upper case") << "assets/images/A.SVG" << true;
    // The query is not part of the extension, and letter case does not matter.
    QTest::newRow("mixed case url") << "https://h.test/x/Avatar.Svg?v=2" << true;
    QTest::newRow("png") << "assets/images/a.png" << false;
    // The last extension decides; an earlier .svg in the name does not count.
    QTest::newRow("svg in the middle") << "assets/images/a.svg.png" << false;
  }
  void vectorByExtension() {
    QFETCH(QString, path);
    QFETCH(bool, vector);
    QCOMPARE(CachedImageProvider::isVectorPath(path), vector);
  }

  // The model is created once and has to follow the service: the second context is set with no
  // call to the model in between.
  void panelsFollowNewContext() {
    setOrder(R"("loyalty": {"anonymousQrData": "a"})");
    AnonymViewModel model;
    model.setServices(services());
    QVERIFY(!model.shown());
    setOrder(R"("loyalty": {"anonymousGreetingText": "Hi", "anonymousQrData": "b"})");
    QVERIFY(model.shown());
    QCOMPARE(model.qrData(), QStringLiteral("b"));
  }

  // The idle screen has no invitation; the order after it does, and the view is told so.
  void invitationFollowsNewContext() {
    setContext(TestContext::load("idle"));
    AnonymViewModel model;
    model.setServices(services());
    model.setAccentColor(QColor("#ff1e1e"));
    QCOMPARE(model.loyaltyMarkup(), QString());
    // Attached after the colour is set, so that a change caused by setAccentColor() is not
    // counted.
    QSignalSpy markupChanged(&model, &AnonymViewModel::loyaltyMarkupChanged);
    setOrder(R"("loyalty": {"anonymousLoyaltyText": "Копите 5% баллами"})");
    // One new context gives one signal, though the invitation consists of several runs.
    QCOMPARE(markupChanged.count(), 1);
    QVERIFY(model.loyaltyMarkup().contains(R"(<font color="#ff1e1e">5</font>)"));
    // Returning to the idle screen is a change as well: the view has to be told, or it would keep
    // the old invitation.
    setContext(TestContext::load("idle"));
    QCOMPARE(markupChanged.count(), 2);
    QCOMPARE(model.loyaltyMarkup(), QString());
  }
};

QTEST_MAIN(TestGuestPanels)
#include "test_guest_panels.moc"
