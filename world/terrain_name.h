// The name of a terrain as the cells hold it. Each name is kept once, with
// a count of its holders, so that a cell taking a terrain copies a pointer,
// not the text: building a level copies no string and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class TERRAIN_NAME {
 public:
  TERRAIN_NAME() = default;
  explicit TERRAIN_NAME(std::string_view text) : kept_(keep(text)) {}
  TERRAIN_NAME(const TERRAIN_NAME& other) : kept_(other.kept_) { hold(kept_); }
  TERRAIN_NAME& operator=(const TERRAIN_NAME& other) {
    if (kept_ == other.kept_) return *this;
    hold(other.kept_);
    release(kept_);
    kept_ = other.kept_;
    return *this;
  }
  TERRAIN_NAME& operator=(std::string_view text) {
    KEPT* next = keep(text);
    release(kept_);
    kept_ = next;
    return *this;
  }
  ~TERRAIN_NAME() { release(kept_); }

  const std::string& str() const;
  operator const std::string&() const { return str(); }  // NOLINT: reads as the text
  const char* c_str() const { return str().c_str(); }
  bool empty() const { return kept_ == nullptr; }
  size_t size() const { return str().size(); }
  size_t find(std::string_view part) const { return str().find(part); }
  std::string substr(size_t at, size_t count = std::string::npos) const { return str().substr(at, count); }
  void clear() { *this = std::string_view(); }

  // Names kept once are the same text exactly when they are the same name.
  friend bool operator==(const TERRAIN_NAME& a, const TERRAIN_NAME& b) { return a.kept_ == b.kept_; }
  friend bool operator==(const TERRAIN_NAME& a, std::string_view b) { return a.str() == b; }

  struct KEPT;

 private:
  // The one copy of the text, held once more; none for the empty name.
  static KEPT* keep(std::string_view text);
  static void hold(KEPT* kept);
  // Forgets the text once nobody holds it (names read from a bad file do
  // not pile up).
  static void release(KEPT* kept);

  KEPT* kept_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const TERRAIN_NAME& name);
