#pragma once

#include "support/libs/rest/RequestDisplay.h"

// Writes what would be shown to the log, credentials masked.
class LogRequestDisplay : public RequestDisplay {
 public:
  void showErrorNotice(const QString& text) override;
  void showErrorAlert(const QString& title, const QString& debugMessage) override;
  int showProgress(bool cancelable, std::function<void()> onCancel) override;
  void hideProgress(int key) override;

 private:
  int lastKey_ = 0;
};
