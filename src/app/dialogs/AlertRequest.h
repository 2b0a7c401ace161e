#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// What an alert shows and does; fixed when the alert is created.
struct AlertRequest {
  QString title;
  std::optional<QString> message;
  QString debugMessage;
  // The primary button's text; the "alertAccept" text when absent.
  std::optional<QString> buttonText;
  // Runs after the primary button closed the alert.
  std::function<void()> onButtonTap;
  // The value the alert closes with when the primary button closes it.
  std::optional<QString> onButtonTapResult;
  bool isError = false;
  // The primary button destroys something (unpairing): Enter never presses it.
  bool isPrimaryDestructive = false;
  std::optional<QString> secondaryButtonText;
  // Presses the primary button by itself after this long; such an alert also closes
  // without a result when a context arrives while it is shown.
  std::optional<std::chrono::seconds> autoTapButtonAfter;
  bool isCancelable = true;

  // The standard failure alert: "errorUnknown" title, "alertRepeat" button, error label,
  // the detail as its debug message, pressing its retry button by itself after 10 s.
  static AlertRequest errorRetry(const QString& debugMessage, std::function<void()> retry);
};
