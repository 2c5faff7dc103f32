#include "item_family/junk.h"

// ---- SMIEC ----

SMIEC::SMIEC() : ITEM(ITEM_CLASS::SMIEC) {
  class_name = "SMIEC";
  action_letters += "g";
  glyph = ';';
}

ITEM* SMIEC::duplikuj() {
  return assigned_clone<SMIEC>();
}

// Drawing under a wall, the panel, the hook and the range bonus come with
// the junk rules.
void SMIEC::draw() { unbuilt_operation("SMIEC::draw", class_name); }
void SMIEC::destroy() { unbuilt_operation("SMIEC::destroy", class_name); }

// ---- CIALO ----

CIALO::CIALO() : ITEM(ITEM_CLASS::CIALO) {
  class_name = "CIALO";
  action_letters += "g";
  glyph = '%';
}

ITEM* CIALO::duplikuj() {
  return assigned_clone<CIALO>();
}

// Worth, the panel and rotting come with the corpse rules.
void CIALO::upkeep() { unbuilt_operation("CIALO::upkeep", class_name); }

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

// Drawing and the doors, ceilings and smoke they drive come with the
// mechanism rules.
void PRZEDMIOT_STERUJACY::draw() { unbuilt_operation("PRZEDMIOT_STERUJACY::draw", class_name); }
void PRZEDMIOT_STERUJACY::upkeep() {
  unbuilt_operation("PRZEDMIOT_STERUJACY::upkeep", class_name);
}
