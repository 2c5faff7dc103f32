// The root of every persistent object: its class name, its identity in the
// save files and the flag that guards against writing it twice in one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The last unique number handed out. Constant-initialised: objects built
// during static initialisation already draw from it.
extern uint32_t unique_counter;
inline constexpr uint32_t unique_counter_start = 100;

// Fixed numbers, so that a reference to the hero is always written as 5.
inline constexpr uint32_t hero_unique_number = 5;
inline constexpr uint32_t level_unique_number = 6;
inline constexpr uint32_t map_unique_number = 7;

constexpr bool is_fixed_number(uint32_t number) {
  return number == hero_unique_number || number == level_unique_number || number == map_unique_number;
}

// Every reader of a save file refuses a string of this length or more: a
// text written longer could never be read back, and the game would be lost.
inline constexpr size_t saved_string_limit = 1000;
inline constexpr size_t saved_text_max = saved_string_limit - 1;

// A text put together while the game runs, cut to what a save can keep.
inline std::string fit_for_save(std::string text) {
  if (text.size() > saved_text_max) text.resize(saved_text_max);
  return text;
}

// Advances the counter and returns the new number; a wrap to 0 ends the
// program (0 means "no object" in a reference).
uint32_t next_unique_number();
// Ends the program the way a counter wrap does, for every place that finds
// the counter would wrap.
[[noreturn]] void unique_counter_exhausted();

class TOSAVE {
 public:
  TOSAVE();
  // A copy keeps the original's identity (cells copy themselves whole).
  TOSAVE(const TOSAVE&) = default;
  TOSAVE& operator=(const TOSAVE&) = default;

  // Writes the record (the root writes the header) and returns
  // UniqueNumber; reads it back; resolves every reference read so far. The
  // bodies live with the save format.
  virtual uint32_t save();
  virtual bool load();
  virtual void update_pointers();
  // Objects are owned by lists of TOSAVE pointers and deleted through them.
  virtual ~TOSAVE();

  bool saved = false;
  std::string class_name = "UNDEFINED";
  uint32_t UniqueNumber = 0;
};

// What the reading and writing of save files keep between objects. The
// format's operations live with the saved games; the level clears the
// reading tables when it empties itself.
struct POINTER_FIXUP {
  void* where = nullptr;  // the pointer field to fill
  uint32_t number = 0;    // the unique number read for it; 0 is null
  // Stores the object into the field; false when it is of the wrong class.
  bool (*assign)(void* where, TOSAVE* object) = nullptr;
};

// References read and not yet resolved, in reading order.
extern std::vector<POINTER_FIXUP> pending_fixups;
// Every object whose header was read since the table was last emptied.
extern std::map<uint32_t, TOSAVE*> loaded_objects;
// Every object whose header was written in the current save pass.
extern std::vector<TOSAVE*> saved_objects;

// Empties pending_fixups and loaded_objects.
void reset_load_tables();
