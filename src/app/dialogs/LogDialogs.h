#pragma once

#include "app/dialogs/Dialogs.h"
#include "support/libs/rest/LogRequestDisplay.h"

// What the display does without a screen (before the root view, tests, tools): the texts
// go to the log, nothing is shown and nothing is answered.
class LogDialogs : public Dialogs {
 public:
  bool canShow() const override { return false; }
  void showAlert(AlertRequest alert, ResultHandler onClosed = {}) override;
  int showProgress(bool cancelable, std::function<void()> onCancel) override;
  void hideProgress(int key) override;
  void showNotice(const QString& text, NoticeKind kind) override;
  void openRoute(const QString& route, bool cancelable, ResultHandler onClosed = {}) override;
  void clearBackStack() override {}

 private:
  LogRequestDisplay log_;
};
