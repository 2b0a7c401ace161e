/*
 * Draws a brand in many states and looks and judges the result, for the commands lint-brand and
 * gallery. parseLintArgs checks the arguments, readBrand finds the brand's own preset and theme,
 * plan lists the jobs, renderAll runs and lints them, and lint reports. The drawing is done by
 * child processes of this same program, called with its render command, so a crash or hang there
 * costs one finding and not the run. Each child leaves a picture and an items file for the checks
 * to read. A QCoreApplication has to exist before lint is called.
 */
#include "tools/cli/BrandLintCommand.h"

#include "branding/AppAssets.h"
#include "branding/models/BuildConfig.h"
#include "tools/brandlint/BrandStates.h"
#include "tools/brandlint/CodeReader.h"
#include "tools/brandlint/GalleryPage.h"
#include "tools/brandlint/LintReport.h"
#include "tools/brandlint/RenderLint.h"
#include "tools/cli/CliCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>

namespace {

const QStringList kPresets{"basic", "classic", "modern"};
const QStringList kThemes{"light", "dark"};
// A render settles within seconds; a minute and a half on a loaded machine is a hung one.
constexpr int renderTimeoutMs = 90 * 1000;

// The defaults leave nothing filtered out: two sizes, three presets and two themes make 12 renders
// for each state.
struct LintArgs {
  bool gallery = false;
  QString buildConfig;
  QString out;
  bool json = false;
  bool all = false;
  int jobs = 1;
  QStringList sizes{"1920x1080", "1024x768"};
  QStringList presets = kPresets;
  QStringList themes = kThemes;
  QStringList states = BrandStates::names();
};

// One unknown name refuses the whole list, and so does an empty list, which is what a value of
// only commas leaves.
bool validList(const QStringList& values, const QStringList& known) {
  if (values.isEmpty()) return false;
  for (const QString& value : values)
    if (!known.contains(value)) return false;
  return true;
}

// Takes a width and height of 16 to 8192, both ends included. 1920x1080 passes; 1920x has an empty
// second part that is no number, and 1920x1080x2 has three parts.
bool validSizes(const QStringList& sizes) {
  if (sizes.isEmpty()) return false;
  for (const QString& size : sizes) {
    const QStringList parts = size.split(u'x');
    bool okW = false, okH = false;
    if (parts.size() != 2) return false;
    const int w = parts[0].toInt(&okW), h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  }
  return true;
}

std::optional<LintArgs> parseLintArgs(int argc, char** argv, std::ostream& err) {
  LintArgs args;
  args.gallery = std::strcmp(argv[1], "gallery") == 0;
  for (int i = 2; i < argc; ++i) {
    const QString arg = QString::fromUtf8(argv[i]);
    // These flags stand alone and belong to lint-brand. After gallery they fall through and are
    // refused below, as lacking a value or as unknown.
    if (arg == u"--json" && !args.gallery) {
      args.json = true;
      continue;
    }
    if (arg == u"--all" && !args.gallery) {
      args.all = true;
      continue;
    }
    if (i + 1 >= argc) {
      err << "missing value for " << arg.toStdString() << '\n';
      return std::nullopt;
    }
    const QString value = QString::fromUtf8(argv[++i]);
    const QStringList list = value.split(u',', Qt::SkipEmptyParts);
    bool ok = true;
    if (arg == u"--build-config") args.buildConfig = value;
    else if (arg == u"--out" && args.gallery) args.out = value;
    else if (arg == u"--sizes") ok = validSizes(args.sizes = list);
    else if (arg == u"--presets") ok = validList(args.presets = list, kPresets);
    else if (arg == u"--themes") ok = validList(args.themes = list, kThemes);
    else if (arg == u"--states") ok = validList(args.states = list, BrandStates::names());
    else if (arg == u"--jobs") {
      // toInt clears ok when the value is not a number. At least one job is needed, as renderAll
      // takes the front of a queue that would otherwise be empty.
      args.jobs = value.toInt(&ok);
      ok = ok && args.jobs >= 1 && args.jobs <= 16;
    } else {
      err << "unknown option: " << arg.toStdString() << '\n';
      return std::nullopt;
    }
    if (!ok) {
      err << "bad value for " << arg.toStdString() << ": " << value.toStdString() << '\n';
      return std::nullopt;
    }
  }
  if (args.gallery && args.out.isEmpty()) {
    err << "--out DIR is required\n";
    return std::nullopt;
  }
  return args;
}

// The brand's own preset and theme, read as the display reads them.
struct OwnLook {
  QString preset;
  QString theme;
};

std::optional<OwnLook> readBrand(const LintArgs& args, std::ostream& err) {
  std::optional<QByteArray> text;
  if (args.buildConfig.isEmpty()) {
    text = AppAssets::read(QString::fromLatin1(AppAssets::buildConfig));
  } else {
    QFile file(args.buildConfig);
    if (file.open(QIODevice::ReadOnly)) text = file.readAll();
    else err << "cannot read " << args.buildConfig.toStdString() << ": " << file.errorString().toStdString() << '\n';
  }
  if (!text) return std::nullopt;
  try {
    const DesignConfig& design = BuildConfig::fromText(*text).generalConfig.designConfig;
    const QString preset = design.isClassic() ? QStringLiteral("classic") : design.isModern() ? QStringLiteral("modern") : QStringLiteral("basic");
    // A theme the brand leaves open depends on the preset: dark for classic, light for basic and
    // modern.
    const ColorTheme theme = design.colorTheme.value_or(design.isClassic() ? ColorTheme::dark : ColorTheme::light);
    return OwnLook{preset, theme == ColorTheme::dark ? QStringLiteral("dark") : QStringLiteral("light")};
  } catch (const std::exception& e) {
    err << "decode error: " << e.what() << '\n';
    return std::nullopt;
  }
}

// Own preset and theme first, then every other the debug switches can set.
std::vector<std::pair<QString, QString>> looks(const LintArgs& args, const OwnLook& own) {
  // For a brand in basic and dark the order is basic dark, basic light, classic dark, classic
  // light, modern dark, modern light. The filters come last, so the own look is left out too when
  // its preset or theme was not asked for.
  QStringList presets{own.preset}, themes{own.theme};
  for (const QString& p : kPresets) if (!presets.contains(p)) presets << p;
  for (const QString& t : kThemes) if (!themes.contains(t)) themes << t;
  std::vector<std::pair<QString, QString>> found;
  for (const QString& p : presets)
    for (const QString& t : themes)
      if (args.presets.contains(p) && args.themes.contains(t)) found.emplace_back(p, t);
  return found;
}

struct Job {
  RenderKey key;
  QStringList arguments;
  QString picture;
  QString items;
};

// The nesting sets the order of what follows: by size, then state, then look. Renders are linted
// and reported in this order, and the gallery page takes its headings from it.
std::vector<Job> plan(const LintArgs& args, const OwnLook& own, const QString& pictures, const QString& work) {
  const auto states = BrandStates::write(work);
  std::vector<Job> jobs;
  for (const QString& size : args.sizes)
    for (const auto& state : states) {
      if (!args.states.contains(state.name)) continue;
      for (const auto& [preset, theme] : looks(args, own)) {
        Job job;
        job.key = {state.name, preset, theme, size};
        job.picture = QDir(pictures).filePath(job.key.fileName());
        job.items = QDir(work).filePath(job.key.fileName() + QStringLiteral(".json"));
        job.arguments = QStringList{"render", "--size", size, "--out", job.picture, "--items", job.items} + state.renderArguments;
        if (!args.buildConfig.isEmpty()) job.arguments << "--build-config" << args.buildConfig;
        // The brand's own look is drawn as the display draws it, without the debug switches.
        if (preset != own.preset || theme != own.theme) job.arguments << "--preset" << preset << "--theme" << theme;
        jobs.push_back(std::move(job));
      }
    }
  return jobs;
}

LintFinding renderFailed(const Job& job, const QString& why) {
  LintFinding found;
  found.render = job.key;
  // This check name marks a render that failed: renderAll looks for it to tell whether there is a
  // picture to show.
  found.check = QStringLiteral("render");
  found.verdict = LintVerdict::error;
  found.note = why.trimmed().left(300);
  return found;
}

std::vector<LintFinding> lintOne(const Job& job, QProcess& process) {
  // A render that was killed for taking too long does not count as a normal exit and ends up here.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return {renderFailed(job, QString::fromUtf8(process.readAllStandardError()))};
  QFile items(job.items);
  const QImage image(job.picture);
  if (image.isNull() || !items.open(QIODevice::ReadOnly)) return {renderFailed(job, QStringLiteral("no picture or items written"))};
  try {
    return RenderLint::check(job.key, image, Json::parse(items.readAll().toStdString()));
  } catch (const std::exception& e) {
    // Items that are not valid JSON or hold a value of the wrong type fail this render alone; the
    // others go on.
    return {renderFailed(job, QString::fromUtf8(e.what()))};
  }
}

// Runs the renders, up to jobs at once, and lints each from its own picture and items.
struct Outcome {
  std::vector<LintFinding> findings;
  std::vector<GalleryPage::Render> renders;
};

// The oldest process is at the front of the queue and is the one waited for, so results keep the
// order of jobs whichever ends first. With two at once and jobs A, B and C, C starts when A has
// been dealt with, even if B ended earlier.
Outcome renderAll(const std::vector<Job>& jobs, int parallel, std::ostream& err) {
  Outcome outcome;
  const QString self = QCoreApplication::applicationFilePath();
  std::deque<std::pair<const Job*, std::unique_ptr<QProcess>>> running;
  std::size_t next = 0, done = 0;
  while (done < jobs.size()) {
    while (next < jobs.size() && running.size() < static_cast<std::size_t>(parallel)) {
      auto process = std::make_unique<QProcess>();
      process->start(self, jobs[next].arguments);
      // Holds a pointer into jobs, which must not change while the loop runs. QProcess can be
      // neither copied nor moved, hence the unique_ptr.
      running.emplace_back(&jobs[next++], std::move(process));
    }
    auto [job, process] = std::move(running.front());
    running.pop_front();
    // The limit counts from when this wait begins, so a process that ran behind others may have
    // had longer. After a kill the second wait lets the exit status be set before lintOne reads
    // it.
    if (!process->waitForFinished(renderTimeoutMs)) {
      process->kill();
      process->waitForFinished(5000);
    }
    ++done;
    // Progress goes to err, so with --json out holds the JSON and nothing else.
    err << "render " << done << " of " << jobs.size() << ": " << job->key.fileName().toStdString() << std::endl;
    auto found = lintOne(*job, *process);
    // Read before the loop below moves the findings away. Looking at the first is enough, as a
    // failed render has no other.
    const bool drawn = found.empty() || found.front().check != u"render";
    outcome.renders.push_back({job->key, drawn});
    for (auto& f : found) outcome.findings.push_back(std::move(f));
  }
  return outcome;
}

int lint(const LintArgs& args, std::ostream& out, std::ostream& err) {
  const auto own = readBrand(args, err);
  if (!own) return cliDecodeError;
  if (!CodeReader::available()) err << "note: built without zbar (libzbar-dev): codes are not checked\n";
  // Has to live until renderAll returns: the items files are in it, and for lint-brand the
  // pictures too. Its destructor removes the folder.
  QTemporaryDir work;
  if (args.gallery && !QDir().mkpath(args.out)) {
    err << "cannot create " << args.out.toStdString() << '\n';
    return cliUsage;
  }
  const QString pictures = args.gallery ? args.out : work.path();
  const auto jobs = plan(args, *own, pictures, work.path());
  const Outcome outcome = renderAll(jobs, args.jobs, err);
  const int errors = LintReport::count(outcome.findings, LintVerdict::error);
  if (args.gallery) {
    const QString brand = args.buildConfig.isEmpty() ? QStringLiteral("built-in brand") : QFileInfo(args.buildConfig).fileName();
    QFile page(QDir(args.out).filePath(QStringLiteral("index.html")));
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        page.write(GalleryPage::html(brand, outcome.renders, outcome.findings).toUtf8()) < 0) {
      err << "cannot write " << page.fileName().toStdString() << '\n';
      return cliUsage;
    }
    out << "wrote " << page.fileName().toStdString() << ": " << LintReport::summary(outcome.findings, static_cast<int>(jobs.size())).toStdString() << '\n';
    // Errors do not change the gallery's exit code; they are marked on the page and counted in the
    // summary.
    return cliOk;
  }
  if (args.json) {
    out << LintReport::toJson(outcome.findings, args.all).dump(2) << '\n';
  } else {
    LintReport::printTable(out, outcome.findings, args.all);
    out << LintReport::summary(outcome.findings, static_cast<int>(jobs.size())).toStdString() << '\n';
  }
  return errors > 0 ? 1 : cliOk;
}

}  // namespace

void printBrandLintUsage(std::ostream& out) {
  out << "  lint-brand [--build-config FILE] [--json] [--all] [--sizes WxH,...] [--presets P,...] [--themes T,...]\n"
      << "             [--states S,...] [--jobs N]\n"
      << "                                                  draws the brand in every state, preset and theme and\n"
      << "                                                  checks contrast, cut texts, fonts, pictures and codes;\n"
      << "                                                  exit 0 no error, 1 an error, 2 the brand does not decode\n"
      << "  gallery --out DIR [--build-config FILE] [the same filters]\n"
      << "                                                  the same renders as PNG files and DIR/index.html\n";
}

int runBrandLintCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // Here -1 says that the arguments name neither command, as opposed to the exit code of a run.
  if (argc < 2 || (std::strcmp(argv[1], "lint-brand") != 0 && std::strcmp(argv[1], "gallery") != 0)) return -1;
  const auto args = parseLintArgs(argc, argv, err);
  if (!args) {
    printBrandLintUsage(err);
    return cliUsage;
  }
  // Qt gets the program name only, so it does not see the tool's own options. QCoreApplication
  // keeps referring to the count and the array, so both are declared before it and outlive it.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QCoreApplication application(qtArgc, qtArgv);
  return lint(*args, out, err);
}
