/*
 * Numbers each default-constructed object from one shared counter and empties the load tables.
 */
#include "core/tosave.h"

#include "core/exit_codes.h"
#include "core/fatal.h"

constinit uint32_t unique_counter = unique_counter_start;

void unique_counter_exhausted() {
  fatal_error(exit_code::unique_counter_wrapped, "Wow, the universe has been destroyed! Contact the author!\n\n");
}

uint32_t next_unique_number() {
  // Starting from 100, the first call returns 101.
  ++unique_counter;
  if (unique_counter == 0) unique_counter_exhausted();
  return unique_counter;
}

TOSAVE::TOSAVE() : UniqueNumber(next_unique_number()) {}

TOSAVE::~TOSAVE() = default;

void reset_load_tables() {
  // Frees no objects: both tables hold plain pointers.
  pending_fixups.clear();
  loaded_objects.clear();
}
