/*
 * Follows log entries from the logging call to where they end up: the line format and caller name,
 * the in-memory cache, the capped log file and the output captured by TestHome. Some tests drive
 * one output object directly with ready-made events; others log through the global functions and
 * read the shared cache, the captured lines or the file. Switching file logging on replays the
 * cached lines into the file and reports completion through a callback, so those tests wait for it
 * before they read the file or count its rows.
 */
#include "tests/common/TestSupport.h"
#include "support/app/Registry.h"
#include "support/libs/logger/LimitedConsoleOutput.h"
#include "support/libs/logger/LimitedFileOutput.h"
#include "support/libs/logger/Log.h"
#include "support/app/LoggerSetup.h"
#include "support/libs/logger/LoggerTools.h"
#include "support/libs/logger/SupportPrinter.h"
#include "support/utils/AppPaths.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// The expected tags such as [Foo.bar] are built from these type and method names, so renaming one
// changes the logged text. The lambda's entry must carry the name of the method around it,
// Foo.fromLambda.
struct Foo {
  void bar() { logI(QStringLiteral("x")); }
  void failing() { logE(QStringLiteral("failed"), QStringLiteral("boom")); }
  void fromLambda() {
    auto inner = [] { logD(QStringLiteral("inside")); };
    inner();
  }
};

// Group 1 is the optional microseconds, group 2 the level and group 3 all the rest. The dot also
// matches line breaks, so group 3 runs to the end of the text.
const QRegularExpression kLine(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}(\d{3})? \[(T|D|I|W|E|FATAL)\] (.*)$)"),
                               QRegularExpression::DotMatchesEverythingOption);

// Skips the printer: the text reaches an output with no time, level or caller, so rows can be
// compared with plain numbers.
OutputEvent eventWithText(const QString& text) {
  return OutputEvent{{text}, LogEvent{LogLevel::Info, text}};
}

#ifdef Q_OS_UNIX
// The mask keeps the permission bits and drops the file type. A failed stat gives -1, which no
// real mode equals.
int unixMode(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
#endif

QStringList cachedTexts() {
  QStringList texts;
  for (const auto& event : di<LimitedConsoleOutput>().getCash()) texts << event.text();
  return texts;
}

// Switches file logging on and waits for the replay.
void fileLoggingOn() {
  // The callback may come later from the event loop; QTRY_VERIFY keeps processing events until it
  // does or the wait times out.
  bool replayed = false;
  LoggerSetup::updateLogger(true, [&] { replayed = true; });
  QTRY_VERIFY(replayed);
}

QStringList fileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Text ending in a line break splits into one empty last element, which is removed so that the
  // size is the row count: "a\nb\n" gives 2.
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
}  // namespace

class TestLogger : public QObject {
  Q_OBJECT
 private slots:
  void callerName_data() {
    QTest::addColumn<QString>("pretty");
    QTest::addColumn<QString>("caller");
    QTest::newRow("member") << "void ServiceAuth::setAuthData(const AuthData&)" << "ServiceAuth.setAuthData";
    QTest::newRow("lambda") << "ServiceAuth::init()::<lambda()>" << "ServiceAuth.init";
    QTest::newRow("static with template return") << "static std::optional<PayloadData> App::tryParsePayloadData(const QStringList&)"
                                                 << "App.tryParsePayloadData";
    // The namespace and the template arguments are dropped. In the next row the space inside
    // map<int, int> must not be taken for the end of the return type.
    QTest::newRow("namespaced template class") << "void ns::Foo<int, char>::bar() const" << "Foo.bar";
    QTest::newRow("spaced template return") << "std::map<int, int> Foo::bar()" << "Foo.bar";
    QTest::newRow("free function") << "int main(int, char**)" << "main";
  }
  void callerName() {
    QFETCH(QString, pretty);
    QFETCH(QString, caller);
    // The leading :: is needed because this slot has the same name and hides the free function.
    QCOMPARE(::callerName(pretty.toStdString()), caller);
  }

  void linesCarryTimeLabelCallerAndError() {
    TestHome home;
    Foo().bar();
    Foo().failing();
    Foo().fromLambda();
    TaggedLogger::info(QStringLiteral("Request"), QStringLiteral("GET /x"));
    const QStringList& lines = home.log->lines;
    QCOMPARE(lines.size(), 4);
    const QStringList expected{"[I] [Foo.bar] x", "[E] [Foo.failing] failed  ERROR: boom",
                               "[D] [Foo.fromLambda] inside", "[I] Request GET /x"};
    for (int i = 0; i < lines.size(); ++i) {
      const auto match = kLine.match(lines[i]);
      QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
      // The time differs on each run, so the comparison starts at the first bracket, which opens
      // the level.
      QCOMPARE(lines[i].mid(lines[i].indexOf(u'[')), expected[i]);
    }
  }

  void timeHasMicrosecondsOnlyWhenNotZero() {
    using namespace std::chrono;
    // The moment is built from local time, so the expected text does not depend on the machine's
    // time zone. Whole milliseconds print three digits; 5 microseconds more turn .089 into
    // .089005.
    const auto base = system_clock::time_point(milliseconds(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)).toMSecsSinceEpoch()));
    QCOMPARE(SupportPrinter::formatTime(base), QStringLiteral("2026-03-04 05:06:07.089"));
    QCOMPARE(SupportPrinter::formatTime(base + microseconds(5)), QStringLiteral("2026-03-04 05:06:07.089005"));
  }

  void hiddenTextsReplaceTheMessage() {
    TestHome home;
    LoggerTools::hideLogsWithThisText() = {QStringLiteral("Secret")};
    Foo().bar();
    logI(QStringLiteral("my SECRET thing"));
    // The list is shared by the whole process. It is cleared before the checks because a failed
    // QVERIFY leaves the function at once and the filter would stay on for later tests.
    LoggerTools::hideLogsWithThisText().clear();
    QVERIFY(home.log->lines[0].endsWith("[Foo.bar] x"));
    // The match ignores case: the key "Secret" hides "SECRET", and the replacement text names the
    // key, not the message.
    QVERIFY(home.log->lines[1].endsWith("HIDED BY LoggerTools.collapseLogsWithThisText key[Secret]"));
  }

  void cacheDropsTheOldestDownTo900() {
    LimitedConsoleOutput cache;
    for (int i = 0; i < 1000; ++i) cache.output(eventWithText(QString::number(i)));
    QCOMPARE(cache.size(), 1000);
    // A thousand entries still fit; one more triggers the trim. Of the 1001 entries 0 to 1000, the
    // newest 900 stay, so 101 is the first one left.
    cache.output(eventWithText(QStringLiteral("1000")));
    const auto events = cache.getCash();
    QCOMPARE(int(events.size()), 900);
    QCOMPARE(events.front().text(), QStringLiteral("101"));
    QCOMPARE(events.back().text(), QStringLiteral("1000"));
  }

  // Long entries hit the byte bound long before the count: the cache drops its oldest
  // entries and its memory stays flat, while short entries are bounded by their count.
  void cacheIsBoundedInBytes() {
    TestHome home;
    const QString longText(6000, u'x');
    for (int i = 0; i < 1000; ++i) logD(QString::number(i) + u' ' + longText);
    auto& cache = di<LimitedConsoleOutput>();
    QVERIFY2(cache.bytes() <= cache.maxBytes(), qPrintable(QString::number(cache.bytes())));
    // Adds the sizes up afresh, to show that the running total did not drift while entries were
    // added and dropped.
    qsizetype counted = 0;
    for (const auto& event : cache.getCash()) counted += LimitedConsoleOutput::bytesOf(event);
    QCOMPARE(counted, cache.bytes());
    QVERIFY(cache.size() < 1000);
    QVERIFY(cachedTexts().last().contains(QStringLiteral("] 999 xxx")));
    // The trim must not throw away too much either: the cache stays within about two entries of
    // its byte bound.
    QVERIFY(cache.bytes() > cache.maxBytes() - 2 * LimitedConsoleOutput::bytesOf(cache.getCash().back()));

    // Short entries are bounded by their count again, and the long ones have gone.
    for (int i = 0; i < 1500; ++i) logD(QStringLiteral("short ") + QString::number(i));
    QVERIFY2(cache.size() >= 900, qPrintable(QString::number(cache.size())));
    QVERIFY(!cachedTexts().join(QString()).contains(QStringLiteral("xxx")));
    QVERIFY(cachedTexts().last().endsWith(QStringLiteral("short 1499")));
  }

  void fileKeepsNewest400RowsAndCutsLongEntries() {
    QTemporaryDir dir;
    LimitedFileOutput file(FileLimits{}, [&] { return dir.path(); });
    const QString path = dir.filePath(QStringLiteral("app_logs.txt"));
    for (int i = 1; i <= 500; ++i) file.output(eventWithText(QString::number(i)));
    QCOMPARE(fileLines(path).size(), 500);
    // The file may hold 500 rows; row 501 cuts it to the newest 400, which are 102 to 501.
    file.output(eventWithText(QStringLiteral("501")));
    QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), 400);
    QCOMPARE(lines.first(), QStringLiteral("102"));
    QCOMPARE(lines.last(), QStringLiteral("501"));

    file.output(eventWithText(QString(6000, u'x')));
    QCOMPARE(fileLines(path).last().size(), 5000);
  }

  void fileRowCountStartsFromAnExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app_logs.txt"));
    {
      // The inner block closes the file, so its rows are on disk before the output under test
      // looks at them.
      QFile seed(path);
      QVERIFY(seed.open(QIODevice::WriteOnly));
      for (int i = 0; i < 500; ++i) seed.write("old\r\n");
    }
    LimitedFileOutput file(FileLimits{}, [&] { return dir.path(); });
    file.output(eventWithText(QStringLiteral("new")));
    // The 500 old rows count: the new one is number 501 and sets off the cut. A count starting at
    // zero would leave 501 rows.
    QCOMPARE(fileLines(path).size(), 400);
  }

  void unwritableDocumentsFolderSkipsTheFile() {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocked"));
    QFile(blocker).open(QIODevice::WriteOnly);  // a file where the folder should be
    // A folder cannot be made beneath a plain file, whatever rights the user running the test has.
    // Output must then do nothing and leave the file source null.
    LimitedFileOutput file(FileLimits{}, [&] { return blocker + QStringLiteral("/docs"); });
    file.output(eventWithText(QStringLiteral("a")));
    file.output(eventWithText(QStringLiteral("b")));
    QVERIFY(file.fileSource() == nullptr);
  }

  void updateLoggerReplaysCachedLinesIntoTheFile() {
    TestHome home;
    logI(QStringLiteral("first"));
    logI(QStringLiteral("second"));
    // Taken before the switch, to show that the replay goes to the new file and not a second time
    // to the captured output.
    const int beforeSwitch = home.log->lines.size();
    bool replayed = false;
    LoggerSetup::updateLogger(true, [&] { replayed = true; });
    QTRY_VERIFY(replayed);
    // The outputs given at start-up (log shipping) had these lines once already.
    QCOMPARE(home.log->lines.size(), beforeSwitch);
    const QStringList lines = fileLines(AppPaths::documentsDir() + QStringLiteral("/app_logs.txt"));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].contains(QStringLiteral("[I] ")) && lines[0].endsWith(QStringLiteral("[TestLogger.updateLoggerReplaysCachedLinesIntoTheFile] first")),
             qPrintable(lines[0]));
    // The replayed line holds the old line (with its own time) as its message.
    QCOMPARE(kLine.match(lines[1]).captured(3).count(QStringLiteral("[I]")), 1);

    // The startup outputs are kept across the switch.
    const int captured = home.log->lines.size();
    logI(QStringLiteral("after"));
    QCOMPARE(home.log->lines.size(), captured + 1);

    // Asking for the same state again changes nothing.
    bool again = false;
    LoggerSetup::updateLogger(true, [&] { again = true; });
    // Checked without waiting: when the state does not change, the callback runs before
    // updateLogger returns.
    QVERIFY(again);
    // Two replayed lines and "after" make three; another replay would have added more.
    QCOMPARE(fileLines(AppPaths::documentsDir() + QStringLiteral("/app_logs.txt")).size(), 3);
  }

  // Text from outside cannot start a line of its own, in the cache or in the file.
  void controlCharactersAreEscaped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("forged line") << QStringLiteral("body\n2026-01-01 00:00:00.000 [I] [ServiceAuth.init] forged")
                                 << QStringLiteral("body\\n2026-01-01 00:00:00.000 [I] [ServiceAuth.init] forged");
    QTest::newRow("carriage return and tab") << QStringLiteral("a\rb\tc") << QStringLiteral("a\\rb\\tc");
    QTest::newRow("terminal escape") << QStringLiteral("\x1b[31mred") << QStringLiteral("\\x1b[31mred");
    QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("x") << QStringLiteral("\\0x");
    // U+2028 is outside the ASCII control range, but Unicode defines it as a line break, so it is
    // escaped too.
    QTest::newRow("line separator") << QString(QChar(0x2028)) << QStringLiteral("\\u2028");
    // The backslash and n here are already two ordinary characters. Backslashes are not doubled,
    // so JSON stays readable in the log.
    QTest::newRow("plain text and JSON escapes unchanged") << QStringLiteral("Привет {\"a\":\"\\n\"}")
                                                           << QStringLiteral("Привет {\"a\":\"\\n\"}");
  }
  void controlCharactersAreEscaped() {
    QFETCH(QString, text);
    QFETCH(QString, logged);
    TestHome home;
    fileLoggingOn();
    const QString path = AppPaths::documentsDir() + QStringLiteral("/app_logs.txt");
    // Counted after the switch, because the replay may already have written rows. One entry must
    // then add exactly one row, whatever breaks its text holds.
    const qsizetype rows = fileLines(path).size();
    // The same text is passed as message and as error, so both parts are shown to be escaped.
    TaggedLogger::error(QStringLiteral("Tag"), text, text);
    QVERIFY2(home.log->lines.last().endsWith(QStringLiteral("[E] Tag ") + logged + QStringLiteral("  ERROR: ") + logged),
             qPrintable(home.log->lines.last()));
    const QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), rows + 1);
    QCOMPARE(lines.last(), home.log->lines.last());
  }

  // A message body of megabytes costs a bounded entry, in every output.
  void longEntriesAreCutBeforeTheyAreCached() {
    TestHome home;
    logE(QStringLiteral("Received ") + QString(10'000'000, u'x'), QStringLiteral("Failed") + QString(1'000'000, u'\n'));
    const QString cached = cachedTexts().last();
    QVERIFY2(cached.size() < 5000 + 2000 + 100, qPrintable(QString::number(cached.size())));
    const QString prefix = QStringLiteral("[TestLogger.longEntriesAreCutBeforeTheyAreCached] Received ");
    // The number is the full length before the cut, and it includes the caller tag, which is why
    // the prefix size is added.
    QVERIFY2(cached.contains(QStringLiteral("xxx... (%1 chars)  ERROR: Failed\\n").arg(prefix.size() + 10'000'000)),
             qPrintable(cached.right(300)));
    // The error is cut on its own and its length is counted before escaping: 6 letters of "Failed"
    // and 1,000,000 line breaks give 1000006, though each break is logged as two characters.
    QVERIFY2(cached.endsWith(QStringLiteral("\\n... (1000006 chars)")), qPrintable(cached.right(100)));
    QCOMPARE(home.log->lines.last(), cached);
  }

  void unusableDocumentsFolderIsReportedOnce() {
    TestHome home;
    QFile(AppPaths::documentsDir()).open(QIODevice::WriteOnly);  // a file where the folder should be
    fileLoggingOn();
    logI(QStringLiteral("a"));
    logI(QStringLiteral("b"));
    // The failure is itself a log entry in the cache. Two more messages follow the switch, so a
    // report for each attempt would show up as extra matches.
    const QStringList errors = cachedTexts().filter(QStringLiteral("[E] File logging stopped: "));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].endsWith(QStringLiteral("documents folder [") + AppPaths::documentsDir() + QStringLiteral("] unusable: a file is in the way")),
             qPrintable(errors[0]));
    QVERIFY(cachedTexts().last().endsWith(QStringLiteral("] b")));
  }

#ifdef Q_OS_UNIX
  void logFileAndFolderAreOwnerOnlyWhateverTheUmask() {
    // With a umask of 0 the system removes no permission bits, so 0700 and 0600 must come from the
    // modes the logger sets. The umask belongs to the whole process and is put back after the
    // inner block.
    const mode_t previous = ::umask(0);
    {
      TestHome home;
      fileLoggingOn();
      logI(QStringLiteral("x"));
      QCOMPARE(unixMode(AppPaths::documentsDir()), 0700);
      QCOMPARE(unixMode(AppPaths::documentsDir() + QStringLiteral("/app_logs.txt")), 0600);
    }
    ::umask(previous);
  }
#endif
};

QTEST_GUILESS_MAIN(TestLogger)
#include "test_logger.moc"
