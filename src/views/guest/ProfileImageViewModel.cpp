/*
 * Chooses the guest's picture and the placeholders for it, each as a circle-shaped source of
 * CachedImageProvider. read() works from the most certain choice outwards: the default asset, then
 * a bundled asset named by the neutral setting, then the configured image itself when a base
 * address is there.
 */
#include "views/guest/ProfileImageViewModel.h"

#include "app/models/context/Order.h"
#include "branding/AppAssets.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/tools/ZelborTools.h"
#include "views/common/CachedImageProvider.h"

#include <QUrl>

namespace {

QString circle(const QString& url) {
  return CachedImageProvider::source(url, CachedImageProvider::Shape::circle);
}

}  // namespace

ProfileImageViewModel::ProfileImageViewModel(QObject* parent) : GuestPanelViewModel(parent) {}

QString ProfileImageViewModel::debugImageBase() const {
  return services() && services()->buildConfig ? services()->buildConfig->debugImageBase() : QString();
}

void ProfileImageViewModel::read() {
  const Order* order = currentOrder();
  const QString url = order && order->client ? QString::fromStdString(order->client->imageUrl) : QString();
  pictureSource_ = url.isEmpty() ? QString() : circle(url);

  std::optional<QString> female, male, neutral;
  if (services() && services()->design) {
    const DesignConfig& design = services()->design->designConfig();
    female = design.avatarPlaceholderFemale;
    male = design.avatarPlaceholderMale;
    neutral = design.avatarPlaceholderNeutral;
  }
  // The female and male settings count only for this flag; the placeholder picture is taken from
  // the neutral one.
  defaultPlaceholder_ = !female && !male && !neutral;
  QString asset = QString::fromLatin1(defaultAsset);
  // A setting ending in /img/guest.png is reduced to guest.png; when no bundled asset has that
  // name, the default asset stays.
  if (neutral) {
    // Only the file name of the setting is used: the picture is one of the bundled assets.
    const QString name = ZelborTools::safeFileName(QUrl(*neutral).path().section(u'/', -1));
    if (!name.isEmpty() && AppAssets::exists(QStringLiteral("assets/images/") + name))
      asset = QStringLiteral("assets/images/") + name;
  }
  placeholderAssetSource_ = circle(AppAssets::url(asset));
  const QString base = debugImageBase();
  // Needs both a non-empty setting and a base; otherwise it equals the asset source, which is
  // therefore computed first.
  placeholderSource_ = neutral && !neutral->isEmpty() && !base.isEmpty()
                           ? circle(ZelborTools::useGlobalLinkIfNeed(*neutral, base, ZelborTools::LinkVariant::image))
                           : placeholderAssetSource_;
}
