#pragma once

#include <QString>
#include <functional>

// Where the request pipeline shows things to the user: the error notice (flushbar), the
// error alert and the progress overlay. The UI names where its implementation is found
// (setSource); until then, or while that finds none, LogRequestDisplay writes the texts to the log.
class RequestDisplay {
 public:
  virtual ~RequestDisplay() = default;

  virtual void showErrorNotice(const QString& text) = 0;
  // A cancelable error alert with its title and the technical detail.
  virtual void showErrorAlert(const QString& title, const QString& debugMessage) = 0;
  // Shows an overlay entry and returns its key; onCancel runs when the user cancels it.
  virtual int showProgress(bool cancelable, std::function<void()> onCancel) = 0;
  virtual void hideProgress(int key) = 0;

  // The display the source finds, or the log display when it finds none.
  static RequestDisplay& current();
  static void setSource(std::function<RequestDisplay*()> source);
};
