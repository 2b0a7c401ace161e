/*
 * Works out the look of the designed controls from the effective design and keeps it in fields
 * that the property getters hand to QML. The constructor subscribes to design updates and then
 * refreshes once itself. Each refresh takes the active preset's palette, lets the design's own
 * overrides replace some values, looks up the progress image and emits one signal for all
 * properties. While ServiceZelborDesign is not registered, a refresh changes nothing and caps()
 * returns its text as it came.
 */
#include "views/widgets/designed/DesignedControls.h"

#include "branding/AppAssets.h"
#include "branding/design/Design.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/DesignSwitch.h"
#include "branding/services/ServiceAssets.h"
#include "support/libs/logger/Log.h"

namespace {

QColor withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

}  // namespace

DesignedControls::DesignedControls(QObject* parent) : QObject(parent) {
  // Without a registered bus there is no subscription, and a later refresh needs a direct call to
  // refresh().
  if (Registry::instance().isRegistered<ToolsEventBus>())
    subscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { refresh(); });
  refresh();
}

QString DesignedControls::caps(const QString& text) const {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return text;
  return DesignSwitch::effectiveDesign().isDefaultUpperCase() ? text.toUpper() : text;
}

void DesignedControls::refresh() {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return;
  try {
    const DesignConfig& design = DesignSwitch::effectiveDesign();
    const bool dark = isDark();
    // The palette's two text colours, for a button text that would not read on its fill.
    QColor textA, textB;
    // The three branches fill the same fields, so a change of preset leaves no value of the
    // previous one behind. A field added to one branch has to be set in the other two as well.
    configSwitch(
        [&](const DesignConfigBasic& p) {
          primaryBackground_ = p.colorGeneralFF1E1E;
          primaryBackgroundDisabled_ = p.colorBasicF8F8F8;
          primaryText_ = p.colorBasicF8F8F8;
          primaryTextDisabled_ = p.colorBasicD8D8D8;
          textA = p.colorBasicF8F8F8;
          textB = p.color101010;
          primaryDisabledCover_ = Qt::transparent;
          // Alphas count to 255: 102 is 40 %, 153 is 60 % and 77 is about 30 %.
          preloaderTone_ = withAlpha(p.colorPlain000000, 102);
          iconColor_ = p.color101010;
          shimmerLow_ = withAlpha(p.colorBasicD8D8D8, 77);
          shimmerHigh_ = withAlpha(p.colorBasicD8D8D8, 153);
          buttonRadius_ = 4;
          return 0;
        },
        [&](const DesignConfigClassic& p) {
          primaryBackground_ = p.colorGeneralD1B155;
          primaryBackgroundDisabled_ = p.colorSecondary625225;
          primaryText_ = p.colorBasic080808;
          primaryTextDisabled_ = p.colorBasic080808;
          textA = p.colorBasic080808;
          textB = p.colorBasicF8F8F8;
          primaryDisabledCover_ = Qt::transparent;
          preloaderTone_ = withAlpha(p.colorSuperDark303030, 204);
          iconColor_ = p.colorBasicD8D8D8;
          shimmerLow_ = withAlpha(p.colorBasicD8D8D8, 77);
          shimmerHigh_ = withAlpha(p.colorBasicD8D8D8, 153);
          buttonRadius_ = 0;
          return 0;
        },
        [&](const DesignConfigModern& p) {
          primaryBackground_ = p.colorSecondaryFFDC60;
          primaryBackgroundDisabled_ = p.colorDark583030;
          primaryText_ = dark ? p.colorBasicF0F0F0 : p.colorBasic202020;
          // Copied before the contrast step below, so a text colour replaced there does not reach
          // the disabled text.
          primaryTextDisabled_ = primaryText_;
          textA = p.colorBasicF0F0F0;
          textB = p.colorBasic202020;
          primaryDisabledCover_ = QColor(0, 0, 0, 26);
          preloaderTone_ = withAlpha(p.colorPlain000000, 102);
          iconColor_ = p.colorBasic202020;
          shimmerLow_ = withAlpha(p.colorBasicD0D0D0, 77);
          shimmerHigh_ = withAlpha(p.colorBasicD0D0D0, 153);
          buttonRadius_ = 0;
          return 0;
        });
    if (design.buttonBorderRadius) buttonRadius_ = *design.buttonBorderRadius;
    // A button's text reads as body text on its fill; where the designed one does not, the
    // palette's other text colour stands in (a brand's own text colour stays as it is).
    const QColor other = Design::contrastRatio(textA, primaryBackground_) >= Design::contrastRatio(textB, primaryBackground_)
                             ? textA
                             : textB;
    // 4.5 is the WCAG AA minimum for body text. The second condition keeps the preset's colour
    // when the other one reads no better, so a swap can only raise the contrast.
    if (Design::contrastRatio(primaryText_, primaryBackground_) < 4.5 &&
        Design::contrastRatio(other, primaryBackground_) > Design::contrastRatio(primaryText_, primaryBackground_))
      primaryText_ = other;
    // Has to follow the contrast step, which could otherwise replace the brand's colour.
    if (design.buttonPrimaryTextColor) primaryText_ = primaryTextDisabled_ = *design.buttonPrimaryTextColor;
    if (design.preloaderTone) preloaderTone_ = *design.preloaderTone;
    // Done before changed(), so bindings that the signal wakes already read the new image.
    readPreloader();
    emit changed();
  } catch (const std::exception& e) {
    logE(QStringLiteral("DesignedControls refresh failed"), e);
  }
}

// Ends in one of three states: an image URL, hidden, or neither. Both fields are reset first
// because the early returns rely on it to mean "neither".
void DesignedControls::readPreloader() {
  preloaderImage_.clear();
  preloaderHidden_ = false;
  const auto& file = DesignSwitch::effectiveDesign().preloaderFile;
  if (!file || file->isEmpty()) return;
  // Only the part after the last slash is used: "a/b/logo.svg" becomes "assets/images/logo.svg".
  const QString asset = QStringLiteral("assets/images/") + file->section(u'/', -1);
  // Lower case serves the extension test alone; the asset lookup keeps the name's own case.
  const QString lower = asset.toLower();
  const bool bitmap = lower.endsWith(QLatin1String(".png")) || lower.endsWith(QLatin1String(".jpg"));
  const bool vector = lower.endsWith(QLatin1String(".svg"));
  if (!bitmap && !vector) return;
  // An unregistered ServiceAssets counts as a missing image and so hides the progress image.
  const bool exists = Registry::instance().isRegistered<ServiceAssets>() && di<ServiceAssets>().isAssetExists(asset);
  if (exists) preloaderImage_ = AppAssets::url(asset);
  else preloaderHidden_ = true;
}
