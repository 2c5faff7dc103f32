// The binary save format: little-endian int32s, bytes, length-prefixed
// strings, references written as unique numbers, object headers, lists and
// the factory that makes objects back from their class names.
//
// A save file is outside input: every read is bounds-checked, a list or an
// owned slot accepts only the classes that belong there, and a reference
// resolves only to an object of the class its field holds. Anything else
// ends with the format's error message and exit code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/tosave.h"

// A whole file in memory. Writers fill `bytes`; readers read from
// `position` on. Files reach the disk through the save set (save_set.h).
struct SAVE_STREAM {
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

// The stream every primitive below reads or writes; none outside a file.
extern SAVE_STREAM* save_file;

// Keeps save_file and points it elsewhere for the lifetime of the object:
// the hero, message and unique-number files restore the stream they found.
class SAVE_FILE_SCOPE {
 public:
  explicit SAVE_FILE_SCOPE(SAVE_STREAM& stream);
  ~SAVE_FILE_SCOPE();
  SAVE_FILE_SCOPE(const SAVE_FILE_SCOPE&) = delete;
  SAVE_FILE_SCOPE& operator=(const SAVE_FILE_SCOPE&) = delete;

 private:
  SAVE_STREAM* kept_;
};

// Points save_file at a stream (the file readers and writers assign it
// themselves).
void set_save_file(SAVE_STREAM* stream);

// ---- primitives ----
void write_int(int32_t value);
void write_uint(uint32_t value);  // the same four bytes
void write_byte(uint8_t value);
void write_string(const std::string& value);
void write_reference(const TOSAVE* object);  // its number, 0 for null
void write_null_object();                    // "NULL_OBJECT"

void read_int(int32_t& field);
void read_int(uint32_t& field);
void read_byte(uint8_t& field);
void read_byte(int8_t& field);
void read_byte(char& field);
void read_byte(bool& field);  // any non-zero byte is true
void read_string(std::string& field);

// Refuses the file as invalid data.
[[noreturn]] void invalid_save_data();

// A value read that indexes a table or the map must lie in [low, high];
// otherwise the file is refused as invalid data.
void check_range(int32_t value, int32_t low, int32_t high);
// A position along a map side of `size` cells, or -1 while not placed.
void read_coordinate(int32_t& field, int32_t size);

// ---- references ----
// The stored number is kept with the field's address; the fix-up pass fills
// the field with the object loaded under that number, which must be a T.
uint32_t read_reference_number();
void add_pending_fixup(void* where, uint32_t number, bool (*assign)(void* where, TOSAVE* object));

template <typename T>
void read_reference(T*& field) {
  field = nullptr;
  add_pending_fixup(&field, read_reference_number(), [](void* where, TOSAVE* object) {
    T* typed = dynamic_cast<T*>(object);
    if (object && !typed) return false;
    *static_cast<T**>(where) = typed;
    return true;
  });
}

// Resolves every pending reference in reading order; an unknown number (or
// one naming an object of the wrong class) ends the program. The entries
// stay: the level's load empties them after the second pass.
void update_pointers();

// ---- the save pass ----
// The test every class's save makes first: an object met twice in one pass
// ends the program.
void check_not_saved(const TOSAVE& object);
// Clears the saved flag of every object written in this pass.
void end_save_pass();

// ---- lists and the factory ----
// Which classes a list or an owned slot accepts.
enum class OBJECT_FAMILY {
  ITEM,         // any item class: lying items, inventories, action slots
  ROBOT_LEG,    // NOGA_ROBOTA: a shell's move slots
  PROCESSOR,    // PROCESOR: a shell's cpu
  ROBOT_SHELL,  // POWLOKA_ROBOTA: a robot's body
  CREATURE,     // creatures but the hero: the level's creatures, followers
  GAS,          // GAZ and OGIEN
  STAIRS,       // SCHODY
};

// Whether the family's classes are items (owned by the level's list of all
// items from the moment they are made).
bool is_item_family(OBJECT_FAMILY family);

// Looks at the next header without consuming it and makes a new object of
// its class (items also go to the end of the level's all_items); null for
// "NULL_OBJECT", which is consumed. A class outside the family ends the
// program like an unknown one.
TOSAVE* create_object_by_class_name(OBJECT_FAMILY family);

// Counts nested object reads: a file nesting deeper than the game ever does
// is refused instead of exhausting the stack.
class LOAD_DEPTH {
 public:
  LOAD_DEPTH();
  ~LOAD_DEPTH();
  LOAD_DEPTH(const LOAD_DEPTH&) = delete;
  LOAD_DEPTH& operator=(const LOAD_DEPTH&) = delete;
};

void write_list_head(size_t count);  // "LISTA" and the count
int32_t read_list_head();            // the count; 0 or less reads nothing more
// The object of an owned slot: made by the factory and loaded; null for
// "NULL_OBJECT".
TOSAVE* load_owned_object(OBJECT_FAMILY family);
// Frees what a load stopped half-way made (where a failed read does not
// end the program): nothing of it has counted itself on the map's cells,
// whatever it says of lying there, so nothing is counted off them.
void delete_half_read(TOSAVE* object);
// The next element of a list, or a slot that must hold an object: as
// above, but a "NULL_OBJECT" there is refused.
TOSAVE* load_list_element(OBJECT_FAMILY family);

template <typename T>
void save_list(const std::list<T*>& list) {
  write_list_head(list.size());
  for (T* element : list) element->save();
}

// Appends the elements read to the end of the list.
template <typename T>
void load_list(std::list<T*>& list, OBJECT_FAMILY family) {
  const int32_t count = read_list_head();
  for (int32_t i = 0; i < count; ++i) {
    // The family guarantees the class.
    list.push_back(dynamic_cast<T*>(load_list_element(family)));
  }
}

// Builds the save context empty (flag true) or frees it (false).
void static_init_loadsave_unit(bool starting);
