#pragma once

#include <QSize>
#include <QSizeF>
#include <functional>
#include <vector>

// Turns sizes of the design (drawn for a 1024 x 768 or a 768 x 768 screen) into window
// pixels: N w = N * factorW, N h = N * factorH, N f = N * factorF.
class ServiceDisplayScale {
 public:
  using Listener = std::function<void()>;

  static constexpr QSize wideBase{1024, 768};
  static constexpr QSize squareBase{768, 768};

  // Recomputes the base size and factors from the window's logical size and pixel ratio;
  // an empty size (no window yet) keeps the previous values. Listeners run afterwards, and
  // only when a factor changed.
  void init(const QSizeF& logicalSize, double devicePixelRatio);

  double scaleW(double n) const { return n * scaleW_; }
  double factorW() const { return scaleW_; }
  double factorH() const { return scaleH_; }
  double factorF() const { return scaleF_; }
  // True for the 1024 x 768 base, false for 768 x 768.
  bool isWideScreen() const { return isWideScreen_; }

  // Returns an id for removeListener.
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  QSizeF defaultSize_{wideBase};
  double scaleW_ = 1.0;
  double scaleH_ = 1.0;
  double scaleF_ = 1.0;
  bool isWideScreen_ = true;
  bool initialized_ = false;
  int nextListenerId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
};
