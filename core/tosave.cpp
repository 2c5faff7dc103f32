#include "core/tosave.h"

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/text.h"

constinit uint32_t unique_counter = unique_counter_start;

namespace {

[[noreturn]] void _persistence_missing(const char* operation, const std::string& class_name) {
  fatal_error(exit_code::internal_error,
              strprintf("BLAD: %s dla klasy %s nie jest jeszcze zbudowany\n", operation,
                        class_name.c_str()));
}

}  // namespace

uint32_t next_unique_number() {
  ++unique_counter;
  if (unique_counter == 0) {
    fatal_error(exit_code::unique_counter_wrapped,
                "Wow, the universe has been destroyed! Contact the author!\n\n");
  }
  return unique_counter;
}

TOSAVE::TOSAVE() : UniqueNumber(next_unique_number()) {}

TOSAVE::~TOSAVE() = default;

uint32_t TOSAVE::save() { _persistence_missing("TOSAVE::save", class_name); }

bool TOSAVE::load() { _persistence_missing("TOSAVE::load", class_name); }

void TOSAVE::update_pointers() { _persistence_missing("TOSAVE::update_pointers", class_name); }
