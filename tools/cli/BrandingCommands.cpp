/*
 * Answers two questions about a build configuration file: which design results from it, and which
 * text it gives for a translation key or a count. runBrandingCommand picks the command and has
 * parseArgs sort the words. Each handler then opens a BrandingSession, which fills the registry,
 * and calls load() before it asks a service for anything, since the services share the
 * configuration stored there. A file that cannot be loaded does not stop the run: the answer comes
 * from the built-in configuration, and the exit code still reports the failure.
 */
#include "tools/cli/BrandingCommands.h"

#include "branding/AppAssets.h"
#include "tools/cli/CliCommands.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "branding/services/ServiceZelborBaseUrl.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"
#include "branding/translate/AppTranslates.h"
#include "branding/translate/Translate.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <iostream>
#include <optional>

namespace {

struct BrandingArgs {
  // argv[1] as typed; runBrandingCommand has already matched it against the two command names.
  QString command;
  QString buildConfig;
  // Empty means the option was not given, which leaves the configuration's own value alone; the
  // word "default" is a given value and is handled in effectiveDesign.
  std::optional<QString> preset;
  std::optional<QString> theme;
  QStringList positional;
};

std::optional<BrandingArgs> parseArgs(int argc, char** argv) {
  BrandingArgs args;
  args.command = QString::fromUtf8(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const QString arg = QString::fromUtf8(argv[i]);
    const bool hasValue = i + 1 < argc;
    // An option in last place has no value, so it falls through to the "--" test below and fails
    // the parse. Words with a single dash are positional, which lets a negative COUNT such as -3
    // reach translate().
    if (arg == u"--build-config" && hasValue) args.buildConfig = QString::fromUtf8(argv[++i]);
    else if (arg == u"--preset" && hasValue) args.preset = QString::fromUtf8(argv[++i]);
    else if (arg == u"--theme" && hasValue) args.theme = QString::fromUtf8(argv[++i]);
    else if (arg.startsWith(u"--")) return std::nullopt;
    else args.positional << arg;
  }
  if (args.buildConfig.isEmpty()) return std::nullopt;
  return args;
}

// The branding services on their own registry, with settings in a throw-away home so
// that the check never touches a display's settings. Nothing is logged.
class BrandingSession {
 public:
  BrandingSession() {
    // Set before any service is registered, so the storage init() at the end of this constructor
    // already runs with it.
    if (qEnvironmentVariableIsEmpty("GUEST_DISPLAY_HOME")) qputenv("GUEST_DISPLAY_HOME", home_.path().toUtf8());
    auto& registry = Registry::instance();
    registry.registerSingleton<Config>(std::make_shared<Config>());
    registry.registerLazySingleton<ToolsStorage>([] { return std::make_shared<ToolsStorage>(); });
    registry.registerLazySingleton<ToolsEventBus>([] { return std::make_shared<ToolsEventBus>(); });
    registry.registerLazySingleton<Translate>([] { return std::make_shared<Translate>(); });
    registry.registerLazySingleton<ServiceZelborBuildConfig>([] { return std::make_shared<ServiceZelborBuildConfig>(); });
    registry.registerLazySingleton<ServiceZelborDesign>([] { return std::make_shared<ServiceZelborDesign>(); });
    registry.registerLazySingleton<ServiceZelborBaseUrl>([] { return std::make_shared<ServiceZelborBaseUrl>(); });
    di<ToolsStorage>().init();
  }

  // Loads the file as the display loads its asset file; on failure the built-in
  // configuration is used (the backend is not asked) and the error is returned.
  std::optional<QString> load(const QString& path) {
    QFile file(path);
    try {
      // Thrown rather than returned, so that an unreadable file and a text that does not decode
      // share the one fallback in the handler below.
      if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path + ": " + file.errorString()).toStdString());
      di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(file.readAll()));
      return std::nullopt;
    } catch (const std::exception& e) {
      auto& service = di<ServiceZelborBuildConfig>();
      service.setBuildConfig(service.debugConfig());
      return QString::fromUtf8(e.what());
    }
  }

 private:
  // QTemporaryDir deletes its directory when destroyed, so the directory lasts exactly as long as
  // the session.
  QTemporaryDir home_;
};

// Prints the design as JSON on out and keeps messages on err, so the output can be piped even
// after a fallback. The overrides go in after load() and before designConfig() is read, so the
// printed design includes them.
int effectiveDesign(const BrandingArgs& args, std::ostream& out, std::ostream& err) {
  BrandingSession session;
  const auto error = session.load(args.buildConfig);
  if (error) err << "error: " << error->toStdString() << "\nshowing the built-in configuration instead\n";
  try {
    auto& design = di<ServiceZelborDesign>();
    // "default" in any letter case passes nullopt, that is, no override; another value is passed
    // on as typed. Without the option the setter is not called at all.
    if (args.theme) design.setDesignConfigColor(args.theme->compare(u"default", Qt::CaseInsensitive) == 0 ? std::nullopt : args.theme);
    if (args.preset) design.setDesignConfigType(args.preset->compare(u"default", Qt::CaseInsensitive) == 0 ? std::nullopt : args.preset);
    out << design.designConfig().toJson().dump(2) << '\n';
  } catch (const std::exception& e) {
    err << "error: the overrides do not give a design: " << e.what() << '\n';
    return cliDecodeError;
  }
  return error ? cliDecodeError : cliOk;
}

int translate(const BrandingArgs& args, std::ostream& out, std::ostream& err) {
  // The two-word form counts as plural only when the first word is pluralBonus. A lone pluralBonus
  // is looked up as an ordinary key, and two words starting with anything else get the usage line
  // before a session is opened.
  const bool plural = args.positional.size() == 2 && args.positional[0] == u"pluralBonus";
  if (args.positional.size() != 1 && !plural) {
    err << "usage: translate --build-config FILE KEY | translate --build-config FILE pluralBonus COUNT\n";
    return cliUsage;
  }
  BrandingSession session;
  const auto error = session.load(args.buildConfig);
  if (error) err << "error: " << error->toStdString() << "\nshowing the built-in configuration instead\n";
  try {
    di<Translate>().init();
  } catch (const std::exception& e) {
    err << "error: " << e.what() << '\n';
    return cliDecodeError;
  }
  if (plural) {
    bool ok = false;
    const long long count = args.positional[1].toLongLong(&ok);
    // toLongLong clears ok for text that is not a number and for one beyond 64 bits, so "2.5" and
    // "abc" both end here.
    if (!ok) {
      err << "COUNT must be a whole number\n";
      return cliUsage;
    }
    out << Translates::pluralBonus(count).toStdString() << '\n';
  } else {
    const auto key = Translates::fromName(args.positional[0]);
    if (!key) {
      err << "unknown translation key: " << args.positional[0].toStdString() << '\n';
      return cliUsage;
    }
    out << Translates::shown(*key).toStdString() << '\n';
  }
  // A text was printed, but it came from the built-in configuration if load() failed; the exit
  // code is then 2, so a script does not take it for the file's own text.
  return error ? cliDecodeError : cliOk;
}

}  // namespace

void printBrandingUsage(std::ostream& out) {
  out << "  effective-design --build-config FILE [--preset P] [--theme T]  the effective design of a build configuration\n"
      << "  translate --build-config FILE KEY               a text as the display shows it\n"
      << "  translate --build-config FILE pluralBonus COUNT the word for points for COUNT\n";
}

int runBrandingCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // The argc test comes first because argv[1] is read here and again in parseArgs. The -1 is
  // distinct from the CliExit codes, so a caller can tell "not mine" from a result.
  if (argc < 2 || (std::strcmp(argv[1], "effective-design") != 0 && std::strcmp(argv[1], "translate") != 0)) return -1;
  const auto args = parseArgs(argc, argv);
  if (!args) {
    err << "usage:\n";
    printBrandingUsage(err);
    return cliUsage;
  }
  if (args->command == u"effective-design") return effectiveDesign(*args, out, err);
  return translate(*args, out, err);
}
