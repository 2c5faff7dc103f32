// The root of every persistent object: its class name, its identity in the
// save files and the flag that guards against writing it twice in one pass.
#pragma once

#include <cstdint>
#include <string>

// The last unique number handed out. Constant-initialised: objects built
// during static initialisation already draw from it.
extern uint32_t unique_counter;
inline constexpr uint32_t unique_counter_start = 100;

// Fixed numbers, so that a reference to the hero is always written as 5.
inline constexpr uint32_t hero_unique_number = 5;
inline constexpr uint32_t level_unique_number = 6;
inline constexpr uint32_t map_unique_number = 7;

// Advances the counter and returns the new number; a wrap to 0 ends the
// program (0 means "no object" in a reference).
uint32_t next_unique_number();

class TOSAVE {
 public:
  TOSAVE();
  // A copy keeps the original's identity (cells copy themselves whole).
  TOSAVE(const TOSAVE&) = default;
  TOSAVE& operator=(const TOSAVE&) = default;

  // Writes the record and returns UniqueNumber; reads it back; resolves the
  // references read so far. The save format comes with the saved games: until
  // then these stop the program instead of writing nothing.
  virtual uint32_t save();
  virtual bool load();
  virtual void update_pointers();
  // Objects are owned by lists of TOSAVE pointers and deleted through them.
  virtual ~TOSAVE();

  bool saved = false;
  std::string class_name = "UNDEFINED";
  uint32_t UniqueNumber = 0;
};
