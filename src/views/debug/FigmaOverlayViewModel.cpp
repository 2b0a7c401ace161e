/*
 * Drives the mockup overlay from the ViewServices handed in by QML. The mockup's state stays in
 * ToolsFigma and is read on demand, with updated() telling QML to read it again; offset, opacity
 * and expansion are kept here. Without services or a figma tool the getters report a disabled,
 * empty overlay.
 */
#include "views/debug/FigmaOverlayViewModel.h"

#include "support/libs/figma/EventFigmaUpdate.h"
#include "support/libs/figma/ToolsFigma.h"

#include <algorithm>

FigmaOverlayViewModel::FigmaOverlayViewModel(QObject* parent) : QObject(parent), clock_(Clock::current()) {}

void FigmaOverlayViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  // Drops the old bus's subscription first, so a null services object or one without a bus leaves
  // none behind.
  subscription_.reset();
  if (services_ && services_->events)
    subscription_ = services_->events->subscribe<EventFigmaUpdate>([this](const EventFigmaUpdate&) { emit updated(); });
  emit servicesChanged();
  emit updated();
}

ToolsFigma* FigmaOverlayViewModel::figma() const {
  return services_ ? services_->figma : nullptr;
}

FigmaOverlayViewModel::~FigmaOverlayViewModel() = default;

bool FigmaOverlayViewModel::enabled() const {
  return figma() && figma()->isFigmaEnabled();
}

bool FigmaOverlayViewModel::loading() const {
  return figma() && figma()->loading();
}

QString FigmaOverlayViewModel::error() const {
  return figma() ? figma()->error().value_or(QString()) : QString();
}

QUrl FigmaOverlayViewModel::image() const {
  if (!figma() || !figma()->image()) return {};
  return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(figma()->image()->toBase64()));
}

bool FigmaOverlayViewModel::hasImage() const {
  return figma() && figma()->image().has_value();
}

void FigmaOverlayViewModel::setTopOffset(double offset) {
  // Clamping precedes the comparison, so a held button at the limit stays silent: 4000 + 0.2
  // becomes 4000 again and no signal is sent.
  offset = std::clamp(offset, kMinOffset, kMaxOffset);
  if (offset == topOffset_) return;
  topOffset_ = offset;
  emit topOffsetChanged();
}

void FigmaOverlayViewModel::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  emit opacityChanged();
}

void FigmaOverlayViewModel::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  emit expandedChanged();
}

// Zero counts as +1. From offset 0, a press of -1 released before 500 ms gives -0.1; one held for
// ten repeat ticks gives -2.0, and its release adds nothing.
void FigmaOverlayViewModel::pressOffset(int direction) {
  releaseOffset();
  direction_ = direction < 0 ? -1 : 1;
  holding_ = false;
  holdTimer_ = clock_.singleShot(kHoldDelay, [this] {
    holding_ = true;
    repeatTimer_ = clock_.periodic(kHoldPeriod, [this] { setTopOffset(topOffset_ + direction_ * kHoldStep); });
  });
}

void FigmaOverlayViewModel::releaseOffset() {
  // A second release does nothing, because direction_ is already 0 by then.
  if (direction_ != 0 && !holding_) setTopOffset(topOffset_ + direction_ * kStep);
  holdTimer_.reset();
  repeatTimer_.reset();
  direction_ = 0;
  holding_ = false;
}
