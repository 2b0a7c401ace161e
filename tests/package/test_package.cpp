/*
 * Builds the Debian package once with scripts/package.sh and then examines the result from outside
 * with dpkg-deb, readelf, gzip, systemd-analyze and the unpacked programs themselves.
 * initTestCase() does the expensive part and leaves the package path, its unpacked tree, its file
 * list and the script's output in members that the later tests read. Nothing is installed: the
 * files are extracted into a temporary folder that goes away with the test object. Tools that may
 * be absent lead to a skip instead of a failure.
 */
#include "tests/common/TestSupport.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Outcome of one external command. An exitCode of -1 means it did not start, crashed or ran out of
// time, so a comparison with an expected code fails without a separate check.
struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs a command to its end and collects both output streams. The default limit is one minute;
// packaging passes ten. The environment replaces the child's whole environment, so callers start
// from the system one and edit it.
Run run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
        int timeoutMs = 60000) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  Run result;
  if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
    // A process that overran its time is killed and then waited for, because destroying a QProcess
    // that is still running warns and blocks. For one that never started both calls do nothing.
    process.kill();
    process.waitForFinished();
    result.err = QStringLiteral("%1 did not finish: %2").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return result;
  }
  result.exitCode = process.exitCode();
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

// "Depends" split into its package names, without versions or alternatives' bars.
QStringList dependencyNames(const QString& field) {
  // For example, "libc6 (>= 2), foo | bar" gives libc6, foo and bar: the split is at commas and
  // bars, and the part up to the first space drops the version condition.
  QStringList names;
  static const QRegularExpression separator(QStringLiteral("\\s*[,|]\\s*"));
  for (const QString& item : field.split(separator, Qt::SkipEmptyParts)) names << item.section(u' ', 0, 0);
  return names;
}

}  // namespace

// The tests depend on initTestCase() having filled the members; when it skips or fails, Qt Test
// does not run the others.
class TestPackage : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString deb_;
  QString root_;
  QString packOutput_;
  // Regular files of the package: path -> "mode owner/group".
  QMap<QString, QString> files_;

  // Reads one control field from the package file. The trim removes the line end that dpkg-deb
  // prints, which would otherwise spoil exact comparisons and the file name built from the
  // version.
  QString field(const QString& name) {
    const Run shown = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb_, name});
    return shown.out.trimmed();
  }

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty()) QSKIP("dpkg-deb is missing: not a Debian system");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The script takes its folders from the environment: the build tree this test belongs to, and
    // an output folder inside the temporary directory, so the source tree receives no package from
    // the test.
    env.insert(QStringLiteral("BUILD_DIR"), binaryPath(QString()));
    env.insert(QStringLiteral("PACKAGE_OUT"), dir_.filePath(QStringLiteral("out")));
    env.insert(QStringLiteral("PACKAGE_NO_BUILD"), QStringLiteral("1"));
    const Run packed = run(sourcePath(QStringLiteral("scripts/package.sh")), {}, env, 600000);
    QVERIFY2(packed.exitCode == 0, qPrintable(packed.out + packed.err));
    // Kept for lintianIsQuiet(), which searches it instead of running lintian again.
    packOutput_ = packed.out + packed.err;
    const QStringList debs = QDir(dir_.filePath(QStringLiteral("out"))).entryList({QStringLiteral("guest-display_*.deb")});
    // The output folder is new for this run, so exactly one match means that the package just
    // built is the one examined.
    QCOMPARE(debs.size(), 1);
    deb_ = dir_.filePath(QStringLiteral("out/") + debs.first());

    const Run listed = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb_});
    QCOMPARE(listed.exitCode, 0);
    for (const QString& line : listed.out.split(u'\n', Qt::SkipEmptyParts)) {
      const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
      // A listing line has the mode, owner/group, size, date, time and path as columns 0 to 5.
      // Only modes starting with "-" are kept, which leaves out directories and symbolic links.
      // The path is printed as "./usr/bin/...", and mid(1) drops the dot to make it absolute.
      if (columns.size() >= 6 && columns[0].startsWith(u'-')) files_.insert(columns[5].mid(1), columns[0] + u' ' + columns[1]);
    }

    root_ = dir_.filePath(QStringLiteral("root"));
    // dpkg -x only extracts the files: it needs no root rights, runs no maintainer scripts and
    // does not touch the package database.
    QCOMPARE(run(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb_, root_}).exitCode, 0);
  }

  void holdsTheFilesOfAnInstallation_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("modeAndOwner");
    const QString program = QStringLiteral("-rwxr-xr-x root/root");
    const QString file = QStringLiteral("-rw-r--r-- root/root");
    QTest::newRow("display") << "/usr/bin/guest-display" << program;
    QTest::newRow("cli") << "/usr/bin/guest-display-cli" << program;
    // Mode 0640: the group may read the file and other users may not. The owner and group are
    // those recorded in the archive, before any installation step.
    QTest::newRow("settings, credentials not for everyone") << "/etc/guest-display/guest-display.json" << "-rw-r----- root/root";
    QTest::newRow("desktop entry") << "/usr/share/applications/guest-display.desktop" << file;
    QTest::newRow("user unit") << "/usr/lib/systemd/user/guest-display.service" << file;
    QTest::newRow("kiosk session target") << "/usr/lib/systemd/user/guest-display-kiosk.target" << file;
    QTest::newRow("readme") << "/usr/share/doc/guest-display/README.md" << file;
    QTest::newRow("settings example") << "/usr/share/doc/guest-display/guest-display.example.json" << file;
    QTest::newRow("licence") << "/usr/share/doc/guest-display/copyright" << file;
    QTest::newRow("changelog") << "/usr/share/doc/guest-display/changelog.gz" << file;
    QTest::newRow("display man page") << "/usr/share/man/man1/guest-display.1.gz" << file;
    QTest::newRow("cli man page") << "/usr/share/man/man1/guest-display-cli.1.gz" << file;
    QTest::newRow("icon of the desktop entry") << "/usr/share/icons/hicolor/scalable/apps/guest-display.svg" << file;
    QTest::newRow("lintian override, with its reason") << "/usr/share/lintian/overrides/guest-display" << file;
  }
  void holdsTheFilesOfAnInstallation() {
    QFETCH(QString, path);
    QFETCH(QString, modeAndOwner);
    // On failure the complete list of packaged paths is printed, which shows a moved or renamed
    // file at once.
    QVERIFY2(files_.contains(path), qPrintable(files_.keys().join(u'\n')));
    QCOMPARE(files_.value(path), modeAndOwner);
  }

  // Nothing else: no simulator, no test program, no build-tree file.
  void holdsNothingElse() {
    // Equals the number of rows in holdsTheFilesOfAnInstallation_data(). A new packaged file needs
    // both a row there and a higher count here.
    QCOMPARE(files_.size(), 14);
  }

  // lintian (run by the script, informational remarks included) has nothing to say.
  void lintianIsQuiet() {
    if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty()) QSKIP("lintian is missing");
    // lintian starts a remark with a one-letter severity and the package name, as in "W:
    // guest-display: ...". The multiline option lets ^ match at the start of any line, since the
    // remarks sit in the middle of the script's other output.
    static const QRegularExpression remark(QStringLiteral("^[EWIXP]: guest-display"), QRegularExpression::MultilineOption);
    QVERIFY2(!packOutput_.contains(remark), qPrintable(packOutput_));
  }

  // The man pages are the programs' own --help, and name what an installer looks for.
  void manPagesCarryTheUsage_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("display") << "guest-display" << "GUEST_DISPLAY_CONFIG";
    QTest::newRow("cli") << "guest-display-cli" << "pluralBonus";
  }
  void manPagesCarryTheUsage() {
    QFETCH(QString, program);
    QFETCH(QString, mentions);
    QProcess unzip;
    // gzip -dc writes the page to standard output and leaves the unpacked tree unchanged.
    unzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), root_ + QStringLiteral("/usr/share/man/man1/%1.1.gz").arg(program)});
    QVERIFY(unzip.waitForFinished(30000));
    const QString page = QString::fromUtf8(unzip.readAllStandardOutput());
    // After C++ unescaping this is a roff comment, the first line that help2man puts on a page it
    // generates. A page written by hand would fail here.
    QVERIFY2(page.startsWith(QStringLiteral(".\\\" DO NOT MODIFY THIS FILE!")), qPrintable(page.left(200)));
    QVERIFY2(page.contains(QStringLiteral(".TH ") + program.toUpper()), qPrintable(page.left(400)));
    QVERIFY2(page.contains(mentions), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral(GD_VERSION)), qPrintable(page.left(400)));
  }

  // Linked with immediate binding and read-only relocations, libc calls fortified.
  void programsAreHardened_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("display") << "guest-display";
    QTest::newRow("cli") << "guest-display-cli";
  }
  void programsAreHardened() {
    QFETCH(QString, program);
    const QString path = root_ + QStringLiteral("/usr/bin/") + program;
    const Run dynamic = run(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral("--wide"), path});
    QCOMPARE(dynamic.exitCode, 0);
    // Immediate binding can be recorded in two ways: as BIND_NOW, or as NOW among the FLAGS_1
    // bits. Either one is enough. The dot in the pattern does not cross a line end, so NOW has to
    // stand on the FLAGS_1 line itself.
    QVERIFY2(dynamic.out.contains(QStringLiteral("BIND_NOW")) || dynamic.out.contains(QRegularExpression(QStringLiteral("FLAGS_1.*NOW"))),
             qPrintable(dynamic.out));
    const Run headers = run(QStringLiteral("readelf"), {QStringLiteral("--program-headers"), QStringLiteral("--wide"), path});
    // Together with immediate binding this lets the loader make the relocated tables read-only
    // before the program's own code runs.
    QVERIFY2(headers.out.contains(QStringLiteral("GNU_RELRO")), qPrintable(headers.out));
    const Run symbols = run(QStringLiteral("readelf"), {QStringLiteral("--dyn-syms"), QStringLiteral("--wide"), path});
    // Matches imported checked variants such as __memcpy_chk@GLIBC. The "@" directly after _chk
    // keeps out __stack_chk_fail, which comes from stack protection and says nothing about
    // fortified calls. --wide stops readelf from shortening the names.
    QVERIFY2(symbols.out.contains(QRegularExpression(QStringLiteral("__\\w+_chk@"))), "no fortified libc call");
  }

  void controlFieldsMatchTheBuild() {
    QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("guest-display"));
    const QString version = field(QStringLiteral("Version"));
    // The package version may go on after the program's version, so only the beginning is compared
    // here; the file name must carry the full value.
    QVERIFY(version.startsWith(QStringLiteral(GD_VERSION)));
    QVERIFY(deb_.endsWith(QStringLiteral("/guest-display_%1_%2.deb").arg(version, field(QStringLiteral("Architecture")))));
    QDir().mkpath(dir_.filePath(QStringLiteral("control")));
    QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("--control"), deb_, dir_.filePath(QStringLiteral("control"))}).exitCode, 0);
    QFile listed(dir_.filePath(QStringLiteral("control/conffiles")));
    QVERIFY(listed.open(QIODevice::ReadOnly));
    // An exact match: the settings file is the one path dpkg treats as a configuration file, which
    // keeps an administrator's edits from being overwritten silently during an upgrade.
    QCOMPARE(listed.readAll(), QByteArray("/etc/guest-display/guest-display.json\n"));
  }

  // The libraries come from the binaries; what is only loaded at run time is named.
  void dependsOnWhatTheDisplayLoads_data() {
    QTest::addColumn<QString>("dependency");
    for (const char* name : {"libc6", "libqt6core6", "libqt6gui6", "libqt6qml6", "libqt6quick6", "libqt6svg6", "libqt6network6",
                             "librabbitmq4", "libsodium23", "qml6-module-qtquick", "qml6-module-qtquick-layouts",
                             "qml6-module-qtquick-window", "qml6-module-qtqml-workerscript", "qt6-image-formats-plugins",
                             "fonts-dejavu-core", "fonts-inter", "adduser"})
      QTest::newRow(name) << QString::fromLatin1(name);
    QTest::newRow("barcodes") << "libzint";
  }
  void dependsOnWhatTheDisplayLoads() {
    QFETCH(QString, dependency);
    const QStringList names = dependencyNames(field(QStringLiteral("Depends")));
    // Compares by prefix, because library package names can carry a suffix that differs between
    // distributions: "libqt6core6" also accepts "libqt6core6t64", and "libzint" accepts any
    // library version after it.
    QVERIFY2(std::any_of(names.begin(), names.end(), [&](const QString& name) { return name.startsWith(dependency); }),
             qPrintable(names.join(u' ')));
    // The display needs the client library, not a broker on the same machine.
    QVERIFY(!names.contains(QStringLiteral("rabbitmq-server")));
  }

  void shipsTheSettingsTemplateWithoutCredentials() {
    QFile shipped(root_ + QStringLiteral("/etc/guest-display/guest-display.json"));
    QFile source(sourcePath(QStringLiteral("config/guest-display.json")));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // Compares byte for byte with the template in the source tree, so values filled in locally
    // while packaging would show up here.
    QCOMPARE(shipped.readAll(), source.readAll());
  }

  // The unpacked programs answer without a display server: --version and --help come before
  // the application object.
  void unpackedProgramsAnswer_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // The out and err columns are fragments to be found, and an empty one matches anything; the
    // stricter rule that success prints nothing to standard error is checked separately in the
    // test.
    QTest::newRow("version") << "guest-display" << "--version" << 0 << "guest-display " GD_VERSION << "";
    QTest::newRow("help") << "guest-display" << "--help" << 0 << "/etc/guest-display/guest-display.json" << "";
    QTest::newRow("short help") << "guest-display" << "-h" << 0 << "usage: guest-display [LAUNCH-PAYLOAD]" << "";
    QTest::newRow("unknown option") << "guest-display" << "--fullscreen" << 2 << ""
                                    << "guest-display: unknown option --fullscreen";
    QTest::newRow("cli version") << "guest-display-cli" << "--version" << 0 << "guest-display-cli " GD_VERSION << "";
  }
  void unpackedProgramsAnswer() {
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables go, so that the programs have neither an X11 nor a Wayland session to connect
    // to, even when the test is started from a desktop.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A program that built its application object would abort here.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const Run answered = run(root_ + QStringLiteral("/usr/bin/") + program, {option}, env);
    QCOMPARE(answered.exitCode, exitCode);
    QVERIFY2(answered.out.contains(out), qPrintable(answered.out));
    QVERIFY2(answered.err.contains(err), qPrintable(answered.err));
    if (exitCode == 0) QVERIFY2(answered.err.isEmpty(), qPrintable(answered.err));
    if (option == QStringLiteral("--version")) {
      // The first line must name the full package version, including whatever the packaging added
      // after GD_VERSION, so the program and its package cannot disagree.
      QCOMPARE(answered.out.section(u'\n', 0, 0), program + u' ' + field(QStringLiteral("Version")));
      QVERIFY(answered.out.contains(QStringLiteral("\nQt: ") + QString::fromLatin1(qVersion())));
      QVERIFY(answered.out.contains(QStringLiteral("\nbuild number: ")));
    }
    // A rejected option must also print the usage text, on standard error together with the
    // message.
    if (exitCode == 2) QVERIFY(answered.err.contains(QStringLiteral("usage: guest-display")));
  }

  // The units as systemd reads them; their programs are the unpacked ones.
  void userUnitsVerify() {
    if (QStandardPaths::findExecutable(QStringLiteral("systemd-analyze")).isEmpty()) QSKIP("systemd-analyze is missing");
    QDir units(dir_.filePath(QStringLiteral("units")));
    QVERIFY(units.mkpath(QStringLiteral(".")));
    QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("runtime"))));
    QStringList verified;
    for (const QString& name : {QStringLiteral("guest-display.service"), QStringLiteral("guest-display-kiosk.target")}) {
      QFile unit(root_ + QStringLiteral("/usr/lib/systemd/user/") + name);
      QVERIFY(unit.open(QIODevice::ReadOnly));
      QString text = QString::fromUtf8(unit.readAll());
      // systemd-analyze verify also checks that the programs a unit starts exist. Nothing is
      // installed under /usr/bin, so the copies point into the unpacked tree.
      text.replace(QStringLiteral("/usr/bin/guest-display"), root_ + QStringLiteral("/usr/bin/guest-display"));
      QFile copy(units.filePath(name));
      QVERIFY(copy.open(QIODevice::WriteOnly));
      copy.write(text.toUtf8());
      // The copies keep their names, since systemd takes a unit's name and type from the file
      // name. Each one is closed, and so fully written, when its loop pass ends, before the check
      // reads it.
      verified << copy.fileName();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A user-mode check needs a runtime directory, which a build machine without a login session
    // may lack.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("runtime")));
    const Run checked = run(QStringLiteral("systemd-analyze"), QStringList{"--user", "--man=no", "verify"} + verified, env);
    QCOMPARE(checked.exitCode, 0);
    // Unknown keys and bad values are only warnings: any output is a fault.
    QVERIFY2(checked.out.isEmpty() && checked.err.isEmpty(), qPrintable(checked.out + checked.err));
  }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
