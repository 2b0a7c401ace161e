#pragma once

#include <QVariant>

// How a dialog or alert closed. A dismissal (barrier tap, close icon) and a
// confirmation are different kinds, so no caller can take one for the other by comparing
// texts.
class DialogResult {
 public:
  enum class Kind {
    None,       // closed without a result: secondary button, back request (Escape), recovery close
    Dismissed,  // closed by the barrier or the close icon
    Value,      // closed with a value: the primary button's result, a route's answer
  };

  static DialogResult none() { return DialogResult(Kind::None, {}); }
  static DialogResult dismissed() { return DialogResult(Kind::Dismissed, {}); }
  static DialogResult of(QVariant value) { return DialogResult(Kind::Value, std::move(value)); }

  Kind kind() const { return kind_; }
  const QVariant& value() const { return value_; }
  bool isDismissed() const { return kind_ == Kind::Dismissed; }
  bool hasValue() const { return kind_ == Kind::Value; }
  // True only for a value of the same type and equal to the expected one.
  bool is(const QVariant& expected) const {
    return kind_ == Kind::Value && value_.metaType() == expected.metaType() && value_ == expected;
  }

 private:
  DialogResult(Kind kind, QVariant value) : kind_(kind), value_(std::move(value)) {}

  Kind kind_;
  QVariant value_;
};
