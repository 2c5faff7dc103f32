#include "persistence/save_format.h"

#include "core/check.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/text.h"
#include "world/level.h"

constinit SAVE_STREAM* save_file = nullptr;

namespace {

constexpr char list_marker[] = "LISTA";
constexpr char null_object_name[] = "NULL_OBJECT";
// The game nests an item in a shell in a robot in an inventory at most a
// few levels deep.
constexpr int load_depth_limit = 64;

int load_depth = 0;

SAVE_STREAM& stream() {
  ENGINE_CHECK(save_file != nullptr, "save_file != NULL");
  return *save_file;
}

[[noreturn]] void truncated() {
  fatal_error(exit_code::save_file_truncated, "BLAD ODCZYTU: Nieoczekiwany koniec pliku\n");
}

// The next n bytes of the file; the end of the file comes first is an error.
const uint8_t* take(size_t n) {
  SAVE_STREAM& s = stream();
  if (s.position > s.bytes.size() || s.bytes.size() - s.position < n) truncated();
  const uint8_t* at = s.bytes.data() + s.position;
  s.position += n;
  return at;
}

uint32_t take_uint32() {
  const uint8_t* at = take(4);
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// A number met in a file: the counter must stay above it, so that no later
// object is given a number already in a file. The last number would wrap.
void raise_counter_above(uint32_t number) {
  if (number == UINT32_MAX) unique_counter_exhausted();
  if (unique_counter < number) unique_counter = number + 1;
}

}  // namespace

SAVE_FILE_SCOPE::SAVE_FILE_SCOPE(SAVE_STREAM& stream) : kept_(save_file) { save_file = &stream; }

SAVE_FILE_SCOPE::~SAVE_FILE_SCOPE() { save_file = kept_; }

void set_save_file(SAVE_STREAM* stream) { save_file = stream; }

// ---- primitives ----

void write_uint(uint32_t value) {
  std::vector<uint8_t>& bytes = stream().bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void write_int(int32_t value) { write_uint(static_cast<uint32_t>(value)); }

void write_byte(uint8_t value) { stream().bytes.push_back(value); }

void write_string(const std::string& value) {
  write_uint(static_cast<uint32_t>(value.size()));
  std::vector<uint8_t>& bytes = stream().bytes;
  bytes.insert(bytes.end(), value.begin(), value.end());
}

void write_reference(const TOSAVE* object) { write_uint(object ? object->UniqueNumber : 0); }

void write_null_object() { write_string(null_object_name); }

void read_int(uint32_t& field) { field = take_uint32(); }

void read_int(int32_t& field) { field = static_cast<int32_t>(take_uint32()); }

void read_byte(uint8_t& field) { field = *take(1); }

void read_byte(int8_t& field) { field = static_cast<int8_t>(*take(1)); }

void read_byte(char& field) { field = static_cast<char>(*take(1)); }

void read_byte(bool& field) { field = *take(1) != 0; }

void read_string(std::string& field) {
  const uint32_t length = take_uint32();
  if (length >= saved_string_limit) {
    fatal_error(exit_code::save_string_too_long, "BLAD ODCZYTU: rozmiar stringa >1000\n");
  }
  const char* at = reinterpret_cast<const char*>(take(length));
  // The string ends at its first zero byte, as the stored text would.
  size_t used = 0;
  while (used < length && at[used] != '\0') ++used;
  field.assign(at, used);
}

void invalid_save_data() {
  fatal_error(exit_code::save_file_invalid, "BLAD ODCZYTU: Niepoprawne dane w pliku\n");
}

void check_range(int32_t value, int32_t low, int32_t high) {
  if (value < low || value > high) invalid_save_data();
}

void read_coordinate(int32_t& field, int32_t size) {
  read_int(field);
  check_range(field, -1, size - 1);
}

// ---- references ----

uint32_t read_reference_number() {
  const uint32_t number = take_uint32();
  raise_counter_above(number);
  return number;
}

void add_pending_fixup(void* where, uint32_t number, bool (*assign)(void*, TOSAVE*)) {
  pending_fixups.push_back({where, number, assign});
}

void update_pointers() {
  for (const POINTER_FIXUP& fixup : pending_fixups) {
    TOSAVE* object = nullptr;
    if (fixup.number != 0) {
      const auto found = loaded_objects.find(fixup.number);
      if (found != loaded_objects.end()) object = found->second;
    }
    // An unknown number and an object of the wrong class are both no
    // object the field could hold.
    if ((fixup.number != 0 && !object) || !fixup.assign(fixup.where, object)) {
      fatal_error(exit_code::unresolved_reference,
                  strprintf("BLAD UPDATE POINT: Nie znaleziono adresu dla %d\n", static_cast<int32_t>(fixup.number)));
    }
  }
}

void TOSAVE::update_pointers() { ::update_pointers(); }

// ---- the root record ----

void check_not_saved(const TOSAVE& object) {
  if (object.saved) fatal_error(exit_code::saved_twice, "BLAD ZAPISU:  TOSAVE juz zapisany\n");
}

uint32_t TOSAVE::save() {
  check_not_saved(*this);
  write_string(class_name);
  write_uint(UniqueNumber);
  saved = true;
  saved_objects.push_back(this);
  return UniqueNumber;
}

bool TOSAVE::load() {
  std::string stored_name;
  read_string(stored_name);
  // The reader knows the class it made: a header naming another one is
  // refused, never taken over.
  if (stored_name != class_name) {
    fatal_error(exit_code::unexpected_save_string,
                strprintf("BLAD ODCZYTU: Oczekiwany string %s a nie %s\n", class_name.c_str(),
                          stored_name.c_str()));
  }
  uint32_t number = 0;
  read_int(number);
  // The hero, the level and the map keep their fixed numbers; 0 names no
  // object; no other object may take a fixed number.
  if (is_fixed_number(UniqueNumber) ? number != UniqueNumber : (number == 0 || is_fixed_number(number))) {
    invalid_save_data();
  }
  if (!loaded_objects.emplace(number, this).second) {
    fatal_error(exit_code::number_loaded_twice,
                strprintf("BLAD: Mapa ma przypisany adres dla %d\n", static_cast<int32_t>(number)));
  }
  raise_counter_above(number);
  UniqueNumber = number;
  return true;
}

void end_save_pass() {
  for (TOSAVE* object : saved_objects) object->saved = false;
  saved_objects.clear();
}

// ---- lists ----

LOAD_DEPTH::LOAD_DEPTH() {
  if (++load_depth > load_depth_limit) {
    --load_depth;
    invalid_save_data();
  }
}

LOAD_DEPTH::~LOAD_DEPTH() {
  if (load_depth > 0) --load_depth;
}

void write_list_head(size_t count) {
  write_string(list_marker);
  write_uint(static_cast<uint32_t>(count));
}

int32_t read_list_head() {
  std::string marker;
  read_string(marker);
  if (marker != list_marker) {
    fatal_error(exit_code::unexpected_save_string,
                strprintf("BLAD ODCZYTU: Oczekiwany string LISTA a nie %s\n", marker.c_str()));
  }
  int32_t count = 0;
  read_int(count);
  return count;
}

TOSAVE* load_owned_object(OBJECT_FAMILY family) {
  LOAD_DEPTH depth;
  TOSAVE* object = create_object_by_class_name(family);
  if (!object) return nullptr;
  try {
    object->load();
  } catch (...) {
    // Only where a failed read does not end the program (the tests): items
    // already belong to the level's list of all items, the rest to nobody.
    if (!is_item_family(family)) delete_half_read(object);
    throw;
  }
  return object;
}

void delete_half_read(TOSAVE* object) {
  level.map.begin_emptying();
  delete object;
  level.map.end_emptying(false);
}

TOSAVE* load_list_element(OBJECT_FAMILY family) {
  TOSAVE* element = load_owned_object(family);
  if (!element) {
    fatal_error(exit_code::save_object_not_created,
                strprintf("BLAD ODCZYTU: Nie udane stworzenie obiektu %s\n", null_object_name));
  }
  return element;
}

void static_init_loadsave_unit(bool starting) {
  pending_fixups.clear();
  loaded_objects.clear();
  saved_objects.clear();
  if (!starting) {
    pending_fixups.shrink_to_fit();
    saved_objects.shrink_to_fit();
  }
}
