/*
 * Gives three simple item kinds their class name, glyph and action letters at construction, and
 * lets each clone itself as its own type through assigned_clone.
 */
#include "item_family/junk.h"

// ---- SMIEC ----

SMIEC::SMIEC() : ITEM(ITEM_CLASS::SMIEC) {
  class_name = "SMIEC";
  // Appended, not assigned, so letters set by the ITEM constructor stay.
  action_letters += "g";
  glyph = ';';
}

ITEM* SMIEC::duplikuj() {
  return assigned_clone<SMIEC>();
}

// ---- CIALO ----

CIALO::CIALO() : ITEM(ITEM_CLASS::CIALO) {
  class_name = "CIALO";
  action_letters += "g";
  glyph = '%';
}

ITEM* CIALO::duplikuj() {
  return assigned_clone<CIALO>();
}

// ---- PRZEDMIOT_STERUJACY ----

PRZEDMIOT_STERUJACY::PRZEDMIOT_STERUJACY() : ITEM(ITEM_CLASS::PRZEDMIOT_STERUJACY) {
  class_name = "PRZEDMIOT_STERUJACY";
  glyph = '$';
  invisible = true;
  action_letters += "!";
  price = 0;
}

ITEM* PRZEDMIOT_STERUJACY::duplikuj() {
  return assigned_clone<PRZEDMIOT_STERUJACY>(/*take_appearance_colour=*/false);
}
