/*
 * Runs one alert from its log line to its closing. Pressing a button, the countdown reaching zero
 * and the arrival of a context all end the same way: the countdown is cleared, stop() drops the
 * timer and subscriptions, and the close callback delivers the result. The open flag is shared by
 * all these paths, so whichever comes first wins and later ones do nothing. Texts are computed on
 * each read, so a design update only has to emit a signal.
 */
#include "views/widgets/AlertViewModel.h"

#include "app/events/EventAppContextChanged.h"
#include "app/services/link/ServiceAppContext.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/translate/AppTranslates.h"
#include "support/utils/UnhandledErrors.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogMasking.h"

namespace {

constexpr qsizetype kMaxLoggedText = 1000;

// Alert texts often carry server replies: one line, bounded, credentials masked.
QString loggable(const QString& text) {
  QString line = text;
  // Backslashes are doubled first; done last, the ones added for line breaks would be doubled too.
  // A real line break thus stays distinct from a typed backslash followed by n.
  line.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
  // The limit counts escaped characters, so a line break uses two of the 1000.
  if (line.size() > kMaxLoggedText) line = line.left(kMaxLoggedText) + QStringLiteral("…");
  return LogMasking::maskText(line);
}

}  // namespace

AlertViewModel::AlertViewModel(AlertRequest request, Close close, ViewServices* services, QObject* parent)
    : QObject(parent), request_(std::move(request)), close_(std::move(close)), services_(services), clock_(Clock::current()) {
  logCreated();
  if (services_ && services_->events)
    designSubscription_ = services_->events->subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit textsChanged(); });
}

AlertViewModel::~AlertViewModel() = default;

void AlertViewModel::logCreated() const {
  const QString title = request_.title.isEmpty() ? QStringLiteral("null") : request_.title;
  // A missing message is logged as "null", while one that is present but empty leaves the brackets
  // empty.
  const QString message = request_.message ? *request_.message : QStringLiteral("null");
  TaggedLogger::error(QStringLiteral("WidgetAlert:"), QStringLiteral("Создано окно ошибки. title[") + loggable(title) +
                                                          QStringLiteral("] message[") + loggable(message) +
                                                          QStringLiteral("] debugMessage[") +
                                                          loggable(request_.debugMessage) + u']');
}

void AlertViewModel::start() {
  // Without an automatic tap there is neither a timer nor a context subscription, so such an alert
  // stays open when a context arrives.
  if (!open_ || !request_.autoTapButtonAfter) return;
  remaining_ = static_cast<int>(request_.autoTapButtonAfter->count());
  emit countdownChanged();
  if (services_ && services_->events) {
    contextSubscription_ =
        services_->events->subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) { onContextChanged(); });
  }
  timer_ = clock_.periodic(std::chrono::seconds(1), [this] { tick(); });
}

void AlertViewModel::stop() {
  // Turns later presses, ticks and context events into no-ops, even if one is already on its way.
  open_ = false;
  timer_.reset();
  designSubscription_.reset();
  contextSubscription_.reset();
}

// Without services or a design the text is left as it is.
QString AlertViewModel::capsIfDesign(const QString& text) const {
  const bool capitals = services_ && services_->design && services_->design->designConfig().isDefaultUpperCase();
  return capitals ? text.toUpper() : text;
}

QString AlertViewModel::title() const {
  return capsIfDesign(request_.title);
}

QString AlertViewModel::errorLabel() const {
  return Translates::toString(AppTranslates::alertError);
}

QString AlertViewModel::buttonText() const {
  return capsIfDesign(request_.buttonText.value_or(Translates::toString(AppTranslates::alertAccept)));
}

QString AlertViewModel::secondaryButtonText() const {
  return capsIfDesign(request_.secondaryButtonText.value_or(QString()));
}

QString AlertViewModel::countdownText() const {
  return remaining_ ? formatCountdown(*remaining_) : QString();
}

QString AlertViewModel::formatCountdown(int seconds) {
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void AlertViewModel::tick() {
  if (!open_ || !remaining_) {
    timer_.reset();
    return;
  }
  // Starting from 3, the badge shows 0:03, 0:02 and 0:01, and the third tick presses the button,
  // so 0:00 is not displayed.
  remaining_ = *remaining_ - 1;
  if (*remaining_ <= 0) {
    pressPrimary();
    return;
  }
  emit countdownChanged();
}

void AlertViewModel::onContextChanged() {
  if (!open_ || !services_ || !services_->context) return;
  // The event also counts as a change when the holder ends up empty; only a context that is
  // present closes the alert.
  if (!services_->context->context()) return;
  clearCountdown();
  stop();
  close_(DialogResult::none());
}

void AlertViewModel::clearCountdown() {
  remaining_.reset();
  emit countdownChanged();
}

// The order matters: the alert is marked closed before the callback runs, so a nested press cannot
// deliver a second result, and the action runs last, when the dialog has already given its result
// and may open another.
void AlertViewModel::pressPrimary() {
  if (!open_) return;
  clearCountdown();
  stop();
  // A request without a result value closes like a dismissal, though its action still runs.
  const DialogResult result = request_.onButtonTapResult ? DialogResult::of(*request_.onButtonTapResult) : DialogResult::none();
  // Copies: closing may release this object.
  const auto onButtonTap = request_.onButtonTap;
  const Close close = close_;
  close(result);
  if (!onButtonTap) return;
  // The dialog is already closed; a failing action is reported, never left to unwind
  // through the view.
  try {
    onButtonTap();
  } catch (const std::exception& e) {
    UnhandledErrors::report(QString::fromUtf8(e.what()));
  }
}

// The destructive check applies to Enter only; a countdown calls pressPrimary() directly and
// presses a destructive button as well.
void AlertViewModel::pressDefault() {
  if (request_.isPrimaryDestructive) return;
  pressPrimary();
}

void AlertViewModel::pressSecondary() {
  if (!open_) return;
  clearCountdown();
  stop();
  // Copied for the same reason as in pressPrimary().
  const Close close = close_;
  close(DialogResult::none());
}
