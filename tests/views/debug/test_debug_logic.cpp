// The data viewer's payload (conversion, credential masking in the tree, the search and
// the shared file) and the log viewer (line parsing, colours, request lines, filters, the
// file's lines and saving).
#include "tests/common/TestSupport.h"

#include "support/app/Registry.h"
#include "support/libs/debug/DebugPayload.h"
#include "support/libs/logger/LimitedFileOutput.h"
#include "support/libs/logger/LogFilters.h"
#include "support/libs/logger/LogItem.h"
#include "support/app/LoggerSetup.h"
#include "support/utils/AppPaths.h"
#include "views/common/ViewServices.h"
#include "views/debug/DebugDataViewModel.h"
#include "views/debug/LogsViewModel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtTest>

namespace {

Json parse(const char* text) {
  return Json::parse(text);
}

// A file that can't be opened reads as empty, so a missing file fails the comparison with the
// expected text instead of needing a check of its own.
QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Draws the viewer's flat rows as an indented tree, two spaces for each level of depth, so a test
// can compare structure and text at once. It uses plainText because TextRole carries markup.
QStringList rowsOf(const DebugDataViewModel& viewer) {
  QStringList rows;
  for (int i = 0; i < viewer.count(); ++i) rows << QString(viewer.data(viewer.index(i), DebugDataViewModel::DepthRole).toInt() * 2, u' ') + viewer.plainText(i);
  return rows;
}

// A payload as the home screen offers it, with credentials in several places.
DebugPayload payloadWithSecrets() {
  DebugPayload payload(QStringLiteral("ScreenHome"));
  payload.put(QStringLiteral("terminalId"), "0b7c-term");
  payload.put(QStringLiteral("config"), parse(R"({"session_timeout_minutes": 240, "settings_pin": "4321"})"));
  payload.put(QStringLiteral("context"),
              parse(R"({"order": {"client": {"name": "Анна", "phoneNumber": "+79161234567"}, "items": [{"name": "Борщ"}]}})"));
  // The keys are spelt in snake case, in camel case and as a header name, so the masking has to
  // recognise each style, and inside a nested map rather than at the top level.
  payload.put(QStringLiteral("startPayloadData"),
              parse(R"({"plugin": {"password": "pw-secret-1", "access_token": "tok-secret-2", "clientSecret": "cs-secret-3",)"
                    R"( "Authorization": "Bearer auth-secret-4", "apiKey": "ak-secret-5"}})"));
  return payload;
}

// Has to be kept in step with payloadWithSecrets: a value added there but not here is never looked
// for. The phone number is listed whole because its last four digits may be shown.
const QStringList kSecrets = {"4321", "pw-secret-1", "tok-secret-2", "cs-secret-3", "auth-secret-4", "ak-secret-5", "+79161234567"};

}  // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row, so the two need not stand together, as with filters. Tests that touch files or the log
// create a TestHome before the work whose traces they look for.
class TestDebugLogic : public QObject {
  Q_OBJECT
 private slots:
  void payloadConversion_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");  // DebugPayload::toText without the title line
    QTest::newRow("text") << "terminalId" << R"("abc")" << "terminalId: abc\n";
    QTest::newRow("number and null") << "n" << "null" << "n: null\n";
    // List elements have no keys of their own, so they are named after the list and counted from
    // 1. The header gives the number of elements in square brackets, where a map has braces.
    QTest::newRow("list: elements under key_1, key_2")
        << "ids" << R"([7, "x"])" << "ids  [ 2 ]\n  ids_1: 7\n  ids_2: x\n";
    QTest::newRow("empty list") << "ids" << "[]" << "ids  [ 0 ]\n";
    // The key b comes before a and has to stay there, so a Json type that sorts its keys would
    // fail this row. The map inside the list becomes a group l_1, one level deeper than l.
    QTest::newRow("map in order, nested")
        << "config" << R"({"b": 1, "a": {"c": null}, "l": [{"x": true}]})"
        << "config  { 3 }\n  b: 1\n  a  { 1 }\n    c: null\n  l  [ 1 ]\n    l_1  { 1 }\n      x: true\n";
  }

  void payloadConversion() {
    QFETCH(QString, key);
    QFETCH(QString, json);
    QFETCH(QString, text);
    DebugPayload payload(QStringLiteral("T"));
    payload.put(key, Json::parse(json.toStdString()));
    // One put makes one top-level item whatever the value holds; nested values become its children
    // and don't add to this count.
    QCOMPARE(payload.items().size(), size_t(1));
    QCOMPARE(payload.items().front().key(), key);
    QCOMPARE(DebugPayload::toText(payload.title(), payload.items()), QStringLiteral("T\n") + text);
  }

  void credentialKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("masked");
    for (const char* key : {"settings_pin", "password", "auth_password", "client_secret", "clientSecret", "access_token",
                            "refresh_token", "Authorization", "figma_token", "apiKey", "api_key", "config_backend_key",
                            "keyDebugSecret", "X-Api-Key"})
      QTest::newRow(key) << key << true;
    // These names hold "key" or "pin" inside a longer word, as in monkey, keyboard_layout and
    // spinner. A plain substring test would mask them, while the rows above still require
    // keyDebugSecret and clientSecret to be caught.
    for (const char* key : {"terminalId", "name", "monkey", "keyboard_layout", "pinned", "spinner", "orderItems"})
      QTest::newRow(key) << key << false;
  }

  void credentialKeys() {
    QFETCH(QString, key);
    QFETCH(bool, masked);
    QCOMPARE(DebugPayload::isCredentialKey(key), masked);
    const DebugValue value = DebugPayload::convert(key, Json("s3cr3t"));
    // Compares in both directions: a credential left readable fails, and so does a harmless value
    // that was masked.
    QCOMPARE(value.value == u"***", masked);
    // A credential that holds a structure is masked whole.
    if (masked) QVERIFY(!DebugPayload::convert(key, parse(R"({"inner": "s3cr3t"})")).isGroup);
  }

  void viewerSearchAndShareNeverShowCredentials() {
    TestHome home;
    DebugDataViewModel viewer(payloadWithSecrets());
    const QString shown = rowsOf(viewer).join(u'\n');
    QVERIFY2(shown.contains(QStringLiteral("settings_pin: ***")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("password: ***")));
    // A phone number is masked in part: the last four digits stay, so that one guest can be told
    // from another.
    QVERIFY(shown.contains(QStringLiteral("phoneNumber: ***4567")));
    for (const QString& secret : kSecrets) QVERIFY2(!shown.contains(secret), qPrintable(secret));

    // Searching for a secret finds nothing; searching for its key shows the mask.
    for (const QString& secret : {QStringLiteral("4321"), QStringLiteral("TOK-SECRET")}) {
      // The search must run over the masked text. A match on the real value would confirm it to
      // whoever typed it, even with the mask drawn. The second term is in capitals and only part
      // of the value, so neither case nor a partial term gets round this.
      viewer.setSearch(secret);
      QCOMPARE(viewer.count(), 0);
    }
    viewer.setSearch(QStringLiteral("SETTINGS_PIN"));
    QCOMPARE(viewer.search(), QStringLiteral("settings_pin"));
    // The header still says 2 although one child is shown: the count is that of the whole group,
    // not of the rows left by the search.
    QCOMPARE(rowsOf(viewer), (QStringList{"config  { 2 }", "  settings_pin: ***"}));

    // The shared file holds what is shown, masked, and only for this user.
    viewer.setSearch(QString());
    const QString path = viewer.share();
    QCOMPARE(path, QDir(AppPaths::documentsDir()).filePath("debug.txt"));
    const QString shared = readAll(path);
    QVERIFY(shared.startsWith(QStringLiteral("ScreenHome\n")));
    QVERIFY(shared.contains(QStringLiteral("  access_token: ***\n")));
    for (const QString& secret : kSecrets) QVERIFY2(!shared.contains(secret), qPrintable(secret));
    // Keeps only the read bits of group and others and expects none of them set; the owner's own
    // bits play no part.
    QCOMPARE(QFile(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QCOMPARE(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(path));
  }

  void viewerSearchKeepsWholeItemsAndMatchingValues() {
    TestHome home;
    DebugDataViewModel viewer(payloadWithSecrets());
    viewer.setSearch(QStringLiteral("БОРЩ"));  // case-insensitive, lower-cased as typed
    // The parents of a matching value stay so that its place in the tree can be seen, and its
    // siblings go: client is dropped, though order still counts 2.
    QCOMPARE(rowsOf(viewer), (QStringList{"context  { 1 }", "  order  { 2 }", "    items  [ 1 ]", "      items_1  { 1 }",
                                          "        name: Борщ"}));
    // Row 4 is the dish name, below its four parents. The mark wraps the text in its own case, not
    // in that of the lower-cased search.
    QCOMPARE(viewer.data(viewer.index(4), DebugDataViewModel::TextRole).toString(),
             QStringLiteral("name: <font color=\"#f44336\">Борщ</font>"));
    viewer.setSearch(QStringLiteral("terminal"));  // the item's key: the item whole
    QCOMPARE(rowsOf(viewer), QStringList{"terminalId: 0b7c-term"});
    // The term is passed in lower case, as search() holds it. Each match gets a mark of its own,
    // so "bB" gives two, and the text between them is escaped piece by piece; escaping after
    // marking would destroy the marks.
    QCOMPARE(DebugDataViewModel::highlighted(QStringLiteral("a<bB"), QStringLiteral("b")),
             QStringLiteral("a&lt;<font color=\"#f44336\">b</font><font color=\"#f44336\">B</font>"));
    // Without a term nothing is marked, but the layout still has to survive rich text, which folds
    // line breaks and runs of spaces. The indent therefore becomes &nbsp; while the single space
    // after the colon stays as it is.
    QCOMPARE(DebugDataViewModel::highlighted(QStringLiteral("{\n  \"a\": 1\n}"), QString()),
             QStringLiteral("{<br>&nbsp;&nbsp;&quot;a&quot;: 1<br>}"));
  }

  void logLineParsing_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("tone");
    const int white = int(LogItem::Tone::White), yellow = int(LogItem::Tone::Yellow), red = int(LogItem::Tone::Red);
    QTest::newRow("info with microseconds")
        << "2026-12-15 19:12:36.123456 [I] [Foo.bar] hello" << "19:12:36" << "[Foo.bar] hello" << "I" << white;
    QTest::newRow("warning") << "2026-12-15 19:12:36.123456 [W] careful" << "19:12:36" << "careful" << "W" << yellow;
    // Without microseconds the label sits earlier than index 28: the label still decides.
    QTest::newRow("error without microseconds")
        << "2026-12-15 19:12:36.123 [E] Failed connect to terminals" << "19:12:36" << "Failed connect to terminals" << "E" << red;
    QTest::newRow("info without microseconds, E at index 28")
        << "2026-12-15 19:12:36.123 [I] Error-free text" << "19:12:36" << "Error-free text" << "I" << white;
    // Unlike the one-letter labels, this one stays in the text, and the level is cut to its first
    // letter.
    QTest::newRow("fatal") << "2026-12-15 19:12:36.123 [FATAL] boom" << "19:12:36" << "[FATAL] boom" << "F" << red;
    // Neither this line nor the next has a time or a label, and both keep their full text. They
    // differ in length: 20 characters are taken for an error, 43 for plain information.
    QTest::newRow("20 characters, no time") << "short line of twenty" << "" << "short line of twenty" << "E" << red;
    QTest::newRow("long line without a label")
        << "a continuation line of some earlier message" << "" << "a continuation line of some earlier message" << "I" << white;
  }

  void logLineParsing() {
    QFETCH(QString, raw);
    QFETCH(QString, time);
    QFETCH(QString, text);
    QFETCH(QString, level);
    QFETCH(int, tone);
    const LogItem item = LogItem::parse(raw);
    // The raw line is kept untouched beside its parsed parts, because saving the log writes raw
    // and not text.
    QCOMPARE(item.raw, raw);
    QCOMPARE(item.time, time);
    QCOMPARE(item.text, text);
    QCOMPARE(QString(item.level), level);
    QCOMPARE(int(item.tone()), tone);
    QCOMPARE(item.kind, LogItem::Kind::Text);
  }

  void requestLineParsing_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("headers");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("headersJson");  // dump, "" for none
    QTest::addColumn<QString>("dataJson");
    QTest::addColumn<bool>("error");
    const QString t = QStringLiteral("2026-12-15 19:12:36.123 [I] ");
    // The headers are logged as a map without quotes, which is not JSON. The parser has to quote
    // keys and values itself to fill headersJson, while headers keeps the text as logged.
    QTest::newRow("request")
        << t + R"(Request => [PUT https://h/api/v1/terminals/] headers[{Authorization: ***, content-type: application/json}] data[{"a":[1,2]}])"
        << "=> PUT https://h/api/v1/terminals/" << "" << "{Authorization: ***, content-type: application/json}" << R"({"a":[1,2]})"
        << R"({"Authorization":"***","content-type":"application/json"})" << R"({"a":[1,2]})" << false;
    // Headers without braces are kept as text only: headersJson stays unset, which the table
    // writes as "".
    QTest::newRow("response")
        << t + R"(Request <= [GET https://h/p?x=1] code[200] headers[content-type: application/json] data[{"ok":true}])"
        << "<= GET https://h/p?x=1" << "200" << "content-type: application/json" << R"({"ok":true})" << "" << R"({"ok":true})"
        << false;
    // Both the target and the code stand twice in such a line, and each must be taken once. The
    // body {detail: D} has no quotes either and is turned into JSON in the same way as the
    // headers.
    QTest::newRow("failure with response, error level")
        << QStringLiteral("2026-12-15 19:12:36.123 [E] ") +
               R"(Request <= [GET https://h/p] ERROR 500 headers[{Authorization: ***}] [GET https://h/p] code[500] data[{detail: D}])"
        << "<= GET https://h/p" << "500" << "{Authorization: ***}" << "{detail: D}" << R"({"Authorization":"***"})"
        << R"({"detail":"D"})" << true;
    // The line is logged at info level, so it is the 404 that makes it an error. A body that is
    // plain text leaves dataJson unset and is still found in data.
    QTest::newRow("404 with a text body")
        << t + R"(Request <= [GET https://h/p] code[404] headers[] data[not found])" << "<= GET https://h/p" << "404" << ""
        << "not found" << "" << "" << true;
  }

  void requestLineParsing() {
    QFETCH(QString, raw);
    QFETCH(QString, url);
    QFETCH(QString, code);
    QFETCH(QString, headers);
    QFETCH(QString, data);
    QFETCH(QString, headersJson);
    QFETCH(QString, dataJson);
    QFETCH(bool, error);
    const LogItem item = LogItem::parse(raw);
    QCOMPARE(item.kind, LogItem::Kind::Request);
    QCOMPARE(item.url, url);
    QCOMPARE(item.code, code);
    QCOMPARE(item.headers, headers);
    QCOMPARE(item.data, data);
    // An unset value is compared as "", which no dump can produce, so "no JSON" and "empty JSON"
    // remain different results.
    QCOMPARE(item.headersJson ? QString::fromStdString(item.headersJson->dump()) : QString(), headersJson);
    QCOMPARE(item.dataJson ? QString::fromStdString(item.dataJson->dump()) : QString(), dataJson);
    QCOMPARE(item.isRequestError(), error);
  }

  void notRequestLines() {
    // A failure without a response carries no data part; a broken request line keeps what was read.
    const LogItem exception = LogItem::parse(
        QStringLiteral("2026-12-15 19:12:36.123 [E] Request <= [GET https://h/p] headers[{}] Exception [timeout] [x]"));
    QCOMPARE(exception.kind, LogItem::Kind::Text);
    // Has to exist before the broken line is parsed, since the last check looks in home.log for
    // what the parser reported.
    TestHome home;
    const LogItem broken = LogItem::parse(QStringLiteral("2026-12-15 19:12:36.123 [I] Request => no target data"));
    QCOMPARE(broken.kind, LogItem::Kind::Request);
    QVERIFY(broken.url.isEmpty());
    QVERIFY(home.log->contains(QStringLiteral("ScreenLogs")));
  }

  void filters_data() {
    QTest::addColumn<QStringList>("taps");         // "+label" tap, "-label" long press
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing chosen") << QStringList{} << "" << QStringList{"Request => [GET u]", "ToolsStorage getString[k]", "other"};
    QTest::newRow("Request as written") << QStringList{"+Request"} << "" << QStringList{"Request => [GET u]"};
    QTest::newRow("ToolsStorage as written") << QStringList{"+ToolsStorage"} << "" << QStringList{"ToolsStorage getString[k]"};
    // A lone "-" long-presses the chip with the empty label. With that one excluded no line is
    // left, not even the included Request: exclusion wins over inclusion.
    QTest::newRow("include Request, exclude the empty label") << QStringList{"+Request", "-"} << "" << QStringList{};
    QTest::newRow("exclude ToolsStorage") << QStringList{"-ToolsStorage"} << "" << QStringList{"Request => [GET u]", "other"};
    QTest::newRow("tap twice releases") << QStringList{"+Request", "+Request"} << "" << QStringList{"Request => [GET u]", "ToolsStorage getString[k]", "other"};
    // The opposite gesture only releases a chip and does not flip it: a long press on an included
    // label leaves it neutral, so all three lines return. The next row checks the same from the
    // excluded side.
    QTest::newRow("long press releases an included label")
        << QStringList{"+Request", "-Request"} << "" << QStringList{"Request => [GET u]", "ToolsStorage getString[k]", "other"};
    QTest::newRow("tap releases an excluded label")
        << QStringList{"-ToolsStorage", "+ToolsStorage"} << "" << QStringList{"Request => [GET u]", "ToolsStorage getString[k]", "other"};
    QTest::newRow("search any case") << QStringList{} << "GETSTRING" << QStringList{"ToolsStorage getString[k]"};
  }

  // Log lines come from outside: the viewer draws them as text, only its own red marks are markup.
  void searchMatchesAreRedOnEscapedText() {
    TestHome home;
    LogsViewModel model;
    model.setItems({LogItem::parse(QStringLiteral("2026-12-15 19:12:36.123 [I] <img src=x> & <b>Борщ</b>")),
                    LogItem::parse(QStringLiteral("2026-12-15 19:12:36.123 [I] Request <= [GET https://h/<b>] code[200] headers[] data[<i>борщ</i>]"))});
    model.setSearch(QStringLiteral("БОРЩ"));
    // The second line is found through its body alone, so the search has to cover the parts of a
    // request and not just its target.
    QCOMPARE(model.count(), 2);
    const QString red = QStringLiteral("<font color=\"#f44336\">");
    QCOMPARE(model.data(model.index(0), LogsViewModel::TextHtmlRole).toString(),
             QStringLiteral("&lt;img src=x&gt; &amp; &lt;b&gt;") + red + QStringLiteral("Борщ</font>&lt;/b&gt;"));
    // The target holds no match and gets no mark, but it is escaped all the same, its arrow
    // included.
    QCOMPARE(model.data(model.index(1), LogsViewModel::UrlHtmlRole).toString(), QStringLiteral("&lt;= GET https://h/&lt;b&gt;"));
    QCOMPARE(model.data(model.index(1), LogsViewModel::DetailsHtmlRole).toString(),
             QStringLiteral("Code: 200<br>Headers: <br>Body: &lt;i&gt;") + red + QStringLiteral("борщ</font>&lt;/i&gt;"));
  }

  void filters() {
    QFETCH(QStringList, taps);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    TestHome home;
    LogsViewModel model;
    model.setItems({LogItem::parse("2026-12-15 19:12:36.123 [I] Request => [GET u]"),
                    LogItem::parse("2026-12-15 19:12:36.123 [I] ToolsStorage getString[k]"),
                    LogItem::parse("2026-12-15 19:12:36.123 [I] other")});
    // The gestures are played in the order written, because what a tap does depends on the state
    // the one before it left.
    for (const QString& tap : taps) {
      if (tap.startsWith(u'+')) model.tapChip(tap.mid(1));
      else model.longPressChip(tap.mid(1));
    }
    model.setSearch(search);
    QStringList texts;
    for (int i = 0; i < model.count(); ++i) texts << model.shownItem(i)->text;
    QCOMPARE(texts, shown);
  }

  void fileLinesTitlesAndSave() {
    TestHome home;
    const QString logFile = QDir(AppPaths::documentsDir()).filePath("app_logs.txt");
    QDir().mkpath(AppPaths::documentsDir());
    {
      QFile file(logFile);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("2026-12-14 10:00:00.000 [I] old one\n2026-12-14 10:00:01.000 [E] old two\n");
    }
    LoggerSetup::registerLogger(true, FileLimits{}, {home.log});
    LogsViewModel model;
    model.setServices(ViewServices::fromRegistry(&model));
    model.load();
    // Taken between load and loadFile, so this index is where the first item added from the file
    // will stand, namely its title.
    const int cached = static_cast<int>(model.items().size());
    model.loadFile();
    const auto& items = model.items();
    // The lines of the file follow the cache, newest first, marked as an earlier run.
    QVERIFY2(items[size_t(cached)].text.startsWith(QStringLiteral("Old session logs\nLines count[")), qPrintable(items[size_t(cached)].text));
    QVERIFY(items[size_t(cached)].text.endsWith(QStringLiteral("]\nMax Cash Size[500]")));
    int oldTwo = -1, oldOne = -1;
    // The two lines are looked for by text because others may stand around them. Newest first
    // means "old two" has the lower index, and an index left at -1 fails the check after the loop.
    for (int i = cached; i < int(items.size()); ++i) {
      if (items[size_t(i)].text == u"old two") oldTwo = i;
      if (items[size_t(i)].text == u"old one") oldOne = i;
    }
    QVERIFY(oldTwo > cached && oldOne > oldTwo);
    QVERIFY(items[size_t(oldOne)].previousRun);
    QCOMPARE(items.back().kind, LogItem::Kind::Title);
    // The end title counts every item except itself, hence size minus one; the title above the old
    // lines is included.
    QCOMPARE(items.back().text, QStringLiteral("Logs End\nLines count[%1]\nMax Cash Size[1000]").arg(items.size() - 1));
    // No chip was tapped here: the model starts with Request included, which is why the list below
    // is empty although items are loaded.
    QCOMPARE(model.filters().state(QStringLiteral("Request")), LogFilters::State::Included);

    // Saving writes every raw line, filtered out or not.
    QCOMPARE(model.count(), 0);  // nothing matches "Request"
    QVERIFY(model.proposedFileName().startsWith(QStringLiteral("logs-")) && model.proposedFileName().endsWith(QStringLiteral(".txt")));
    const QString target = QDir(home.path()).filePath("saved.txt");
    QVERIFY(model.save(target));
    QString expected;
    // Titles are items too, so their raw text belongs to the saved file, in the same order as in
    // the model.
    for (const LogItem& item : items) expected += item.raw + u'\n';
    QCOMPARE(readAll(target), expected);
    QVERIFY(home.log->contains(QStringLiteral("Saved")));
    // Saving doesn't create missing directories; it reports the failure through its result.
    QVERIFY(!model.save(QDir(home.path()).filePath("missing/dir/x.txt")));
  }
};

// Needs an application with a GUI, unlike a guiless test, because sharing puts the file's path on
// the clipboard.
QTEST_MAIN(TestDebugLogic)
#include "test_debug_logic.moc"
