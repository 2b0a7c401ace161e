#pragma once

// What decoding mended rather than refused, counted per thread while a scope is open, so
// a caller can log it once per message instead of once per field.
class JsonDecodeNotes {
 public:
  int textsCut = 0;
  int charactersReplaced = 0;

  bool any() const { return textsCut > 0 || charactersReplaced > 0; }

  // The notes of the innermost open scope on this thread, or null.
  static JsonDecodeNotes* current();

  class Scope;
};

// Opens fresh notes for this thread until it ends.
class JsonDecodeNotes::Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  JsonDecodeNotes& notes() { return notes_; }

 private:
  JsonDecodeNotes notes_;
  JsonDecodeNotes* outer_;
};
