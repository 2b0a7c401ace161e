// Which of the design's colours and styles the payment notice shows under each preset and theme.
#include "tests/views/looks/LookSession.h"

#include "views/looks/PaymentLook.h"

#include <QtTest>

class TestPaymentLook : public QObject {
  Q_OBJECT

 private slots:
  void colours_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("doneIcon");
    QTest::newRow("basic light") << "basic" << "light" << "colorPlainFFFFFF" << "color101010" << "colorGeneralFF1E1E"
                                 << "colorSuccess42AF00";
    QTest::newRow("basic dark") << "basic" << "dark" << "colorPlainFFFFFF" << "color101010" << "colorGeneralFF1E1E"
                                << "colorSuccess42AF00";
    // Both classic rows expect the same four names, as both basic rows do; among these colours
    // only the modern card and text depend on the theme.
    QTest::newRow("classic light") << "classic" << "light" << "colorBasic080808" << "colorBasicD8D8D8"
                                   << "colorGeneralD1B155" << "colorSuccess51CF5E";
    QTest::newRow("classic dark") << "classic" << "dark" << "colorBasic080808" << "colorBasicD8D8D8"
                                  << "colorGeneralD1B155" << "colorSuccess51CF5E";
    // The modern card takes the theme's opposite: dark in the light theme, light in the dark one.
    QTest::newRow("modern light") << "modern" << "light" << "colorBasic202020" << "colorBasicF0F0F0"
                                  << "colorGeneralFF6060" << "colorSuccess027F00";
    // Card and text swap the colours of the light row: colorBasic202020 under colorBasicF0F0F0
    // becomes colorBasicF0F0F0 under colorBasic202020. Accent and icon stay.
    QTest::newRow("modern dark") << "modern" << "dark" << "colorBasicF0F0F0" << "colorBasic202020"
                                 << "colorGeneralFF6060" << "colorSuccess027F00";
  }
  void colours() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QString, card);
    QFETCH(QString, text);
    QFETCH(QString, accent);
    QFETCH(QString, doneIcon);
    LookSession session(preset, theme);
    PaymentLook look(session.design);
    session.expect("card", look.card(), card);
    session.expect("text", look.text(), text);
    session.expect("accent", look.accent(), accent);
    session.expect("doneIcon", look.doneIcon(), doneIcon);
  }

  // The veil lets the columns show through and dims them in every theme: 40 % (80 % in
  // classic) of the palette's darkest colour, never a light one that the dark themes name
  // "black".
  void scrim_data() { addEveryLookRow(); }
  void scrim() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme);
    const QColor scrim = PaymentLook(session.design).scrim();
    QCOMPARE(scrim.alpha(), preset == u"classic" ? 204 : 102);
    QVERIFY2(Design::contrastRatio(scrim, Qt::black) < 1.3, qPrintable(scrim.name()));
  }

  // The modern title is extra bold; the basic message lighter and narrower; the rest are the
  // styles as they are.
  void styles_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("titleWeight");  // 0: the style's own
    QTest::addColumn<int>("messageWeight");
    QTest::addColumn<int>("messageStretch");
    // A 0 in a number column means that the style's own value is kept. Here the title is
    // styleName40 untouched, while the message gets weight 500 and a stretch of 80, which is 80 %
    // of the normal width.
    QTest::newRow("basic") << "basic" << "styleName40" << 0 << 500 << 80;
    QTest::newRow("classic") << "classic" << "styleName50" << 0 << 0 << 0;
    QTest::newRow("modern") << "modern" << "styleName42" << 800 << 0 << 0;
  }
  void styles() {
    QFETCH(QString, preset);
    QFETCH(QString, title);
    QFETCH(int, titleWeight);
    QFETCH(int, messageWeight);
    QFETCH(int, messageStretch);
    LookSession session(preset, QStringLiteral("light"));
    PaymentLook look(session.design);
    // The wanted font starts as a copy of the design's style and takes on just the row's changes.
    // QFont compares as a whole, so a look that altered something else, such as the size, would
    // fail too.
    QFont wantedTitle = session.style(title);
    if (titleWeight > 0) wantedTitle.setWeight(QFont::Weight(titleWeight));
    QCOMPARE(look.titleStyle(), wantedTitle);
    // The message starts from styleMedium20 in every preset; unlike the title, its base style is
    // therefore not a column.
    QFont wantedMessage = session.style(QStringLiteral("styleMedium20"));
    if (messageWeight > 0) wantedMessage.setWeight(QFont::Weight(messageWeight));
    if (messageStretch > 0) wantedMessage.setStretch(messageStretch);
    QCOMPARE(look.messageStyle(), wantedMessage);
  }
};

QTEST_MAIN(TestPaymentLook)
#include "test_payment_look.moc"
