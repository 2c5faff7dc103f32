#include "item_family/stacks.h"

LICZEBNY::LICZEBNY() : LICZEBNY(ITEM_CLASS::LICZEBNY) {}

LICZEBNY::LICZEBNY(ITEM_CLASS item_class) : ITEM(item_class) {
  class_name = "LICZEBNY";
  action_letters += "i";
}

// Pouring, the stack's weight, damage, repair and name come with the
// stack rules.
bool LICZEBNY::dodaj_do_i_unicestw(ITEM*) {
  unbuilt_operation("LICZEBNY::dodaj_do_i_unicestw", class_name);
}
int32_t LICZEBNY::weight() { unbuilt_operation("LICZEBNY::weight", class_name); }
int32_t LICZEBNY::take_damage(int32_t) { unbuilt_operation("LICZEBNY::take_damage", class_name); }
int32_t LICZEBNY::repair(int32_t) { unbuilt_operation("LICZEBNY::repair", class_name); }
std::string LICZEBNY::display_name() { unbuilt_operation("LICZEBNY::display_name", class_name); }
