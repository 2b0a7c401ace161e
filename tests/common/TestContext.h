#pragma once

#include "support/libs/json/JsonReader.h"

#include <QByteArray>
#include <string>

// A context as a terminal sends it, read from a realistic file of tests/data/contexts and
// changed in the few fields a test is about:
//   TestContext::load("long_order").withLines(3).set("/order/discountAmount", "120.27")
// Odd or hostile input stays written beside the assertion it is for, and so does a number
// whose exact text matters: what passes through here is written again in the shortest form
// that reads back the same double ("1e30" becomes "1e+30", an integer past 2^64 becomes a
// double).
class TestContext {
 public:
  // tests/data/contexts/<name>.json ("empty_order", "short_order", "long_order", "busiest_order",
  // "known_guest", "invitation", "promotion", "dishes", "paying", "paid", "idle"...). A file that
  // is missing or not JSON stops the program: the checkout is broken, not the code under test.
  static TestContext load(const std::string& name);

  // Sets the value at a JSON pointer ("/order/client/name"), making the objects on the way.
  TestContext& set(const std::string& pointer, Json value);
  // Sets each member of `fields` in the object at the pointer ("/order"), the others kept.
  TestContext& merge(const std::string& pointer, const Json& fields);
  // Removes the member at the pointer, when there is one.
  TestContext& remove(const std::string& pointer);
  // The order with `count` lines: its first ones, or its lines again in turn when it has fewer.
  TestContext& withLines(size_t count);
  // The order's lines replaced.
  TestContext& withLines(Json lines);

  const Json& json() const { return json_; }
  operator Json() const { return json_; }
  // Compact text, as a message carries it.
  std::string text() const { return json_.dump(); }
  QByteArray bytes() const { return QByteArray::fromStdString(text()); }

 private:
  explicit TestContext(Json json) : json_(std::move(json)) {}
  Json json_;
};
