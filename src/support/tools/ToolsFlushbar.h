#pragma once

#include "support/utils/Clock.h"

#include <QColor>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// Notices at the top of the screen: each stays 7 seconds unless tapped away. Several
// notices may be up at once; the newest is listed last.
class ToolsFlushbar {
 public:
  static constexpr std::chrono::seconds kDuration{7};
  static constexpr QRgb kDefaultMessageColor = 0x3CB670;
  static constexpr QRgb kErrorColor = 0xE74C3C;

  struct Notice {
    int key = 0;
    QString text;
    bool isError = false;
    QColor color;
  };

  explicit ToolsFlushbar(Clock& clock = Clock::current()) : clock_(clock) {}

  void setMessageColor(const QColor& color) { messageColor_ = color; }
  int showMessage(const QString& text) { return add(text, false); }
  int showError(const QString& text) { return add(text, true); }
  void close(int key);

  const std::vector<Notice>& notices() const { return notices_; }
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

 private:
  int add(const QString& text, bool isError);
  void changed() {
    if (onChanged_) onChanged_();
  }

  Clock& clock_;
  QColor messageColor_{QColor::fromRgb(kDefaultMessageColor)};
  int lastKey_ = 0;
  std::vector<Notice> notices_;
  std::vector<std::pair<int, std::unique_ptr<ClockTimer>>> timers_;
  std::function<void()> onChanged_;
};
