/*
 * Reads the brand's images at start-up and records for each path whether the read worked, so that
 * later checks are plain hash lookups. init loads the name table, then the preloader image, and
 * last queues the font registration. The build configuration must be set before init, because
 * getBuildConfig throws without one.
 */
#include "branding/services/ServiceAssets.h"

#include "branding/AppAssets.h"
#include "support/utils/UnhandledErrors.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/utils/CaughtErrors.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/tools/FontsLoader.h"

#include <QTimer>

void ServiceAssets::init() {
  if (initialized_) {
    logT(QStringLiteral("Skip - already init"));
    return;
  }
  initialized_ = true;
  loadNameTable();

  const BuildConfig buildConfig = di<ServiceZelborBuildConfig>().getBuildConfig();
  if (const auto& preloader = buildConfig.generalConfig.designConfig.preloaderFile) {
    // Keeps the part after the last slash: media/intro.png is looked up as
    // assets/images/intro.png, and a value ending in a slash gives no name and is skipped.
    const QString name = preloader->section(u'/', -1);
    if (!name.isEmpty()) loadAsset(QStringLiteral("assets/images/") + name);
  }

  // Font registration runs after start-up has moved on; its failures are unhandled errors.
  QTimer::singleShot(0, [buildConfig] {
    // Qt does not support exceptions that leave a slot, so they end here. The lambda owns a copy
    // of the configuration, since init has returned by then.
    try {
      FontsLoader().loadFonts(buildConfig);
    } catch (const std::exception& e) {
      UnhandledErrors::report(QString::fromUtf8(e.what()));
    }
  });
}

void ServiceAssets::loadNameTable() {
  try {
    QString error;
    const auto text = AppAssets::read(AppAssets::buildAssets, &error);
    if (!text) throw std::runtime_error(error.toStdString());
    if (text->trimmed().isEmpty()) return;
    const Json json = JsonReader::parse(std::string_view(text->constData(), static_cast<size_t>(text->size())));
    const JsonReader root(json);
    root.requireObject();
    // Filled apart and assigned when complete, so an exception midway leaves names_ unchanged.
    QHash<QString, QString> names;
    for (auto it = json.begin(); it != json.end(); ++it)
      names.insert(QString::fromStdString(it.key()), QString::fromStdString(root.string(it.key().c_str())));
    names_ = names;
    for (const QString& path : names_) loadAsset(path);
  } catch (const std::exception& e) {
    logE(QStringLiteral("Failed load assets"), e);
    CaughtErrors::report(std::current_exception());
  }
}

void ServiceAssets::loadAsset(const QString& path) {
  logI(QStringLiteral("Попытка загрузить файл: ") + path);
  if (AppAssets::read(path)) {
    paths_.insert(path, true);
    logI(QStringLiteral("Файл ") + path + QStringLiteral(" успешно загружен"));
  } else {
    paths_.insert(path, false);
    logI(QStringLiteral("Ошибка при загрузке файла: ") + path + QStringLiteral(". Файл не существует или недоступен."));
  }
}

bool ServiceAssets::isAssetExists(const QString& path) const {
  // A path recorded as failed answers false at once; the name table is consulted only for a path
  // that was not tried itself.
  if (auto it = paths_.constFind(path); it != paths_.constEnd()) return *it;
  const QString mapped = names_.value(path, QStringLiteral("fake"));
  return paths_.value(mapped, false);
}
