/*
 * Resolves one placeholder setting to an image source. New services, another key or a design event
 * lead to refresh(), which works source_ out from scratch: a link on the debug host if there is
 * one, else a bundled asset, else empty. An empty source_ is also what makes configured() false,
 * and the view can then take fallbackSource().
 */
#include "views/promo/PlaceholderViewModel.h"

#include "branding/AppAssets.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/tools/ZelborTools.h"
#include "views/common/CachedImageProvider.h"

#include <QUrl>

namespace {

// The preset's own promotion picture.
QString designedPromotionAsset(const DesignConfig& design) {
  if (design.isClassic()) return QStringLiteral("assets/classic/image_promo.png");
  if (design.isModern()) return QStringLiteral("assets/modern/image_promo.png");
  return QStringLiteral("assets/basic/image_promo.png");
}

}  // namespace

// The gate gets the same refresh() that the design handler skips while the gate is closed.
PlaceholderViewModel::PlaceholderViewModel(QObject* parent) : QObject(parent), gate_(this, [this] { refresh(); }) {}

void PlaceholderViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  designSubscription_.reset();
  if (services_ && services_->events)
    designSubscription_ = services_->events->subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) {
      if (gate_.open()) refresh();
    });
  emit servicesChanged();
  refresh();
}

// No design, an unknown key and an unset value all give nullopt, which refresh() treats like an
// empty string.
std::optional<QString> PlaceholderViewModel::setting() const {
  if (!services_ || !services_->design) return std::nullopt;
  const DesignConfig& design = services_->design->designConfig();
  if (settingKey_ == u"promotion_banner_placeholder") return design.promotionBannerPlaceholder;
  if (settingKey_ == u"dish_placeholder") return design.dishPlaceholder;
  return std::nullopt;
}

QString PlaceholderViewModel::debugHost() const {
  if (!services_ || !services_->buildConfig) return {};
  const ServiceZelborBuildConfig& buildConfig = *services_->buildConfig;
  if (!buildConfig.useBackendConfig() || buildConfig.debugUrl().isEmpty()) return {};
  // With the port when the URL names one, so a backend on its own port serves too.
  const QUrl url(buildConfig.debugUrl());
  return url.port() == -1 ? url.host() : url.host() + u':' + QString::number(url.port());
}

void PlaceholderViewModel::setSettingKey(const QString& key) {
  if (key == settingKey_) return;
  settingKey_ = key;
  refresh();
}

void PlaceholderViewModel::refresh() {
  // Cleared first, so every path below that finds no picture ends unconfigured.
  source_.clear();
  const std::optional<QString> value = setting();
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
  // Emitted even if source_ came out the same, because the key and the fallback picture share this
  // signal.
  emit changed();
}

QString PlaceholderViewModel::fallbackSource() const {
  // Needs no design, so it works before the services are set.
  if (settingKey_ == u"dish_placeholder") return AppAssets::url(QStringLiteral("assets/images/dish_stub.svg"));
  if (!services_ || !services_->design) return {};
  return AppAssets::url(designedPromotionAsset(services_->design->designConfig()));
}
