// What the guest sees on the live display, read off its glass: sequences of contexts played
// through pos-sim into the display, offscreen at 1920x1080 and in a real X window (Xvfb, no
// window manager) at 1024x768. For each, the display's own items JSON (written beside its
// snapshot) must show every amount whole and as expected, and agree with what `render` draws
// for the same sequence.
#include "tests/common/TestContext.h"
#include "tests/common/CliRender.h"
#include "tests/e2e/DisplayProcess.h"
#include "tests/e2e/PosSimProcess.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The live display gets its contexts this far apart, and the render the same step.
constexpr int kStepMs = 1000;
// Counters run 2 s and the list slides after them: the screen is at rest after this.
constexpr int kRestMs = 3500;

struct Column {
  const char* name;
  bool realWindow;
  QSize size;
};
const Column kColumns[] = {{"offscreen 1920x1080", false, {1920, 1080}}, {"xvfb 1024x768", true, {1024, 768}}};

Json line(const std::string& name, const std::string& price, int quantity = 1) {
  return Json{{"primary", Json{{"name", name}, {"quantity", quantity}, {"price", price}, {"cost", price}, {"modifiers", Json::array()}}}};
}

Json order(const std::string& id, const Json& lines, const Json& extra = Json::object()) {
  Json context = TestContext::load("empty_order").set("/roundingRule", "None").set("/order/id", id).withLines(lines);
  context["order"]["loyalty"] = Json::object();
  context["order"].update(extra);
  return context;
}

struct Row {
  const char* name;
  // Built with the URL of a picture the idle screen shows.
  std::function<QList<Json>(const std::string& picture)> contexts;
  // Texts every one of which is drawn whole, as written here (no-break spaces as spaces).
  QStringList amounts;
  QStringList texts;
  // The window is resized to this after the last context.
  QSize resizedTo;
};

Json idle(const std::string& id, const std::string& picture) {
  return TestContext::load("idle")
      .set("/greetingPromoImages", Json::array({picture}))
      .set("/order", Json{{"id", id}, {"status", "Closed"}});
}

const Json kSteakAndSoup = Json::array({line("Стейк рибай", "1928"), line("Суп дня", "192")});

const QList<Row>& rows() {
  static const QList<Row> all = {
      {"the first context after start", [](const std::string&) { return QList<Json>{order("r1", kSteakAndSoup, {{"discountAmount", "120.27"}})}; },
       {"1 928", "192", "2 120", "—120.27", "1 999.73 ₽"}, {}, {}},
      {"an order that grows line by line",
       [](const std::string&) {
         return QList<Json>{order("r2-1", Json::array({line("Суп дня", "192")})),
                            order("r2-2", Json::array({line("Суп дня", "192"), line("Стейк рибай", "1928")})),
                            order("r2", Json::array({line("Суп дня", "192"), line("Стейк рибай", "1928"), line("Чай", "580", 2)}))};
       },
       {"192", "1 928", "580", "2 700", "2 700 ₽"}, {}, {}},
      {"a new order after the idle screen",
       [](const std::string& picture) {
         return QList<Json>{idle("r3-idle", picture), order("r3", Json::array({line("Пельмени", "450"), line("Квас", "120")}))};
       },
       {"450", "120", "570", "570 ₽"}, {}, {}},
      {"paying, then paid with change",
       [](const std::string&) {
         const Json lines = Json::array({line("Борщ", "350"), line("Пирожок", "134.5")});
         return QList<Json>{order("r4-new", lines),
                            [&] { Json c = order("r4-pay", lines, {{"status", "Bill"}}); c["currentIikoScreen"] = "OrderPayScreen"; return c; }(),
                            [&] {
                              Json c = order("r4", lines, {{"status", "Closed"}, {"changeAmount", "515.5"}});
                              c["currentIikoScreen"] = "ClosedOrderScreen";
                              return c;
                            }()};
       },
       {"350", "134.50", "484.50", "484.50 ₽", "515.50 ₽"}, {}, {}},
      {"names that wrap to two rows",
       [](const std::string&) {
         return QList<Json>{order("r5", Json::array({line("Пицца «Четыре сыра» на тонком тесте с двойной моцареллой и базиликом", "890"),
                                                     line("Лимонад домашний облепиховый с мёдом и розмарином, кувшин 1 л", "420")}))};
       },
       {"890", "420", "1 310", "1 310 ₽"}, {}, {}},
      {"a 1e20 amount",
       [](const std::string&) { return QList<Json>{order("r6", Json::array({line("Золотой стейк", "100000000000000000000")}))}; },
       {"100 000 000 000 000 000 000", "100 000 000 000 000 000 000 ₽"}, {}, {}},
      {"the anonymous invitation after the idle screen",
       [](const std::string& picture) {
         const Json loyalty{{"anonymousGreetingText", "Добро пожаловать"}, {"anonymousLoyaltyText", "Получите 500 баллов"},
                            {"anonymousQrData", "https://club.test/join?c=42"}};
         return QList<Json>{idle("r7-idle", picture), order("r7", Json::array({line("Суп дня", "192")}), {{"loyalty", loyalty}})};
       },
       {"192", "192 ₽"}, {"ПОЛУЧИТЕ 500 БАЛЛОВ"}, {}},
      {"the window resized at run time", [](const std::string&) { return QList<Json>{order("r8", kSteakAndSoup)}; },
       {"1 928", "192", "2 120", "2 120 ₽"}, {}, {900, 700}},
  };
  return all;
}

// The parts a render and the live screen must agree in: the order panel, the guest panels and
// the payment notice (the carousel and the slideshow turn with the time, not the contexts).
bool isCompared(const QJsonObject& item) {
  static const QStringList panels = {"WidgetOrder", "WidgetOrderItem", "WidgetOrderSummary", "WidgetAnimatedCounter",
                                     "WidgetAnonym", "WidgetClient",    "DialogPayment"};
  const QString kind = item["kind"].toString();
  return (kind == u"text" || kind == u"code") && panels.contains(item["name"].toString());
}

QString spaced(QString text) {
  return text.replace(QChar(0x00A0), u' ');
}

bool isCut(const QJsonObject& item) {
  return item["elided"].toBool() || item["truncated"].toBool();
}

QString describe(const QJsonObject& item) {
  const QJsonArray glyphs = item["glyphs"].toArray();
  return QStringLiteral("%1 '%2' %3px drawn %4px box [%5,%6 %7x%8] glyphs [%9]%10")
      .arg(item["name"].toString(), spaced(item["text"].toString() + item["data"].toString()))
      .arg(item["px"].toInt())
      .arg(item["pxDrawn"].toInt())
      .arg(item["x"].toInt())
      .arg(item["y"].toInt())
      .arg(item["w"].toInt())
      .arg(item["h"].toInt())
      .arg(QStringLiteral("%1,%2 %3x%4").arg(glyphs[0].toInt()).arg(glyphs[1].toInt()).arg(glyphs[2].toInt()).arg(glyphs[3].toInt()))
      .arg(item["elided"].toBool() ? QStringLiteral(" elided") : item["truncated"].toBool() ? QStringLiteral(" cut") : QString());
}

QList<QJsonObject> compared(const QJsonArray& items) {
  QList<QJsonObject> found;
  for (const QJsonValue& value : items)
    if (isCompared(value.toObject())) found << value.toObject();
  std::sort(found.begin(), found.end(), [](const QJsonObject& a, const QJsonObject& b) {
    const auto key = [](const QJsonObject& item) {
      return std::tuple(item["name"].toString(), item["text"].toString() + item["data"].toString(), item["y"].toInt(), item["x"].toInt());
    };
    return key(a) < key(b);
  });
  return found;
}

// Where the guest sees it: a text's drawn lines, a code's box.
QList<int> seenAt(const QJsonObject& item) {
  if (item["glyphs"].isArray()) {
    const QJsonArray glyphs = item["glyphs"].toArray();
    return {glyphs[0].toInt(), glyphs[1].toInt(), glyphs[2].toInt(), glyphs[3].toInt()};
  }
  return {item["x"].toInt(), item["y"].toInt(), item["w"].toInt(), item["h"].toInt()};
}

// The same for the guest: the same text at the same drawn size, cut or not alike, its glyphs
// within 2 px of the same place (a text's box may differ where its glyphs do not).
bool agree(const QJsonObject& live, const QJsonObject& rendered) {
  const QList<int> a = seenAt(live), b = seenAt(rendered);
  bool near = true;
  for (int i = 0; i < 4; ++i) near = near && std::abs(a[i] - b[i]) <= 2;
  return live["name"] == rendered["name"] && live["text"] == rendered["text"] && live["data"] == rendered["data"] &&
         isCut(live) == isCut(rendered) && live["pxDrawn"] == rendered["pxDrawn"] && near;
}

// Amounts as the order panel writes them: digit groups, a decimal part, a sign, a rouble sign.
bool looksLikeAmount(const QString& text) {
  static const QRegularExpression amount(QStringLiteral("^[—+\\-−]?\\s*\\d[\\d\\s]*(\\.\\d+)?(\\s*₽)?$"));
  return amount.match(spaced(text).trimmed()).hasMatch();
}

// An X server without a window manager, on a free display number.
class Xvfb {
 public:
  ~Xvfb() { stopProcess(process_); }
  static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }
  bool start(const QSize& size) {
    // -displayfd: the server picks a free display number and writes it to us.
    process_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                             QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height())});
    if (!process_.waitForStarted() || !process_.waitForReadyRead(20000)) return false;
    display_ = u':' + QString::fromUtf8(process_.readLine()).trimmed();
    return display_.size() > 1;
  }
  QString display() const { return display_; }

 private:
  QProcess process_;
  QString display_;
};

}  // namespace

class TestLiveGlass : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::unique_ptr<PosSimProcess> sim_;
  std::unique_ptr<DisplayProcess> display_;
  std::unique_ptr<Xvfb> xvfb_;
  int column_ = -1;
  std::string plugin_;
  std::string picture_;

  QString home() const { return dir_.filePath(QStringLiteral("home-%1").arg(column_)); }
  QString itemsPath() const { return QDir(home()).filePath(QStringLiteral("screen.items.json")); }

  // A fresh simulator and display for each column: its first row is the first context after
  // the display's start.
  void startColumn(int column) {
    stopColumn();
    column_ = column;
    const Column& shape = kColumns[column];
    QByteArray output;
    sim_ = std::make_unique<PosSimProcess>(dir_.filePath(QStringLiteral("state-%1").arg(column)));
    QVERIFY2(sim_->start({QStringLiteral("--no-script")}, &output), output.constData());
    plugin_ = sim_->stateJson(QStringLiteral("launch-payload.json")).at("connection").at("terminal_id").get<std::string>();
    display_ = std::make_unique<DisplayProcess>(home());
    display_->setEnvironment(QStringLiteral("GUEST_DISPLAY_SNAPSHOT"), QDir(home()).filePath(QStringLiteral("screen.png")));
    if (shape.realWindow) {
      xvfb_ = std::make_unique<Xvfb>();
      QVERIFY2(xvfb_->start(shape.size), "Xvfb did not start");
      display_->setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
      display_->setEnvironment(QStringLiteral("DISPLAY"), xvfb_->display());
    } else {
      const QString screens = dir_.filePath(QStringLiteral("screen-%1.json").arg(column));
      QFile file(screens);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QStringLiteral(R"({"screens": [{"name": "headless", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                     .arg(shape.size.width()).arg(shape.size.height()).toUtf8());
      file.close();
      display_->setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
    }
    QVERIFY(display_->start(sim_->statePath(QStringLiteral("display-config.json")),
                            {readTextFile(sim_->statePath(QStringLiteral("launch-payload.json")))}));
    QVERIFY2(display_->waitForLog(QStringLiteral("sendSubscribe[ручной] ответ status[3]")), qPrintable(display_->log()));
  }

  void stopColumn() {
    display_.reset();
    sim_.reset();
    xvfb_.reset();
  }

  // Posts the contexts kStepMs apart, each once the display has applied the one before.
  QDateTime play(const QList<Json>& contexts) {
    QDateTime applied;
    for (Json context : contexts) {
      if (applied.isValid()) QTest::qWait(kStepMs);
      context["terminalId"] = plugin_;
      const QDateTime posted = QDateTime::currentDateTime().addMSecs(-1);
      if (sim_->post(QStringLiteral("/control/context"), context) != 200) return {};
      const QString id = QString::fromStdString(context["order"]["id"].get<std::string>());
      if (!display_->waitForLogSince(posted, QStringLiteral("orderId[%1]").arg(id), 30000)) return {};
      applied = QDateTime::currentDateTime();
    }
    return applied;
  }

  // The items of a snapshot taken once the screen has come to rest after `since`.
  QJsonArray restingItems(const QDateTime& since) {
    const QDateTime rest = since.addMSecs(kRestMs);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kRestMs + 10000) {
      const QFileInfo info(itemsPath());
      if (info.exists() && info.lastModified() >= rest) {
        const QJsonDocument document = QJsonDocument::fromJson(readTextFile(itemsPath()).toUtf8());
        if (document.isArray()) return document.array();
      }
      QTest::qWait(200);
    }
    return {};
  }

  bool resizeWindow(const QSize& size) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), xvfb_->display());
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Guest Display$"),
                                           QStringLiteral("windowsize"), QString::number(size.width()), QString::number(size.height())});
    return tool.waitForFinished(20000) && tool.exitCode() == 0;
  }

 private slots:
  void cleanupTestCase() { stopColumn(); }

  void liveScreenShowsWholeAmountsAsRenderDoes_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    for (int column = 0; column < int(std::size(kColumns)); ++column)
      for (int row = 0; row < rows().size(); ++row)
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(kColumns[column].name, rows()[row].name))) << column << row;
  }
  void liveScreenShowsWholeAmountsAsRenderDoes() {
    QFETCH(int, column);
    QFETCH(int, row);
    const Column& shape = kColumns[column];
    const Row& sequence = rows()[row];
    if (shape.realWindow && !Xvfb::installed())
      QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it): no real window to test");
    if (sequence.resizedTo.isValid() && !shape.realWindow)
      QSKIP("an offscreen window cannot be resized from outside its process (test_guest_screen resizes its screen)");
    if (sequence.resizedTo.isValid() && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      QSKIP("xdotool is not installed (scripts/install-deps.sh installs it): nothing to resize the window with");
    if (column != column_) startColumn(column);
    QVERIFY(display_ && display_->isRunning());
    if (picture_.empty()) {
      QImage slide(1920, 1080, QImage::Format_RGB32);
      slide.fill(QColor(0x20, 0x60, 0xA0));
      const QString path = dir_.filePath(QStringLiteral("slide.png"));
      QVERIFY(slide.save(path));
      picture_ = QUrl::fromLocalFile(path).toString().toStdString();
    }

    const QList<Json> contexts = sequence.contexts(picture_);
    QDateTime applied = play(contexts);
    QVERIFY2(applied.isValid(), qPrintable(display_->log().right(3000)));
    QSize size = shape.size;
    if (sequence.resizedTo.isValid()) {
      QVERIFY2(resizeWindow(sequence.resizedTo), "xdotool could not resize the display's window");
      size = sequence.resizedTo;
      applied = QDateTime::currentDateTime();
    }
    const QJsonArray live = restingItems(applied);
    QVERIFY2(!live.isEmpty(), "the display wrote no items beside its snapshot");

    // Every amount drawn whole, and the expected ones as expected.
    const QList<QJsonObject> shown = compared(live);
    QStringList faults;
    for (const QJsonObject& item : shown)
      if (looksLikeAmount(item["text"].toString()) && isCut(item)) faults << QStringLiteral("cut: ") + describe(item);
    for (const QString& expected : sequence.amounts + sequence.texts) {
      const auto found = std::find_if(shown.begin(), shown.end(), [&](const QJsonObject& item) { return spaced(item["text"].toString()) == expected; });
      if (found == shown.end()) faults << QStringLiteral("not on the glass: '%1'").arg(expected);
    }
    // Nothing of the staff's lies on the guest's glass: the home screen switches the debug
    // tools off as it is made.
    for (const QJsonValue& value : live)
      if (value.toObject()["source"].toString().contains(QStringLiteral("bug")))
        faults << QStringLiteral("the debug icon is on the guest's screen");
    QStringList all;
    for (const QJsonObject& item : shown) all << describe(item);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n') + QStringLiteral("\n-- live screen:\n") + all.join(u'\n')));

    // The same sequence rendered: the same panels, texts, drawn sizes and places.
    QList<QByteArray> rendered;
    for (Json context : contexts) {
      context["terminalId"] = plugin_;
      rendered << QByteArray::fromStdString(context.dump());
    }
    const CliRender render = CliRender::runSequence(
        rendered, {QStringLiteral("--size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("--step-ms"), QString::number(kStepMs)});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QList<QJsonObject> drawn = compared(render.items);
    QStringList differences;
    for (qsizetype i = 0; i < std::max(shown.size(), drawn.size()); ++i) {
      const QJsonObject liveItem = i < shown.size() ? shown[i] : QJsonObject();
      const QJsonObject renderItem = i < drawn.size() ? drawn[i] : QJsonObject();
      if (!agree(liveItem, renderItem))
        differences << QStringLiteral("live:   %1\nrender: %2").arg(liveItem.isEmpty() ? QStringLiteral("-") : describe(liveItem),
                                                                 renderItem.isEmpty() ? QStringLiteral("-") : describe(renderItem));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("the live screen and the render differ:\n") + differences.join(u'\n')));
  }

  // A bare X session answers no request for full screen: the window still fills the screen
  // (it asks for 1024x768 at first). Unpaired, without settings, it shows the pairing dialog.
  void windowFillsABareXScreen() {
    if (!Xvfb::installed()) QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it): no real window to test");
    stopColumn();
    Xvfb server;
    QVERIFY2(server.start(QSize(1280, 1024)), "Xvfb did not start");
    DisplayProcess display(dir_.filePath(QStringLiteral("home-bare-x")));
    const QString picture = dir_.filePath(QStringLiteral("home-bare-x/screen.png"));
    display.setEnvironment(QStringLiteral("GUEST_DISPLAY_SNAPSHOT"), picture);
    display.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    display.setEnvironment(QStringLiteral("DISPLAY"), server.display());
    QVERIFY(display.start(dir_.filePath(QStringLiteral("no-settings.json")), {}));
    // The items are written after the picture: the picture is whole by then.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir_.filePath(QStringLiteral("home-bare-x/screen.items.json"))), 30000);
    QCOMPARE(QImage(picture).size(), QSize(1280, 1024));
  }
};

QTEST_GUILESS_MAIN(TestLiveGlass)
#include "test_live_glass.moc"
