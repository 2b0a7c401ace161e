#pragma once

#include <exception>

// The error alert that the request pipeline shows for a failed call, for failures that
// reach the caller some other way (a token fetch, a connect whose broker did not come up).
class DefaultErrorAlert {
 public:
  // A mapped HTTP error shows its own text, a failure without a response the connection
  // text, anything else the unknown-error text; the detail goes to the debug block.
  static void show(std::exception_ptr error);
};
