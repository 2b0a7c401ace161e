#pragma once

#include "support/libs/rest/RequestDisplay.h"

// The request pipeline's notices, alerts and progress shown through the app's Dialogs.
class DialogsRequestDisplay : public RequestDisplay {
 public:
  void showErrorNotice(const QString& text) override;
  void showErrorAlert(const QString& title, const QString& debugMessage) override;
  int showProgress(bool cancelable, std::function<void()> onCancel) override;
  void hideProgress(int key) override;
};
