#include "tests/common/TestSupport.h"
#include "support/app/Registry.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/AppPaths.h"

#include <QtTest>

class TestStorage : public QObject {
  Q_OBJECT
 private slots:
  void absentKeysReadAsEmptyNullOrFalse() {
    TestHome home;
    auto& storage = di<ToolsStorage>();
    QCOMPARE(storage.getString(QStringLiteral("k")), QString());
    QVERIFY(!storage.getStringNullable(QStringLiteral("k")).has_value());
    QVERIFY(!storage.getBool(QStringLiteral("k")));
    QVERIFY(home.log->lines[0].endsWith(QStringLiteral("[I] ToolsStorage getString[k][null]")));
  }

  void valuesSurviveANewStoreOnTheSameFile() {
    TestHome home;
    auto& storage = di<ToolsStorage>();
    storage.putString(QStringLiteral("ServiceTerminals.keyTerminalId"), QStringLiteral("abc"));
    storage.putBool(QStringLiteral("ServiceDebug.keyCachedLogsInFile"), true);
    QCOMPARE(storage.getString(QStringLiteral("ServiceTerminals.keyTerminalId")), QStringLiteral("abc"));

    ToolsStorage reopened;
    reopened.init();
    QCOMPARE(reopened.getString(QStringLiteral("ServiceTerminals.keyTerminalId")), QStringLiteral("abc"));
    QVERIFY(reopened.getBool(QStringLiteral("ServiceDebug.keyCachedLogsInFile")));

    QFile ini(AppPaths::settingsFile());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().startsWith("[General]"));
  }

  void logLinesFollowTheOperationAndHideCredentials() {
    TestHome home;
    auto& storage = di<ToolsStorage>();
    storage.putString(QStringLiteral("ServiceAuth.keyStorageAuthData"), QStringLiteral("sealed-secret"));
    storage.getString(QStringLiteral("ServiceAuth.keyStorageAuthData"));
    storage.putString(QStringLiteral("ServiceZelborAdapter.keyDebugSecret"), QStringLiteral("key-secret"));
    storage.putBool(QStringLiteral("flag"), false);
    storage.getBool(QStringLiteral("flag"), false);
    storage.remove(QStringLiteral("never-written"));
    const QStringList expected{
        "ToolsStorage putString[ServiceAuth.keyStorageAuthData]",
        "ToolsStorage getString[ServiceAuth.keyStorageAuthData]",
        "ToolsStorage putString[ServiceZelborAdapter.keyDebugSecret]",
        "ToolsStorage putString[flag][false]",
        "ToolsStorage remove[never-written]",
    };
    QCOMPARE(home.log->lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) QVERIFY2(home.log->lines[i].endsWith(expected[i]), qPrintable(home.log->lines[i]));
    QVERIFY(!home.log->joined().contains(QStringLiteral("secret")));
  }

  void useBeforeInitIsAProgrammingError() {
    ToolsStorage closed;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, closed.getString(QStringLiteral("k")));
  }
};

QTEST_GUILESS_MAIN(TestStorage)
#include "test_storage.moc"
