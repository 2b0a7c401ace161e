/*
 * Each thread has a chain of note scopes: opening one saves the pointer to the scope outside it,
 * and closing puts that back.
 */
#include "support/libs/json/JsonDecodeNotes.h"

namespace {
thread_local JsonDecodeNotes* innermost = nullptr;
}

JsonDecodeNotes* JsonDecodeNotes::current() {
  return innermost;
}

JsonDecodeNotes::Scope::Scope() : outer_(innermost) {
  innermost = &notes_;
}

JsonDecodeNotes::Scope::~Scope() {
  innermost = outer_;
}
