/*
 * Fills the greeting and logo of the welcome screen again whenever other services are set. The
 * built-in mark is put in place first, so missing services, a missing design or an unusable
 * setting still leave a logo.
 */
#include "views/home/WelcomeViewModel.h"

#include "branding/AppAssets.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/tools/ZelborTools.h"
#include "branding/translate/AppTranslates.h"

#include <QUrl>

WelcomeViewModel::WelcomeViewModel(QObject* parent) : QObject(parent) {}

void WelcomeViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  read();
  emit changed();
}

void WelcomeViewModel::read() {
  greeting_ = Translates::shown(AppTranslates::welcomeGreeting);
  logoAsset_ = QString::fromLatin1(builtInLogo);
  logoSource_.clear();
  if (!services_ || !services_->design) return;
  const DesignConfig& design = services_->design->designConfig();
  // The splash logo wins over the header logo. A setting with the path "/img/logo.png" is looked
  // up as "assets/images/logo.png"; one ending in a slash gives no name and is passed over.
  for (const auto& setting : {design.splashScreenLogo, design.headerLogo}) {
    if (!setting || setting->isEmpty()) continue;
    // Only the file name of the setting is used: the picture is one of the bundled assets.
    const QString name = ZelborTools::safeFileName(QUrl(*setting).path().section(u'/', -1));
    const QString asset = QStringLiteral("assets/images/") + name;
    if (name.isEmpty() || !AppAssets::exists(asset)) continue;
    logoSource_ = AppAssets::url(asset);
    logoAsset_.clear();
    return;
  }
}
