// Which of the design's colours and styles the guest panels show under each preset and theme.
#include "tests/views/looks/LookSession.h"

#include "views/looks/GuestLook.h"

#include <QSignalSpy>
#include <QtTest>

// The expected values are names of design colours and styles, resolved through the session that
// the look was made from. The tests therefore check which entry a preset chooses and stay valid if
// the value behind a name is changed.
class TestGuestLook : public QObject {
  Q_OBJECT

 private slots:
  // Colours by the design's names; a text named in nearly the panel's own colour is drawn in
  // the one that stands out (the modern texts on the black panel).
  void colours_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("divider");
    QTest::addColumn<QString>("avatarBox");
    QTest::addColumn<QString>("avatarIcon");
    // Basic expects the same names in both themes, so its guest panel stays light in the dark
    // theme too.
    QTest::newRow("basic light") << "basic" << "light" << "colorPlainFFFFFF" << "color101010" << "colorPlain000000"
                                 << "colorGeneralFF1E1E" << "colorBasicD8D8D8" << "colorBasicF8F8F8" << "colorBasicF8F8F8";
    QTest::newRow("basic dark") << "basic" << "dark" << "colorPlainFFFFFF" << "color101010" << "colorPlain000000"
                                << "colorGeneralFF1E1E" << "colorBasicD8D8D8" << "colorBasicF8F8F8" << "colorBasicF8F8F8";
    QTest::newRow("classic light") << "classic" << "light" << "colorPlain000000" << "colorBasicF8F8F8" << "colorBasicF8F8F8"
                                   << "colorGeneralD1B155" << "colorBasicD8D8D8" << "colorBasicF8F8F8" << "colorBasicF8F8F8";
    QTest::newRow("classic dark") << "classic" << "dark" << "colorPlain000000" << "colorBasicF8F8F8" << "colorBasicF8F8F8"
                                  << "colorGeneralD1B155" << "colorBasicD8D8D8" << "colorBasicF8F8F8" << "colorBasicF8F8F8";
    QTest::newRow("modern light") << "modern" << "light" << "colorPlain000000" << "colorBasicF0F0F0" << "colorBasicF0F0F0"
                                  << "colorGeneralFF6060" << "colorBasicD0D0D0" << "colorBasicF0F0F0" << "colorBasicF0F0F0";
    // Differs from the modern light row in the last column only: the avatar icon turns to
    // colorPlain000000.
    QTest::newRow("modern dark") << "modern" << "dark" << "colorPlain000000" << "colorBasicF0F0F0" << "colorBasicF0F0F0"
                                 << "colorGeneralFF6060" << "colorBasicD0D0D0" << "colorBasicF0F0F0" << "colorPlain000000";
  }
  void colours() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme);
    QFETCH(QString, panel);
    QFETCH(QString, text);
    QFETCH(QString, plainText);
    QFETCH(QString, accent);
    QFETCH(QString, divider);
    QFETCH(QString, avatarBox);
    QFETCH(QString, avatarIcon);
    GuestLook look(session.design);
    // Each call gives a label, the colour the look returns and the design name expected for it.
    // The label should match the getter, or a failure would point to the wrong colour.
    session.expect("panel", look.panel(), panel);
    session.expect("text", look.text(), text);
    session.expect("plainText", look.plainText(), plainText);
    session.expect("accent", look.accent(), accent);
    session.expect("divider", look.divider(), divider);
    session.expect("avatarBox", look.avatarBox(), avatarBox);
    session.expect("avatarIcon", look.avatarIcon(), avatarIcon);
  }

  // There is no theme column: the name's style is checked by preset alone, and nameStyle() always
  // uses the light theme.
  void nameStyle_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("style");
    QTest::newRow("basic") << "basic" << "styleName40";
    QTest::newRow("classic") << "classic" << "styleName50";
    QTest::newRow("modern") << "modern" << "styleName42";
  }
  void nameStyle() {
    QFETCH(QString, preset);
    QFETCH(QString, style);
    LookSession session(preset, QStringLiteral("light"));
    const GuestLook look(session.design);
    // Whole fonts are compared, so the family and weight have to match as well as the size.
    QCOMPARE(look.nameStyle(), session.style(style));
    // The other texts keep their sizes in every preset.
    QCOMPARE(look.captionFont(), session.style(QStringLiteral("styleSmall12")));
    QCOMPARE(look.plainTextFont(), session.style(QStringLiteral("styleMedium20")));
    // Here only a number is compared, the pixel size of styleSmall14. QFont::pixelSize() returns
    // -1 for a font sized in points, so the style has to be set in pixels for this to mean
    // anything.
    QCOMPARE(look.plainTextMinimumSize(), session.style(QStringLiteral("styleSmall14")).pixelSize());
  }

  void followsTheDesign() {
    LookSession session(QStringLiteral("basic"), QStringLiteral("light"));
    GuestLook look(session.design);
    // Connected before the switch, so that the signals from both the switch and the refresh are
    // counted.
    QSignalSpy changed(&look, &GuestLook::changed);
    di<ServiceZelborDesign>().setDesignConfigType(QStringLiteral("classic"));
    session.design.refresh();
    // The switch and the refresh may each cause a signal, so the test asks for at least one and
    // not for an exact number.
    QVERIFY(changed.count() >= 1);
    // The basic panel was colorPlainFFFFFF, so this passes only if the existing look took up the
    // classic colour.
    QCOMPARE(look.panel(), session.color(QStringLiteral("colorPlain000000")));
  }
};

QTEST_MAIN(TestGuestLook)
#include "test_guest_look.moc"
