/*
 * Exercises ToolsStorage on real files: what absent keys read as, what a second store on the same
 * file sees, which calls rewrite the file, what is logged and, on Unix, which permission bits
 * result. Tests that need a settings file open a TestHome first, and its log holds the lines they
 * check, so those checks depend on the exact order of storage calls. A store made by hand must be
 * given init() before use, with or without a path.
 */
#include "tests/common/TestSupport.h"
#include "support/app/Registry.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/AppPaths.h"

#include "support/libs/protection/SodiumDataProtection.h"

#include <QtTest>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace {
// Gives the permission bits, or -1 when stat fails, so a missing file can't compare equal to an
// expected mode. The mask drops the file type but keeps setuid, setgid and sticky: st_mode 0100600
// comes out as 0600.
int unixMode(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
}  // namespace
#endif

class TestStorage : public QObject {
  Q_OBJECT
 private slots:
  void absentKeysReadAsEmptyNullOrFalse() {
    TestHome home;
    auto& storage = di<ToolsStorage>();
    QCOMPARE(storage.getString(QStringLiteral("k")), QString());
    // getString turns absence into an empty string; this getter is the one that lets a caller see
    // that the key is absent.
    QVERIFY(!storage.getStringNullable(QStringLiteral("k")).has_value());
    QVERIFY(!storage.getBool(QStringLiteral("k")));
    // Index 0 must be the first read above, so nothing may log before it. endsWith ignores
    // whatever prefix the log puts in front.
    QVERIFY(home.log->lines[0].endsWith(QStringLiteral("[I] ToolsStorage getString[k][null]")));
  }

  void valuesSurviveANewStoreOnTheSameFile() {
    TestHome home;
    auto& storage = di<ToolsStorage>();
    storage.putString(QStringLiteral("ServiceTerminals.keyTerminalId"), QStringLiteral("abc"));
    storage.putBool(QStringLiteral("ServiceDebug.keyCachedLogsInFile"), true);
    QCOMPARE(storage.getString(QStringLiteral("ServiceTerminals.keyTerminalId")), QStringLiteral("abc"));

    // The first store is still alive, so its values have to be visible to another one without
    // waiting for its destructor.
    ToolsStorage reopened;
    reopened.init();
    QCOMPARE(reopened.getString(QStringLiteral("ServiceTerminals.keyTerminalId")), QStringLiteral("abc"));
    QVERIFY(reopened.getBool(QStringLiteral("ServiceDebug.keyCachedLogsInFile")));

    // Raw bytes, read while both stores are open: the puts must have reached the disk by now.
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
    // Six calls, five lines: getBool leaves none here. putBool logs as putString, an ordinary
    // value such as false is shown, the two credential keys appear without their values, and
    // removing an absent key is logged too.
    const QStringList expected{
        "ToolsStorage putString[ServiceAuth.keyStorageAuthData]",
        "ToolsStorage getString[ServiceAuth.keyStorageAuthData]",
        "ToolsStorage putString[ServiceZelborAdapter.keyDebugSecret]",
        "ToolsStorage putString[flag][false]",
        "ToolsStorage remove[never-written]",
    };
    // A mismatch returns from the test here, which keeps the loop below from indexing past the end
    // of the log.
    QCOMPARE(home.log->lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) QVERIFY2(home.log->lines[i].endsWith(expected[i]), qPrintable(home.log->lines[i]));
    // The match is case-sensitive: both stored values contain "secret", while the logged key name
    // has "Secret", so this finds leaked values and not the key.
    QVERIFY(!home.log->joined().contains(QStringLiteral("secret")));
  }

  // Values put again unchanged (some at every start, some with every context) leave the
  // file alone; a real change is still written at once.
  void onlyChangesRewriteTheFile() {
    TestHome home;
    auto& storage = di<ToolsStorage>();
    storage.putString(QStringLiteral("s"), QStringLiteral("abc"));
    storage.putBool(QStringLiteral("b"), true);
    const QString path = AppPaths::settingsFile();
    // Setting the file back a day before each case makes a rewrite show as a jump of about 24
    // hours, so the test needs neither sleeps nor a fine file clock.
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
    struct Case {
      const char* name;
      std::function<void()> put;
      bool writes;
    };
    // The cases share one store and run in this order. "other string" leaves s as abd, and the
    // last case needs s to be still present; the checks after the loop rely on the state all of
    // them leave.
    const std::vector<Case> cases{
        {"same string", [&] { storage.putString(QStringLiteral("s"), QStringLiteral("abc")); }, false},
        {"same bool", [&] { storage.putBool(QStringLiteral("b"), true); }, false},
        {"removing an absent key", [&] { storage.remove(QStringLiteral("absent")); }, false},
        {"other string", [&] { storage.putString(QStringLiteral("s"), QStringLiteral("abd")); }, true},
        {"other bool", [&] { storage.putBool(QStringLiteral("b"), false); }, true},
        {"new key", [&] { storage.putString(QStringLiteral("t"), QStringLiteral("x")); }, true},
        {"removing a present key", [&] { storage.remove(QStringLiteral("s")); }, true},
    };
    for (const Case& c : cases) {
      {
        // setFileTime works on an open file. The inner block closes it again before the put runs.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
      }
      c.put();
      // An untouched file stays at longAgo and a rewritten one is near now, so 60 seconds leaves
      // room for file systems that store times coarsely.
      const bool written = QFileInfo(path).lastModified() > longAgo.addSecs(60);
      QVERIFY2(written == c.writes, c.name);
    }
    ToolsStorage reopened;
    reopened.init();
    // An absent key would read as false too; what this rules out is the earlier true coming back.
    QVERIFY(!reopened.getBool(QStringLiteral("b")));
    QVERIFY(!reopened.getStringNullable(QStringLiteral("s")).has_value());
    QCOMPARE(reopened.getString(QStringLiteral("t")), QStringLiteral("x"));
  }

  void useBeforeInitIsAProgrammingError() {
    // Without init() a read must throw, not give the empty string that an absent key gives.
    ToolsStorage closed;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, closed.getString(QStringLiteral("k")));
  }

  // A store that cannot be written means a new terminal id on every start: said once,
  // with the path and the reason, and the display goes on.
  void unsavableStoreIsReportedOnce() {
    TestHome home;
    const QString blocked = QDir(home.path()).filePath(QStringLiteral("blocked.ini"));
    QVERIFY(QDir().mkpath(blocked));  // a folder where the file should be
    ToolsStorage storage;
    storage.init(blocked);
    storage.putString(QStringLiteral("ServiceTerminals.keyTerminalId"), QStringLiteral("abc"));
    storage.putBool(QStringLiteral("flag"), true);
    // Two puts fail to reach the disk, yet the message may appear once in the whole log.
    QCOMPARE(home.log->count(QStringLiteral("[E] ToolsStorage Settings are not saved: [") + blocked + QStringLiteral("] it is a folder")), 1);
    // The path is a folder, so this value can only come from memory.
    QCOMPARE(storage.getString(QStringLiteral("ServiceTerminals.keyTerminalId")), QStringLiteral("abc"));
  }

#ifdef Q_OS_UNIX
  void storeAndKeysAreOwnerOnlyWhateverTheUmask() {
    // With a umask of 0 the system strips no bits from new files, so a 0600 below has to come from
    // the code that creates them. The umask belongs to the whole process, hence the restore at the
    // end.
    const mode_t previous = ::umask(0);
    {
      TestHome home;
      di<ToolsStorage>().putString(QStringLiteral("k"), QStringLiteral("v"));
      QCOMPARE(unixMode(AppPaths::settingsFile()), 0600);

      // An existing store and key folder open to everyone are narrowed; a key file others
      // could read or replace is not used.
      QFile::setPermissions(AppPaths::settingsFile(), QFileDevice::Permissions(0x6666));
      const QString keys = AppPaths::keysDir();
      QVERIFY(QDir().mkpath(keys));
      ::chmod(QFile::encodeName(keys).constData(), 0777);
      const QString keyFile = SodiumDataProtection::defaultKeyFile();
      QFile planted(keyFile);
      QVERIFY(planted.open(QIODevice::WriteOnly));
      // Known content, so that the comparison below can tell whether these bytes were kept as the
      // key.
      planted.write(QByteArray(32, 'k'));
      planted.close();
      ::chmod(QFile::encodeName(keyFile).constData(), 0666);

      ToolsStorage reopened;
      reopened.init();
      reopened.putString(QStringLiteral("k"), QStringLiteral("w"));
      // The 0x6666 set above is Qt's read and write for owner, user, group and others, 0666 in
      // Unix terms. Getting 0600 shows that reopening and writing narrowed an existing file.
      QCOMPARE(unixMode(AppPaths::settingsFile()), 0600);

      SodiumDataProtection protection(keyFile);
      // The modes are checked after this call, so it doesn't matter whether the constructor or the
      // first use narrows the folder and replaces the key.
      const auto sealed = protection.protect("token");
      QVERIFY(sealed.has_value());
      QCOMPARE(unixMode(keys), 0700);
      QCOMPARE(unixMode(keyFile), 0600);
      QFile key(keyFile);
      QVERIFY(key.open(QIODevice::ReadOnly));
      QVERIFY(key.readAll() != QByteArray(32, 'k'));
      QVERIFY(home.log->contains(QStringLiteral("Файл ключа был доступен другим пользователям, ключ заменён")));
      // The round trip shows that the replacement key works for both directions.
      QCOMPARE(protection.unprotect(*sealed), std::optional<QByteArray>("token"));
    }
    ::umask(previous);
  }
#endif
};

QTEST_GUILESS_MAIN(TestStorage)
#include "test_storage.moc"
