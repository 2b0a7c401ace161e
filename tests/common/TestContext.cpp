/*
 * Reads a context file into a JSON value and edits that value in place. Each edit returns the same
 * object, so calls chain and take effect in the order written.
 */
#include "tests/common/TestContext.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The checkout's tests/data/contexts: the one ctest names, else the one this was built from
// (benchmarks run outside ctest).
std::string contextsFolder() {
  // A variable that is set but empty counts as unset.
  const char* source = std::getenv("GD_SOURCE_DIR");
  return std::string(source && *source ? source : GD_TEST_SOURCE_DIR) + "/tests/data/contexts/";
}

}  // namespace

TestContext TestContext::load(const std::string& name) {
  const std::string path = contextsFolder() + name + ".json";
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // Parsing without exceptions turns bad text into a discarded value, so it ends in the same
  // message and abort as a file that did not open.
  Json json = Json::parse(text.str(), nullptr, false);
  if (!file || json.is_discarded()) {
    std::fprintf(stderr, "test context %s is missing or not JSON\n", path.c_str());
    std::abort();
  }
  return TestContext(std::move(json));
}

TestContext& TestContext::set(const std::string& pointer, Json value) {
  json_[Json::json_pointer(pointer)] = std::move(value);
  return *this;
}

TestContext& TestContext::merge(const std::string& pointer, const Json& fields) {
  // The update is shallow: a nested object in `fields` replaces the old one whole.
  json_[Json::json_pointer(pointer)].update(fields);
  return *this;
}

TestContext& TestContext::remove(const std::string& pointer) {
  const Json::json_pointer at(pointer);
  // Checked first because operator[] would create the missing parents.
  if (json_.contains(at)) json_[at.parent_pointer()].erase(at.back());
  return *this;
}

TestContext& TestContext::withLines(size_t count) {
  const Json lines = json_["order"]["orderItems"];
  Json kept = Json::array();
  // With two lines and a count of 5 the indexes run 0, 1, 0, 1, 0. An order without lines stays
  // empty whatever the count, which also keeps the modulo from dividing by zero.
  for (size_t i = 0; i < count && !lines.empty(); ++i) kept.push_back(lines[i % lines.size()]);
  return withLines(std::move(kept));
}

TestContext& TestContext::withLines(Json lines) {
  json_["order"]["orderItems"] = std::move(lines);
  return *this;
}
