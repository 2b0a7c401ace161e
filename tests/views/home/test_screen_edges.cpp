// The home screen at its edges, through guest-display-cli render: text from the terminal is
// drawn as text, runaway amounts stay on the glass, and every change of context reaches it.
#include "tests/common/CliRender.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// The meta-object compiler reads raw strings as plain ones and loses count of the braces
// in these fixtures; it needs none of them.
#ifndef Q_MOC_RUN
namespace {

QByteArray line(const QByteArray& name, const QByteArray& cost, const QByteArray& modifiers = "[]") {
  return R"({"primary": {"name": ")" + name + R"(", "quantity": 1, "price": )" + cost + R"(, "cost": )" + cost +
         R"(, "modifiers": )" + modifiers + "}}";
}

// An open order of these lines, with more order fields (written after a comma:
// `, "client": {...}`) and this loyalty block.
QByteArray orderContext(const QList<QByteArray>& lines, const QByteArray& orderExtra = {}, const QByteArray& loyalty = "{}") {
  Json items = Json::array();
  for (const QByteArray& each : lines) items.push_back(Json::parse(each.toStdString()));
  TestContext context = TestContext::load("empty_order").set("/roundingRule", "None").withLines(items);
  if (!orderExtra.isEmpty()) context.merge("/order", Json::parse("{" + orderExtra.mid(1).toStdString() + "}"));
  return context.set("/order/loyalty", Json::parse(loyalty.toStdString())).bytes();
}

QByteArray idleContext(const QList<QByteArray>& pictures) {
  Json list = Json::array();
  for (const QByteArray& each : pictures) list.push_back(each.toStdString());
  return TestContext::load("idle").set("/greetingPromoImages", list).bytes();
}

QByteArray dishes(const QList<QByteArray>& names) {
  QByteArray list;
  for (const QByteArray& name : names) list += QByteArray(list.isEmpty() ? "" : ",") + R"({"name": ")" + name + R"(", "price": 150})";
  return R"({"recommendations": [)" + list + "]}";
}

QByteArray promotions(int count) {
  QByteArray list;
  for (int i = 1; i <= count; ++i) list += QByteArray(list.isEmpty() ? "" : ",") + R"({"name": "Акция )" + QByteArray::number(i) + R"("})";
  return R"({"promotions": [)" + list + "]}";
}

QString spaced(QString text) {
  return text.replace(QChar(0x00A0), u' ');
}

bool anyTextContains(const CliRender& render, const QString& part) {
  for (const QString& text : render.texts())
    if (text.contains(part, Qt::CaseInsensitive)) return true;
  return false;
}

QByteArray withUrl(QByteArray json, const QByteArray& url) {
  return json.replace("%URL%", url);
}

const QByteArray kMarkupDish = R"({"recommendations": [{"name": "<b>Dish</b><img src=\"%URL%\">", "price": 90}]})";
const QByteArray kMarkupPromotion =
    R"({"promotions": [{"name": "<h1>Promo</h1><img src=\"%URL%\">", "tags": ["<font color=red>tag</font>"]}]})";
const QByteArray kMarkupLine = R"(<a href=\"x\">Link</a><img src=\"%URL%\">)";
const QByteArray kEarning = R"({"bonusEarnEnabled": true})";
const QByteArray kMarinaClient = R"(, "client": {"name": "Марина"})";
const QByteArray kMarkupClient = R"(, "client": {"name": "<i>Guest</i>"})";
const QByteArray kHiddenPromotion = R"({"promotions": [{"name": "Акция!hide!служебно/nстрока!hide!/nвторая/nтретья"}]})";

QByteArray longQrLoyalty() {
  return R"({"anonymousGreetingText": "Привет", "anonymousQrData": ")" + QByteArray(8000, 'x') + "\"}";
}

// Runaway amounts as a terminal writes them: the numbers' own text is what is checked, so
// the whole context is written here.
QByteArray hugeOrder() {
  const QByteArray huge = "1000000000000000000000000000000";
  const QByteArray modifiers = R"([{"name": "Соус", "quantity": 1, "price": )" + huge + R"(, "cost": )" + huge + "}]";
  return R"({"orderOpened": true, "roundingRule": "None", "order": {"id": "1", "status": "New", "number": "7", "orderItems": [)" +
         line("Суп", huge, modifiers) + "," + line("Хлеб", "30") + R"(], "discountAmount": )" + huge +
         R"(, "loyalty": {"orderPointsSpent": 1e30}}})";
}

}  // namespace
#endif

class TestScreenEdges : public QObject {
  Q_OBJECT
  QTemporaryDir pictures_;

  QByteArray picture(const QString& name, const QColor& colour) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = pictures_.filePath(name);
    if (!QFileInfo::exists(path)) image.save(path);
    return QUrl::fromLocalFile(path).toString().toUtf8();
  }

 private slots:
  // Markup in every outside text: drawn as its own characters, and nothing is fetched for it.
  void markupIsDrawnAsText_data() {
    QTest::addColumn<QByteArray>("loyalty");
    QTest::addColumn<QString>("promoText");
    QTest::newRow("dish page") << kMarkupDish << QStringLiteral("<b>Dish</b>");
    QTest::newRow("promotion page") << kMarkupPromotion << QStringLiteral("<h1>Promo</h1>");
  }
  void markupIsDrawnAsText() {
    QFETCH(QByteArray, loyalty);
    QFETCH(QString, promoText);
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(listener.serverPort()) + "/x.png";
    const QByteArray context = orderContext({line(withUrl(kMarkupLine, url), "100"), line("<table><tr><td>T</td></tr></table>", "50")},
                                            kMarkupClient, withUrl(loyalty, url));
    const CliRender render = CliRender::run(context, {"--preset", "basic"});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    for (const QString& literal : {QStringLiteral("<a href=\"x\">Link</a><img src="), QStringLiteral("<table><tr><td>T</td></tr></table>"),
                                   QStringLiteral("<i>Guest</i>"), promoText})
      QVERIFY2(anyTextContains(render, literal), qPrintable(literal + " not drawn as text in: " + render.texts().join(" | ")));
    listener.waitForNewConnection(200);
    QVERIFY2(!listener.hasPendingConnections(), "the display fetched a picture named in a text");
  }

  // Direction controls in a name do not reorder it into a price-like text.
  void directionControlsAreDropped() {
    const CliRender render = CliRender::run(orderContext({line("\u202EOLR 123 \u20BD", "100"), line("Чай\u2067abc\u2069", "10")}));
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QVERIFY(anyTextContains(render, QStringLiteral("OLR 123 ₽")));
    QVERIFY(anyTextContains(render, QStringLiteral("Чайabc")));
    for (const QString& text : render.texts())
      for (const QChar c : text) QVERIFY2(!(c.unicode() >= 0x202A && c.unicode() <= 0x202E) && !(c.unicode() >= 0x2066 && c.unicode() <= 0x2069), qPrintable(text));
  }

  // Emoji in names come from the colour emoji font, not as empty boxes.
  void emojiAreDrawnInColour() {
    const CliRender render = CliRender::run(orderContext({line("Суп 🍲🍲🍲", "100")}), {"--preset", "basic"});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QJsonObject name;
    for (const QJsonValue& item : render.items)
      if (item["text"].toString().contains(QStringLiteral("🍲"))) name = item.toObject();
    QVERIFY(!name.isEmpty());
    int coloured = 0;
    for (int y = name["y"].toInt(); y < name["y"].toInt() + name["h"].toInt(); ++y)
      for (int x = name["x"].toInt(); x < name["x"].toInt() + name["w"].toInt(); ++x)
        if (render.pixel(x, y).hsvSaturation() > 100 && render.pixel(x, y).value() > 60) ++coloured;
    QVERIFY2(coloured > 20, qPrintable(QString::number(coloured)));
  }

  // Amounts of 1e30 keep every price, the currency signs and the totals inside the window,
  // exact in the scene, in every size the display meets.
  void hugeAmountsStayInsideTheWindow_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("size");
    for (const char* preset : {"basic", "classic", "modern"})
      for (const char* size : {"1024x768", "1920x1080", "1000x1000"}) QTest::newRow(QByteArray(preset) + " " + size) << preset << size;
  }
  void hugeAmountsStayInsideTheWindow() {
    QFETCH(QString, preset);
    QFETCH(QString, size);
    const CliRender render = CliRender::run(hugeOrder(), {"--preset", preset, "--size", size});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const int width = size.section(u'x', 0, 0).toInt();
    int currencySigns = 0;
    for (const QJsonValue& item : render.items) {
      if (item["kind"].toString() != u"text") continue;
      const QString text = item["text"].toString();
      QVERIFY2(item["x"].toInt() >= 0 && item["x"].toInt() + item["w"].toInt() <= width,
               qPrintable(QStringLiteral("%1 at x %2 w %3").arg(text).arg(item["x"].toInt()).arg(item["w"].toInt())));
      if (text.contains(u'₽')) ++currencySigns;
    }
    // Two line prices and the sum, discount and total each end with their sign.
    QVERIFY2(currencySigns >= 5, qPrintable(render.texts().join(" | ")));
    QVERIFY(anyTextContains(render, spaced(QStringLiteral("1 000 000 000 000 000 000 000 000 000 000"))) ||
            render.texts().join(u'|').contains(QStringLiteral("1\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000")));
    // Every text of the totals block is in the scene, the labels of its inline rows too.
    for (const char* label : {"СУММА ЗАКАЗА", "ИТОГО"}) QVERIFY2(anyTextContains(render, QString::fromUtf8(label)), label);
  }

  // A sequence of contexts: what the guest sees after the last one is the last one.
  void changesReachTheGlass_data() {
    QTest::addColumn<QList<QByteArray>>("contexts");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    const QByteArray picture1 = picture(QStringLiteral("first.png"), Qt::darkRed);
    const QByteArray picture2 = picture(QStringLiteral("second.png"), Qt::darkBlue);
    QTest::newRow("dishes change, their count does not")
        << QList<QByteArray>{orderContext({line("Суп", "100")}, {}, dishes({"Борщ", "Квас"})),
                             orderContext({line("Суп", "100")}, {}, dishes({"Уха", "Морс"}))}
        << QStringList{} << QStringList{"Уха", "Морс"} << QStringList{"Борщ", "Квас"};
    QTest::newRow("an order after the slideshow shows its total at once")
        << QList<QByteArray>{orderContext({line("Суп", "500")}), idleContext({picture1}), orderContext({line("Стейк", "9999")})}
        << QStringList{} << QStringList{"9 999 ₽"} << QStringList{};
    QTest::newRow("the page count changes under the pager")
        << QList<QByteArray>{orderContext({line("Суп", "100")}, {}, promotions(7)), orderContext({line("Суп", "100")}, {}, promotions(6))}
        << QStringList{} << QStringList{"5 / 6", "Акция 5"} << QStringList{"1 / 6", "7 / 6"};
    QTest::newRow("the slideshow starts again at its first picture")
        << QList<QByteArray>{idleContext({picture1, picture2}), idleContext({picture1, picture2}), orderContext({line("Суп", "100")}),
                             idleContext({picture1, picture2})}
        << QStringList{"--step-ms", "3500"} << QStringList{"first.png"} << QStringList{"second.png"};
  }
  void changesReachTheGlass() {
    QFETCH(QList<QByteArray>, contexts);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    const CliRender render = CliRender::runSequence(contexts, arguments);
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QStringList seen;
    for (const QJsonValue& item : render.items) seen << spaced(item["text"].toString() + item["source"].toString());
    const QString all = seen.join(u'|');
    for (const QString& text : shown) QVERIFY2(all.contains(text, Qt::CaseInsensitive), qPrintable(text + " missing in " + all));
    for (const QString& text : absent) QVERIFY2(!all.contains(text, Qt::CaseInsensitive), qPrintable(text + " still in " + all));
  }

  // The modern preset cuts promotion names to two lines: hidden parts are gone before the cut.
  void hiddenPartsGoBeforeTheCut() {
    const CliRender render = CliRender::run(orderContext({line("Суп", "100")}, {}, kHiddenPromotion), {"--preset", "modern"});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QVERIFY(anyTextContains(render, QStringLiteral("Акция")));
    QVERIFY2(!anyTextContains(render, QStringLiteral("hide")) && !anyTextContains(render, QStringLiteral("служебно")),
             qPrintable(render.texts().join(" | ")));
  }

  // On a small square screen a name wider than its place is drawn smaller before it is cut.
  void guestNameFitsBeforeItIsCut() {
    const CliRender render = CliRender::run(orderContext({line("Суп", "100")}, kMarinaClient, kEarning),
                                            {"--preset", "modern", "--size", "1000x1000"});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QJsonObject name = render.text(QStringLiteral("WidgetClient"), QStringLiteral("МАРИНА"));
    QVERIFY2(!name.isEmpty(), qPrintable(render.texts().join(" | ")));
    QVERIFY(!name["truncated"].toBool());
  }

  // A QR code's data too long for any code: no empty square, the texts keep the panel.
  void qrDataTooLongDrawsNoCode() {
    const CliRender render = CliRender::run(orderContext({line("Суп", "100")}, {}, longQrLoyalty()));
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QVERIFY(anyTextContains(render, QStringLiteral("Привет")));
    for (const QJsonValue& item : render.items) QVERIFY(item["kind"].toString() != u"code");
  }
};

QTEST_GUILESS_MAIN(TestScreenEdges)
#include "test_screen_edges.moc"
