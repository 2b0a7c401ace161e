/*
 * Resolves a setting key to a picture address for the view to show. A new key and a design update
 * both lead to refresh(), which reads the setting again, looks it up on the debug backend's host
 * or else among the bundled assets, and keeps the result in source_. An empty source_ means not
 * configured, and the view then has fallbackSource() to draw. The services are looked up in the
 * registry as they are needed, not held by the model.
 */
#include "views/promo/PlaceholderModel.h"

#include "branding/AppAssets.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/DesignSwitch.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/tools/ZelborTools.h"
#include "support/app/Registry.h"
#include "views/common/CachedImageProvider.h"

#include <QUrl>

namespace {

std::optional<QString> setting(const QString& key) {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return std::nullopt;
  const DesignConfig& design = DesignSwitch::effectiveDesign();
  if (key == u"promotion_banner_placeholder") return design.promotionBannerPlaceholder;
  if (key == u"dish_placeholder") return design.dishPlaceholder;
  return std::nullopt;
}

// The debug backend's host while its configuration is in use, else empty.
QString debugHost() {
  auto& registry = Registry::instance();
  if (!registry.isRegistered<ServiceZelborBuildConfig>()) return {};
  const auto& buildConfig = registry.get<ServiceZelborBuildConfig>();
  if (!buildConfig.useBackendConfig() || buildConfig.debugUrl().isEmpty()) return {};
  // With the port when the URL names one, so a backend on its own port serves too.
  const QUrl url(buildConfig.debugUrl());
  // QUrl::port() is -1 when the URL names no port. Host "h" with port 8080 gives "h:8080", without
  // one just "h"; the URL's scheme and path are dropped.
  return url.port() == -1 ? url.host() : url.host() + u':' + QString::number(url.port());
}

}  // namespace

PlaceholderModel::PlaceholderModel(QObject* parent) : QObject(parent) {
  // The bus is looked up only here, so it has to be registered before the model is built for
  // design updates to reach refresh().
  if (Registry::instance().isRegistered<ToolsEventBus>())
    designSubscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { refresh(); });
}

void PlaceholderModel::setSettingKey(const QString& key) {
  if (key == settingKey_) return;
  settingKey_ = key;
  refresh();
}

void PlaceholderModel::refresh() {
  // Cleared first, so that a value that can't be resolved leaves no picture of the former key
  // behind.
  source_.clear();
  const std::optional<QString> value = setting(settingKey_);
  if (value && !value->isEmpty()) {
    if (const QString host = debugHost(); !host.isEmpty()) {
      const QString link = ZelborTools::useGlobalLinkIfNeed(*value, QStringLiteral("https://") + host, ZelborTools::LinkVariant::image);
      source_ = CachedImageProvider::source(link);
    } else {
      // Only the file name of the setting is used: the picture is one of the bundled assets.
      const QString name = ZelborTools::safeFileName(QUrl(*value).path().section(u'/', -1));
      const QString asset = QStringLiteral("assets/images/") + name;
      if (!name.isEmpty() && AppAssets::exists(asset)) source_ = AppAssets::url(asset);
    }
  }
  // Sent even when source_ came out the same, because settingKey and fallbackSource notify through
  // this signal too.
  emit changed();
}

QString PlaceholderModel::fallbackSource() const {
  if (settingKey_ == u"dish_placeholder") return AppAssets::url(QStringLiteral("assets/images/dish_stub.svg"));
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return {};
  return AppAssets::url(designedAsset());
}
