/*
 * Draws, moves and copies a one-character marker; draw() goes through the virtual draw_at(), so
 * overriding that changes both.
 */
#include "core/znaczek.h"

#include "core/screen.h"

ZNACZEK::ZNACZEK() { class_name = "ZNACZEK"; }

ZNACZEK::~ZNACZEK() = default;

void ZNACZEK::draw() { draw_at(x, y); }

void ZNACZEK::draw_at(int32_t at_x, int32_t at_y) {
  set_color(colour);
  if (at_x >= 0 && at_y >= 0) print_char(at_x, at_y, glyph);
}

// Takes any coordinates unchecked, so -1 can take the marker off the map.
bool ZNACZEK::set_position(int32_t new_x, int32_t new_y) {
  x = new_x;
  y = new_y;
  return true;
}

// Names grow while the game runs ("Modified ", a corpse's rot); every one is
// saved.
void ZNACZEK::set_name(const std::string& new_name) { name = fit_for_save(new_name); }

// A field added to the marker must be added here too, or copies silently lose it.
void ZNACZEK::copy_marker_fields(const ZNACZEK& other) {
  x = other.x;
  y = other.y;
  name = other.name;
  colour = other.colour;
  glyph = other.glyph;
  invisible = other.invisible;
  destroyed = other.destroyed;
}
