#pragma once

#include "app/dialogs/AlertRequest.h"
#include "app/dialogs/DialogResult.h"

#include <QString>
#include <functional>

// The one way services reach the screen: alerts, the progress overlay, notices and the
// named dialog routes ("connect", "settings_pin", "status"). The screen installs its
// implementation (registered in the registry, not owned); until then LogDialogs writes what
// would be shown to the log and shows nothing.
class Dialogs {
 public:
  using ResultHandler = std::function<void(const DialogResult&)>;
  enum class NoticeKind { Message, Error };

  virtual ~Dialogs() = default;

  // False while nothing can be shown (no screen yet); callers take their no-screen path.
  virtual bool canShow() const = 0;

  // Shows the alert; onClosed gets how it closed, before the alert's own onButtonTap runs.
  virtual void showAlert(AlertRequest alert, ResultHandler onClosed = {}) = 0;

  // One overlay serves every open request; returns the request's key. onCancel runs when
  // the user cancels the first open request while it is cancelable.
  virtual int showProgress(bool cancelable, std::function<void()> onCancel) = 0;
  virtual void hideProgress(int key) = 0;

  virtual void showNotice(const QString& text, NoticeKind kind) = 0;

  // Opens the named dialog route; onClosed gets its result.
  virtual void openRoute(const QString& route, bool cancelable, ResultHandler onClosed = {}) = 0;

  // Closes every open dialog (each without a result), back to the bare home screen.
  virtual void clearBackStack() {}

  // The registered implementation, or the log-writing one when none is registered.
  static Dialogs& current();
  // The screen's implementation while it lives: installed when it is made, withdrawn when it
  // goes (only while it is still the installed one).
  static void install(Dialogs& shown);
  static void withdraw(Dialogs& shown);
};
