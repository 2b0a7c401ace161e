#pragma once

// Orientation and status-bar helper. A desktop display has neither a rotation sensor
// nor a status bar, so these only record the request.
class ToolsDevice {
 public:
  void lockScreenLandscape() { landscapeLocked_ = true; }
  void setStatusBarDark() { statusBarDark_ = true; }
  bool landscapeLocked() const { return landscapeLocked_; }
  bool statusBarDark() const { return statusBarDark_; }

 private:
  bool landscapeLocked_ = false;
  bool statusBarDark_ = false;
};
