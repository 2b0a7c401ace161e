/*
 * Holds the state of the mockup overlay and finds its collaborators in the Registry. Enabled,
 * loading, error and image are read from ToolsFigma at each call, and an EventFigmaUpdate makes
 * QML read them again through updated(). Offset, opacity and expansion live in this object and
 * signal only real changes. The offset buttons combine a single-shot timer with a periodic one.
 */
#include "views/debug/FigmaOverlayModel.h"

#include "support/app/Registry.h"
#include "support/libs/figma/EventFigmaUpdate.h"
#include "support/libs/figma/ToolsFigma.h"

#include <algorithm>

namespace {

ToolsFigma* figma() {
  return Registry::instance().isRegistered<ToolsFigma>() ? &di<ToolsFigma>() : nullptr;
}

}  // namespace

// The event bus is looked up only here, so it must be registered before this object is built for
// updates to arrive.
FigmaOverlayModel::FigmaOverlayModel(QObject* parent) : QObject(parent), clock_(Clock::current()) {
  if (Registry::instance().isRegistered<ToolsEventBus>())
    subscription_ = di<ToolsEventBus>().subscribe<EventFigmaUpdate>([this](const EventFigmaUpdate&) { emit updated(); });
}

FigmaOverlayModel::~FigmaOverlayModel() = default;

bool FigmaOverlayModel::enabled() const {
  return figma() && figma()->isFigmaEnabled();
}

bool FigmaOverlayModel::loading() const {
  return figma() && figma()->loading();
}

QString FigmaOverlayModel::error() const {
  return figma() ? figma()->error().value_or(QString()) : QString();
}

QUrl FigmaOverlayModel::image() const {
  if (!figma() || !figma()->image()) return {};
  return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(figma()->image()->toBase64()));
}

void FigmaOverlayModel::setTopOffset(double offset) {
  offset = std::clamp(offset, kMinOffset, kMaxOffset);
  if (offset == topOffset_) return;
  topOffset_ = offset;
  emit topOffsetChanged();
}

void FigmaOverlayModel::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  emit opacityChanged();
}

void FigmaOverlayModel::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  emit expandedChanged();
}

void FigmaOverlayModel::pressOffset(int direction) {
  // Ends an earlier press first, so two presses never leave two sets of timers running.
  releaseOffset();
  direction_ = direction < 0 ? -1 : 1;
  holding_ = false;
  holdTimer_ = clock_.singleShot(kHoldDelay, [this] {
    holding_ = true;
    repeatTimer_ = clock_.periodic(kHoldPeriod, [this] { setTopOffset(topOffset_ + direction_ * kHoldStep); });
  });
}

void FigmaOverlayModel::releaseOffset() {
  // Must run before the fields below are cleared, since it depends on both of them.
  if (direction_ != 0 && !holding_) setTopOffset(topOffset_ + direction_ * kStep);
  holdTimer_.reset();
  repeatTimer_.reset();
  direction_ = 0;
  holding_ = false;
}
