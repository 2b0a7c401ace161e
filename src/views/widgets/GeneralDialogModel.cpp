/*
 * Leads taps, back requests and outside callers into finish(), which stops the alert and reports
 * the result through the callback given at construction.
 */
#include "views/widgets/GeneralDialogModel.h"

#include "views/widgets/AlertViewModel.h"

GeneralDialogModel::~GeneralDialogModel() = default;

GeneralDialogModel::GeneralDialogModel(QString name, QString contentName, bool cancelable, Finish finish, QObject* parent)
    : QObject(parent),
      name_(std::move(name)),
      contentName_(std::move(contentName)),
      cancelable_(cancelable),
      finish_(std::move(finish)) {
  keyGrace_ = Clock::current().singleShot(kKeyGrace, [this] {
    acceptsKeys_ = true;
    emit acceptsKeysChanged();
  });
}

void GeneralDialogModel::barrierTap() {
  if (cancelable_) finish(DialogResult::dismissed());
}

void GeneralDialogModel::closeTap() {
  if (cancelable_) finish(DialogResult::dismissed());
}

void GeneralDialogModel::backRequest() {
  // Unlike a tap, this gives none() and not dismissed(), so a handler can tell them apart.
  if (cancelable_) finish(DialogResult::none());
}

void GeneralDialogModel::finish(const DialogResult& result) {
  if (closing_) return;
  // Set before the signal and the callback, since either may lead back into finish().
  closing_ = true;
  if (alert_) alert_->stop();
  emit closingChanged();
  if (finish_) finish_(this, result);
}
