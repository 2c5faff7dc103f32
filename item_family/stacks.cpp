/*
 * Builds the stack base; PIGULKA's constructor then replaces class_name and appends its letters.
 */
#include "item_family/stacks.h"

LICZEBNY::LICZEBNY() : LICZEBNY(ITEM_CLASS::LICZEBNY) {}

LICZEBNY::LICZEBNY(ITEM_CLASS item_class) : ITEM(item_class) {
  class_name = "LICZEBNY";
  action_letters += "i";
}
