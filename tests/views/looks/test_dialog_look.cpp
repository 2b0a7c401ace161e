/*
 * Checks the colours, fonts and alert layout flags that DialogLook gives for three presets in two
 * themes. The first test compares them with a table of literal colours, style names and flags, one
 * row for each pairing. The second takes its rows from the shared addEveryLookRow() and sets no
 * exact colour, only a minimum contrast between text and box. Both build a LookSession first and
 * then a look from its design.
 */
#include "tests/views/looks/LookSession.h"
#include "views/looks/DialogLook.h"

#include <QtTest>

// The dialogs keep the colours, fonts and alert layout each preset and theme showed.
class TestDialogLook : public QObject {
  Q_OBJECT
 private slots:
  void presetValues_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    // box, text, error, PIN error, PIN pending
    QTest::addColumn<QStringList>("colours");
    // Only this font varies by preset; the title, message and debug fonts are fixed in
    // presetValues().
    QTest::addColumn<QString>("errorLineStyle");
    QTest::addColumn<bool>("labelBelowTitle");
    QTest::addColumn<bool>("secondaryOutlined");
    // Basic alone sets both layout flags, and it alone shows a PIN error in the ordinary error
    // colour. Classic and modern have a separate colour for it.
    QTest::newRow("basic light") << "basic" << "light" << QStringList{"#f8f8f8", "#101010", "#ff1e1e", "#ff1e1e", "#d8d8d8"}
                                 << "styleSmall12" << true << true;
    QTest::newRow("basic dark") << "basic" << "dark" << QStringList{"#202020", "#f8f8f8", "#ff1e1e", "#ff1e1e", "#8a8a8a"}
                                << "styleSmall12" << true << true;
    QTest::newRow("classic light") << "classic" << "light" << QStringList{"#080808", "#f8f8f8", "#d15555", "#806825", "#303030"}
                                   << "styleSmall12" << false << false;
    QTest::newRow("classic dark") << "classic" << "dark" << QStringList{"#f8f8f8", "#080808", "#d15555", "#d1b155", "#d8d8d8"}
                                  << "styleSmall12" << false << false;
    QTest::newRow("modern light") << "modern" << "light" << QStringList{"#f0f0f0", "#202020", "#7f0000", "#ffdc60", "#d0d0d0"}
                                  << "styleSmall14" << false << false;
    QTest::newRow("modern dark") << "modern" << "dark" << QStringList{"#202020", "#f0f0f0", "#ff4343", "#a8431f", "#d0d0d0"}
                                 << "styleSmall14" << false << false;
  }
  void presetValues() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QStringList, colours);
    QFETCH(QString, errorLineStyle);
    QFETCH(bool, labelBelowTitle);
    QFETCH(bool, secondaryOutlined);
    LookSession session(preset, theme);
    const Design& design = session.design;
    DialogLook look(design);
    QStringList shown;
    // The getters must keep the order of the row's colours: box, text, error, PIN error, PIN
    // pending. The alpha is printed only for translucent colours, so an opaque expectation also
    // checks the opacity.
    for (const QColor& colour : {look.box(), look.text(), look.error(), look.pinError(), look.pinPending()})
      shown << colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
    QCOMPARE(shown, colours);
    QCOMPARE(look.errorLineFont(), design.style(errorLineStyle));
    QCOMPARE(look.titleFont(), design.style(QStringLiteral("styleMedium20")));
    QCOMPARE(look.messageFont(), design.style(QStringLiteral("styleSmall14")));
    QCOMPARE(look.debugFont(), design.style(QStringLiteral("styleSmall12")));
    QCOMPARE(look.errorLabelBelowTitle(), labelBelowTitle);
    QCOMPARE(look.secondaryOutlined(), secondaryOutlined);
  }

  // Text on its own box stays readable in every preset and theme.
  void textStandsOutFromTheBox_data() { addEveryLookRow(); }
  void textStandsOutFromTheBox() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme);
    DialogLook look(session.design);
    // A table of exact colours can be updated to an unreadable pair; this limit still fails then.
    // The message gives both colours, text first.
    QVERIFY2(Design::contrastRatio(look.text(), look.box()) >= 3.0, qPrintable(look.text().name() + u' ' + look.box().name()));
  }
};

QTEST_MAIN(TestDialogLook)
#include "test_dialog_look.moc"
