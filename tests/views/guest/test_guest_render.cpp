// The guest panels as the guest sees them: rendered by guest-display-cli and checked through
// the scene's items and the picture's pixels.
#include "tests/common/CliRender.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include "branding/design/Design.h"

#include <QColor>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>
#include <cmath>

namespace {

// The members of a JSON object written without its braces.
Json fields(const QByteArray& members) {
  // The caller passes bare members, so calls can hand over one field or several, comma-separated,
  // without caring about the braces. Text that isn't valid JSON once wrapped never reaches the
  // merge as an object.
  return Json::parse("{" + members.toStdString() + "}");
}

// An open order of no lines with these fields of its own.
QByteArray contextWith(const QByteArray& orderFields) {
  // The empty_order fixture supplies the rest of the context. The given fields are merged at
  // /order, so "client" and "loyalty" in the callers are members of the order, not of the context
  // root.
  return TestContext::load("empty_order").merge("/order", fields(orderFields)).bytes();
}

// Plain literals: the meta-object compiler reads "//" inside a raw string as a comment.
const QByteArray kAnonymous = contextWith("\"loyalty\": {\"anonymousGreetingText\": \"Добро пожаловать\", "
                                          "\"anonymousLoyaltyText\": \"Получите 500 баллов\", "
                                          "\"anonymousQrData\": \"https://club.test/join?c=42\"}");

// The name and both fragments are pasted in as they are, so the name must hold no quote or
// backslash. clientExtra follows the name's closing quote directly and therefore has to begin with
// its own comma, while loyalty goes between fresh braces and must not. An empty loyalty gives a
// valid empty object.
QByteArray clientContext(const QByteArray& name, const QByteArray& loyalty, const QByteArray& clientExtra = {}) {
  return contextWith(R"("client": {"name": ")" + name + "\"" + clientExtra + R"(}, "loyalty": {)" + loyalty + "}");
}

// Holds no character that JSON would need escaped, since billWithQr() pastes it between quotes
// unchanged. paymentQrIsScannable() compares it with the text decoded from the picture.
const QByteArray kPaymentQr = "https://qr.pay.test/order-48?sum=358400&cur=RUB";

// Like contextWith(), but with the terminal on its payment screen. That is what lets an order that
// is still "New" bring up the payment notice.
QByteArray payingContext(const QByteArray& orderFields) {
  return TestContext::load("empty_order")
      .set("/currentIikoScreen", "OrderPayScreen")
      .merge("/order", fields(orderFields))
      .bytes();
}

// Returns order members without braces, ready for payingContext(). The data is placed in the JSON
// unescaped.
QByteArray billWithQr(const QByteArray& data) {
  return R"("status": "Bill", "paymentQrData": ")" + data + R"(")";
}

// An order of two lines whose total, 1 978.40 - 50 rounded down, is 1 928.
QByteArray billOfTwoLines(const std::string& screen) {
  // The wine line costs 2 x 489.20 = 978.40, so the total carries a fraction: 1000 + 978.40 - 50 =
  // 1928.40. With whole prices the tests could not tell a rounded total from an unrounded one.
  const Json lines = Json::array(
      {{{"primary",
         {{"name", "Стейк рибай"}, {"quantity", 1}, {"price", 1000}, {"cost", 1000}, {"modifiers", Json::array()}}}},
       {{"primary",
         {{"name", "Вино"}, {"quantity", 2}, {"price", 489.2}, {"cost", 978.4}, {"modifiers", Json::array()}}}}});
  // The screen is the one thing that differs between calls, so two pictures made from this order
  // can be compared pixel by pixel for what the payment screen changes.
  return TestContext::load("empty_order")
      .set("/currentIikoScreen", screen)
      .set("/order/status", "Bill")
      .set("/order/discountAmount", 50)
      .withLines(lines)
      .bytes();
}

// Measured as a contrast ratio against black, so black itself gives 1, not 0, and lighter colours
// give more. This is why the dimming test takes anything below 1.1 as black.
double luminance(const QColor& c) {
  return Design::contrastRatio(c, Qt::black);
}

// The change is pasted without quotes and so must be written as a JSON number. Forms such as "-5"
// and "1e30" are both fine.
QByteArray closedWithChange(const QByteArray& change) {
  return R"("status": "Closed", "changeAmount": )" + change;
}

// What zbarimg reads in the picture ("" when it finds no code).
QString decodedCode(const QImage& image) {
  // The directory and the picture in it are deleted when the function returns, so nothing is left
  // behind whichever way it ends.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("shot.png"));
  // A marker that no expected payload equals, so a failed save shows up in the comparison as such
  // and not as a picture without a code.
  if (!image.save(file)) return QStringLiteral("<not saved>");
  QProcess reader;
  // The arguments go to the program directly, with no shell to quote for. With --raw zbarimg
  // prints the payload without the code type in front of it, and the line break it adds is removed
  // by trimmed() below.
  reader.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
  // The result is not checked: if zbarimg can't be started or prints nothing in 30 seconds, the
  // output is empty and the caller's comparison fails. The machine running the tests needs zbarimg
  // on its path.
  reader.waitForFinished(30000);
  return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

// Each channel is compared on its own and the limit is included. Against 0xFF with the default
// tolerance of 24, 0xE7 still matches and 0xE6 does not.
bool near(const QColor& a, const QColor& b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Counts over a scene item's rectangle, right and bottom edges excluded. The tolerance of 8 is
// tighter than the default of near(), so the blended edges of letters mostly drop out. An empty
// rect reads as zero width and height and gives 0, so a check for "more than" some count fails on
// a missing item.
int pixelsNear(const CliRender& render, const QJsonObject& rect, const QColor& colour) {
  int count = 0;
  for (int y = rect["y"].toInt(); y < rect["y"].toInt() + rect["h"].toInt(); ++y)
    for (int x = rect["x"].toInt(); x < rect["x"].toInt() + rect["w"].toInt(); ++x)
      if (near(render.pixel(x, y), colour, 8)) ++count;
  return count;
}

// The panel's own colour, in its padding at the middle of its left side.
QColor panelBackground(const CliRender& render, const QJsonObject& panel) {
  // Relies on the 12th pixel from the left edge being free of text and pictures at half height. If
  // the panel's padding shrinks below that, the contrast and avatar tests would compare against
  // the wrong colour.
  return render.pixel(panel["x"].toInt() + 12, panel["y"].toInt() + panel["h"].toInt() / 2);
}

QString describe(const QColor& a, const QColor& b) {
  return a.name() + QStringLiteral(" on ") + b.name();
}

}  // namespace

// Each test builds a context, renders it through CliRender and checks the exit code first, since
// items and pixels mean nothing after a failed run. Unless a test passes --size, the fixed
// coordinates assume a picture of 1024 x 768.
class TestGuestRender : public QObject {
  Q_OBJECT
  QTemporaryDir pictures_;
  // A blue far from the red 0xFF1E1E expected of the placeholder, so the two avatar rows can't
  // pass for one another within the tolerance of near().
  static inline const QColor kPictureColour{0x20, 0x40, 0xA0};

 private slots:
  // Every text of both loyalty panels stands out from the panel's background, in every preset
  // and theme (the classic and modern presets name the same colour for both).
  void panelTextsAreReadable_data() {
    // Supplies the preset and theme columns that the test fetches by name.
    addEveryLookRow();
  }
  void panelTextsAreReadable() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    const QStringList look{"--preset", preset, "--theme", theme};
    // Both contexts carry at least two texts for their panel, which the count at the end of the
    // loop depends on.
    const QList<QPair<QString, QByteArray>> panels{
        {"WidgetAnonym", kAnonymous},
        {"WidgetClient", clientContext("Анна", R"("clientGreetingMessage": "Рады видеть", "bonusEarnEnabled": true,
                                                 "clientPointsTotal": 1500)")}};
    for (const auto& [name, context] : panels) {
      const CliRender render = CliRender::run(context, look);
      QVERIFY2(render.exitCode == 0, render.err.constData());
      const QJsonObject panel = render.widget(name);
      QVERIFY2(!panel.isEmpty(), qPrintable(name));
      // Taken from the drawn picture, so the contrast is measured against what is really behind
      // the text, not against a colour named in the design.
      const QColor background = panelBackground(render, panel);
      int texts = 0;
      for (const QJsonObject& item : render.inside(name)) {
        if (item["kind"].toString() != u"text") continue;
        ++texts;
        const QColor colour(item["color"].toString());
        QVERIFY2(Design::contrastRatio(colour, background) >= 3.0,
                 qPrintable(name + u' ' + item["text"].toString() + u' ' + describe(colour, background)));
      }
      // Without this count a panel that drew no text at all would pass, because the loop above
      // would have nothing to check.
      QVERIFY2(texts >= 2, qPrintable(name));
    }
  }

  void anonymousPanel() {
    const CliRender render = CliRender::run(kAnonymous);
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QCOMPARE(render.widget("WidgetAnonym")["h"].toInt(), 208);
    // The context has this text in mixed case. The lookup uses capitals because it matches the
    // text as it is shown.
    const QJsonObject loyalty = render.text("WidgetAnonym", "ПОЛУЧИТЕ 500 БАЛЛОВ");
    QVERIFY(!loyalty.isEmpty());
    // The digits in the accent colour, the words around them in the plain one.
    QVERIFY(pixelsNear(render, loyalty, QColor(0xFF, 0x1E, 0x1E)) > 20);
    // Both colours are counted within the same text item. The threshold of 20 pixels keeps a few
    // stray blended pixels from passing as coloured letters.
    QVERIFY(pixelsNear(render, loyalty, QColor(0, 0, 0)) > 20);
    // The code is searched for among all the items of the scene, and its data must be the link
    // from the context, unchanged.
    bool code = false;
    for (const QJsonValue& item : render.items)
      code = code || (item["kind"].toString() == u"code" && item["data"].toString() == u"https://club.test/join?c=42");
    QVERIFY(code);

    // A link without greeting or loyalty text is not enough: neither the panel nor a code on its
    // own may appear.
    const CliRender onlyCode = CliRender::run(contextWith("\"loyalty\": {\"anonymousQrData\": \"https://club.test/j\"}"));
    QVERIFY(onlyCode.widget("WidgetAnonym").isEmpty());
    for (const QJsonValue& item : onlyCode.items) QVERIFY(item["kind"].toString() != u"code");
  }

  // On a small screen a greeting of one long word next to the code is drawn smaller, inside
  // the panel, not cut at both ends.
  void aLongGreetingWordStaysInsideThePanel() {
    // A single word can't be wrapped at a space, so the only ways to fit it beside the code are a
    // smaller size or cutting it.
    const QByteArray context = contextWith("\"loyalty\": {\"anonymousGreetingText\": \"Здравствуйте\", "
                                           "\"anonymousQrData\": \"https://club.test/join?c=42\"}");
    const CliRender render = CliRender::run(context, {"--size", "800x800"});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QJsonObject greeting = render.text("WidgetAnonym", "ЗДРАВСТВУЙТЕ");
    QVERIFY(!greeting.isEmpty());
    // The item is printed in full on failure, so its size and position can be read from the test
    // log.
    QVERIFY2(!greeting["overflows"].toBool(), qPrintable(QJsonDocument(greeting).toJson()));
    QVERIFY(!render.widget("WidgetAnonym").isEmpty());
  }

  // The panel has two heights in these rows: 208 with a text at the bottom and 100 without one. An
  // empty "bottom" stands for no such text.
  void clientPanel_data() {
    QTest::addColumn<QByteArray>("loyalty");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<bool>("points");
    QTest::newRow("message and points") << QByteArray(R"("clientGreetingMessage": "Рады видеть", "bonusEarnEnabled": true,
                                                         "clientPointsTotal": 1234567)")
                                        << 208 << "РАДЫ ВИДЕТЬ" << true;
    // With no message of its own, an order with recommendations gets an invitation to try them, on
    // two lines.
    QTest::newRow("recommendations, no promotions")
        << QByteArray(R"("recommendations": [{"name": "Суп", "price": 100}])") << 208 << "РЕКОМЕНДУЕМ\nПОПРОБОВАТЬ" << false;
    // Differs from the row above by the promotion alone: it takes the invitation away and the
    // panel falls back to 100.
    QTest::newRow("promotions, no message") << QByteArray(R"("recommendations": [{"name": "Суп", "price": 100}],
                                                             "promotions": [{"id": "p1", "name": "Акция"}])")
                                            << 100 << "" << false;
  }
  void clientPanel() {
    QFETCH(QByteArray, loyalty);
    QFETCH(int, height);
    QFETCH(QString, bottom);
    QFETCH(bool, points);
    const CliRender render = CliRender::run(clientContext("Анна", loyalty));
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QCOMPARE(render.widget("WidgetClient")["h"].toInt(), height);
    QVERIFY(!render.text("WidgetClient", "АННА").isEmpty());
    // Both sides are turned into "is there one", so a single line checks that the text is present
    // in some rows and absent in others.
    QCOMPARE(!render.text("WidgetClient", bottom).isEmpty(), !bottom.isEmpty());
    QCOMPARE(!render.text("WidgetClient", "Баллов").isEmpty(), points);
    // Thousands are separated by no-break spaces, so 1234567 is looked up as 1 234 567 with U+00A0
    // in both gaps. Ordinary spaces would not match.
    QCOMPARE(!render.text("WidgetClient", QStringLiteral("1\u00A0234\u00A0567")).isEmpty(), points);
  }

  // A 500-character name keeps to one line with an ellipsis and leaves the points column alone.
  void longNameStaysOnOneLine() {
    // W is among the widest letters, and being ASCII the bytes convert to the same 500 characters
    // in the lookup below.
    const QByteArray name(500, 'W');
    const CliRender render = CliRender::run(clientContext(name, R"("bonusEarnEnabled": true, "clientPointsTotal": 1500)"));
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QJsonObject panel = render.widget("WidgetClient");
    // Found by the full name: the item keeps the whole text, and the shortening shows in its
    // "truncated" flag.
    const QJsonObject shown = render.text("WidgetClient", QString::fromLatin1(name));
    const QJsonObject points = render.text("WidgetClient", QStringLiteral("1\u00A0500"));
    QVERIFY(!shown.isEmpty() && !points.isEmpty());
    QVERIFY(shown["truncated"].toBool());
    QVERIFY2(shown["h"].toInt() < 60, qPrintable(QString::number(shown["h"].toInt())));
    // The name's right edge may touch the points' left edge but not cross it. The next check keeps
    // the points inside the panel, so they can't have been pushed out to make room.
    QVERIFY(shown["x"].toInt() + shown["w"].toInt() <= points["x"].toInt());
    QVERIFY(points["x"].toInt() + points["w"].toInt() <= panel["x"].toInt() + panel["w"].toInt());
    QCOMPARE(panel["h"].toInt(), 100);
  }

  // The avatar is cut to a circle: the panel shows in its corners, the placeholder's colour
  // at the top of the circle, and the built-in icon's shoulders end at the circle.
  void avatarIsACircle_data() {
    QTest::addColumn<QByteArray>("client");
    QTest::addColumn<bool>("picture");
    QTest::newRow("placeholder") << QByteArray() << false;
    // An opaque picture wider than tall, in one colour to the edges.
    QImage solid(300, 200, QImage::Format_RGB32);
    // Because the picture is wider than tall, fitting all of it into the circle would leave bands
    // above and below, and the sample near the top of the circle would not be this blue.
    solid.fill(kPictureColour);
    // Saved in the member directory, since a local one would be deleted at the end of this
    // function, before the row that needs the file has run.
    const QString file = pictures_.filePath(QStringLiteral("avatar.png"));
    QVERIFY(solid.save(file));
    const QByteArray picture = QUrl::fromLocalFile(file).toString().toUtf8();
    // Starts with a comma because clientContext() appends it straight after the client's name.
    QTest::newRow("picture") << QByteArray(", \"imageUrl\": \"" + picture + "\"") << true;
  }
  void avatarIsACircle() {
    QFETCH(QByteArray, client);
    QFETCH(bool, picture);
    const CliRender render = CliRender::run(clientContext("Анна", "", client));
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QJsonObject avatar = render.widget("WidgetProfileImage");
    // The offsets below are worked out for a circle 50 pixels across, with its centre 25 from each
    // edge, so a new avatar size means new offsets.
    QCOMPARE(avatar["w"].toInt(), 50);
    const int x = avatar["x"].toInt(), y = avatar["y"].toInt();
    const QColor background = panelBackground(render, render.widget("WidgetClient"));
    // One pixel in from each corner of the square lies about 33 pixels from the centre, well
    // outside the radius of 25.
    for (const QPoint corner : {QPoint(x + 1, y + 1), QPoint(x + 48, y + 1), QPoint(x + 1, y + 48), QPoint(x + 48, y + 48)})
      QVERIFY2(near(render.pixel(corner.x(), corner.y()), background), qPrintable(describe(render.pixel(corner.x(), corner.y()), background)));
    // About 20 pixels above the centre: inside the circle, yet near enough to its edge to show a
    // picture that doesn't fill it.
    const QColor top = render.pixel(x + 25, y + 4);
    if (picture) {
      QVERIFY2(near(top, kPictureColour), qPrintable(top.name()));
      // The centre is checked as well, where a placeholder icon left on top of the picture would
      // show.
      QVERIFY2(near(render.pixel(x + 25, y + 25), kPictureColour), qPrintable(render.pixel(x + 25, y + 25).name()));
    } else {
      QVERIFY2(near(top, QColor(0xFF, 0x1E, 0x1E)), qPrintable(top.name()));
      // This point is 14.5 across and 21.5 down from the centre, about 25.9 away and so just
      // outside the circle. Shoulders clipped to the square instead of the circle would colour it.
      QVERIFY2(near(render.pixel(x + 10, y + 46), background), qPrintable(render.pixel(x + 10, y + 46).name()));
    }
  }

  void paymentNotice_data() {
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("done");
    // The client and the points are given on purpose: until the order is closed, neither may
    // appear in the texts.
    QTest::newRow("paying") << QByteArray(R"("status": "New", "client": {"name": "Анна"}, "loyalty": {"orderPointsEarned": 5})")
                            << QStringList{"ОПЛАТА ЗАКАЗА", "Пожалуйста, оплатите заказ"} << false;
    // Points earned without a known client are not announced. The guest only gets the thanks.
    QTest::newRow("paid anonymous") << QByteArray(R"("status": "Closed", "loyalty": {"orderPointsEarned": 5})")
                                    << QStringList{"ЗАКАЗ ОПЛАЧЕН", "Спасибо за заказ!"} << true;
    // The number and the word after it are separate texts, hence the space at the start of the
    // last one.
    QTest::newRow("paid client, 25 points")
        << QByteArray(R"("status": "Closed", "client": {"name": "Анна"}, "loyalty": {"orderPointsEarned": 25})")
        << QStringList{"ЗАКАЗ ОПЛАЧЕН", "Анна, вам начислено", "+25", " баллов"} << true;
  }
  void paymentNotice() {
    QFETCH(QByteArray, order);
    QFETCH(QStringList, texts);
    QFETCH(bool, done);
    const CliRender render = CliRender::run(payingContext(order));
    QVERIFY2(render.exitCode == 0, render.err.constData());
    // Collected in the order the scene lists them and compared as a whole, so an extra, missing or
    // moved text fails the test.
    QStringList shown;
    for (const QJsonObject& item : render.inside("DialogPayment"))
      if (item["kind"].toString() == u"text") shown << item["text"].toString();
    QCOMPARE(shown, texts);
    bool doneIcon = false;
    for (const QJsonObject& item : render.inside("DialogPayment"))
      doneIcon = doneIcon || item["source"].toString() == u"assets/icons/promo_done.svg";
    QCOMPARE(doneIcon, done);
    // The indicator and the done icon exclude each other: while paying the indicator is there,
    // once paid it is gone.
    QCOMPARE(render.widget("WidgetAppProgressIndicator").isEmpty(), done);
  }

  // The terminal's payment QR stands on the notice instead of the progress indicator, large
  // and readable, in every look.
  void paymentQrIsScannable_data() { addEveryLookRow(); }
  void paymentQrIsScannable() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    const CliRender render = CliRender::run(payingContext(billWithQr(kPaymentQr)), {"--preset", preset, "--theme", theme});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QVERIFY(!render.text("DialogPayment", QStringLiteral("Отсканируйте, чтобы оплатить")).isEmpty());
    QVERIFY(render.widget("WidgetAppProgressIndicator").isEmpty());
    const QJsonObject code = render.widget("WidgetBarcode");
    // 0.45 x 768 is 345.6, rounded to 346. One pixel is allowed for rounding in the layout, so the
    // code must be at least 345 wide.
    QVERIFY(code["w"].toInt() >= qRound(0.45 * 768) - 1);
    // The whole picture is given to the reader, as a phone would see the screen. A second readable
    // code would add a line to the output and break the match.
    QCOMPARE(decodedCode(render.image), QString::fromUtf8(kPaymentQr));
  }

  // The notice dims the screen in every theme (the corners of both columns grow darker, or
  // stay black) and carries the amount due: the order's total, the largest figure on the card.
  void paymentNoticeDimsAndShowsTheAmountDue_data() { addEveryLookRow(); }
  void paymentNoticeDimsAndShowsTheAmountDue() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    const QStringList look{"--preset", preset, "--theme", theme};
    // The same order and look on two screens, so a difference at the corners comes from the
    // notice.
    const CliRender order = CliRender::run(billOfTwoLines("OrderScreen"), look);
    const CliRender paying = CliRender::run(billOfTwoLines("OrderPayScreen"), look);
    QVERIFY2(order.exitCode == 0 && paying.exitCode == 0, paying.err.constData());
    for (const QPoint at : {QPoint(8, 8), QPoint(8, 760), QPoint(1016, 8), QPoint(1016, 760)}) {
      const QColor before = order.pixel(at.x(), at.y()), after = paying.pixel(at.x(), at.y());
      // A corner may never get lighter, and must get strictly darker unless it was already close
      // to black. A light corner that stays the same therefore fails, while black staying black
      // passes.
      QVERIFY2(luminance(after) <= luminance(before) && (luminance(after) < luminance(before) || luminance(before) < 1.1),
               qPrintable(describe(after, before)));
    }
    // The notice puts a no-break space before the rouble sign as well, whereas the order's counter
    // checked at the end has an ordinary one there. Both must show the same 1 928.
    const QJsonObject due = paying.text("DialogPayment", QStringLiteral("1\u00A0928\u00A0₽"));
    QVERIFY2(!due.isEmpty(), qPrintable(paying.texts().join(u'|')));
    QVERIFY(!paying.text("DialogPayment", QStringLiteral("К оплате")).isEmpty());
    // Equal sizes are allowed. A text larger than the amount fails, and its wording is printed.
    for (const QJsonObject& item : paying.inside("DialogPayment"))
      if (item["kind"].toString() == u"text") QVERIFY2(item["px"].toInt() <= due["px"].toInt(), qPrintable(item["text"].toString()));
    QVERIFY(!order.text("WidgetAnimatedCounter", QStringLiteral("1\u00A0928 ₽")).isEmpty());
  }

  // The change due once paid, and what the notice does with bad payment fields.
  void paymentFields_data() {
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<QString>("change");  // the change amount shown, "" for no change line
    QTest::addColumn<bool>("progress");
    // An amount with a fraction is shown with two decimals, so 1500.5 becomes 1 500.50.
    QTest::newRow("paid with change") << closedWithChange("1500.5") << "1 500.50 ₽" << false;
    QTest::newRow("zero change") << closedWithChange("0") << "" << false;
    QTest::newRow("negative change") << closedWithChange("-5") << "" << false;
    // Far beyond the range of a 64-bit integer, about 9.2e18, so an amount converted to one on the
    // way could not show these 31 digits.
    QTest::newRow("change of 1e30") << closedWithChange("1e30") << "1 000 000 000 000 000 000 000 000 000 000 ₽" << false;
    // A QR code holds at most 2953 bytes, and even pure digits stop at 7089, so 8000 letters can't
    // be encoded. The notice must then keep the indicator and draw no code.
    QTest::newRow("QR data too long keeps the indicator") << billWithQr(QByteArray(8000, 'q')) << "" << true;
  }
  void paymentFields() {
    QFETCH(QByteArray, order);
    QFETCH(QString, change);
    QFETCH(bool, progress);
    const CliRender render = CliRender::run(payingContext(order));
    QVERIFY2(render.exitCode == 0, render.err.constData());
    // The label has its own text item with a space at the end, and it must be present exactly when
    // an amount is expected.
    QCOMPARE(render.text("DialogPayment", QStringLiteral("Сдача ")).isEmpty(), change.isEmpty());
    if (!change.isEmpty()) {
      // The rows are written with ordinary spaces for reading. All are made no-break here, then
      // the one before the rouble sign is turned back, which is how the change is drawn.
      const QJsonObject amount = render.text("DialogPayment", QString(change).replace(u' ', QChar(0x00A0)).replace(QStringLiteral("\u00A0₽"), QStringLiteral(" ₽")));
      QVERIFY2(!amount.isEmpty(), qPrintable(change));
      // Checks that even the 31-digit amount stays within the width of the screen.
      QVERIFY(amount["x"].toInt() >= 0 && amount["x"].toInt() + amount["w"].toInt() <= 1024);
    }
    QCOMPARE(!render.widget("WidgetAppProgressIndicator").isEmpty(), progress);
    for (const QJsonValue& item : render.items) QVERIFY(item["kind"].toString() != u"code");
  }
};

// No GUI application is created here: the scene is drawn by guest-display-cli, and QImage and
// QColor work without one. The .moc include below is needed because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_GUILESS_MAIN(TestGuestRender)
#include "test_guest_render.moc"
