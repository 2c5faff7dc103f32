#include "item_family/level_view.h"

#include "core/clock.h"
#include "core/engine_hooks.h"
#include "core/geometry.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/screen.h"
#include "item_family/gas.h"
#include "item_family/items.h"
#include "world/level.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The aiming line never takes more points than this.
constexpr int32_t aim_line_points = 100;

constexpr int status_column = 40;
constexpr int status_rows[] = {1, 3, 5};

// A robot shell lying on its own (no carrier) shows dimmed, its own colour
// kept for every other drawing.
void _draw_dimmed(ITEM& item) {
  const int8_t own = item.colour;
  item.colour = 8;
  item.draw();
  item.colour = own;
}

// Draws an item the view shows; false when it is left out.
bool _draw_item(ITEM& item) {
  if (const POWLOKA_ROBOTA* shell = as_powloka_robota(&item); shell && !shell->wlasciciel) {
    _draw_dimmed(item);
    return true;
  }
  if (is_mechanism(&item) || item.invisible) return false;
  item.draw();
  return true;
}

}  // namespace

void clear_status_rows() {
  set_color(0);
  for (int row : status_rows) print_text(status_column, row, std::string(39, ' '));
}

void clear_screen() { clear_display(); }

void draw_items() {
  MAP& map = level.map;
  for (TOSAVE* object : level.items) {
    auto* item = static_cast<ITEM*>(object);
    // A blast hides what lies under it, and the hero keeps his memory of it.
    if (!map.is_visible(item->x, item->y) || map.has_blast(item->x, item->y)) continue;
    if (!_draw_item(*item)) continue;
    // Remember what was shown there: junk under a wall is shown, and so
    // remembered, as the wall.
    map.set_remembered_glyph(item->x, item->y, shadow_char_at(item->x, item->y));
  }
}

void draw_gases() {
  for (TOSAVE* object : level.gases) {
    auto* gas = static_cast<GAZ*>(object);
    if (level.map.is_visible(gas->x, gas->y)) gas->draw();
  }
}

// Every creature draws itself: ordinary ones stand where they are whether
// the hero sees them or not; the hero and robots have draws of their own.
void draw_monsters() {
  for (TOSAVE* object : level.creatures) static_cast<ZNACZEK*>(object)->draw();
}

void draw_level_view() {
  clear_status_rows();
  level.map.draw_map();
  draw_items();
  draw_gases();
  draw_monsters();
}

void redraw_level_view() {
  draw_level_view();
  refresh_display();
}

void redraw_level_view_animated() {
  draw_level_view();
  screen_transition_blue();
}

void draw_box(int colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  set_color(colour);
  // Only the part on the shadow screen is walked: nothing else can show.
  const int32_t first_x = std::max<int32_t>(x1, 0);
  const int32_t last_x = std::min<int32_t>(x2, screen_cols - 1);
  const int32_t first_y = std::max<int32_t>(y1, 0);
  const int32_t last_y = std::min<int32_t>(y2, screen_rows - 1);
  for (int32_t y = first_y; y <= last_y; ++y) {
    for (int32_t x = first_x; x <= last_x; ++x) {
      const bool border = x == x1 || x == x2 || y == y1 || y == y2;
      print_char(x, y, border ? '.' : ' ');
    }
  }
}

void draw_aim_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  std::vector<POINT> points;
  const int32_t length = bresenham_line(x1, y1, x2, y2, points, aim_line_points);
  // Half of the line shows at a time; the pattern moves on every 250 ms.
  const int32_t phase = static_cast<int32_t>(now_ms() % 1000 / 250);
  // A line longer than its points is cut there (the target cursor stays on
  // the map, so in play it never is).
  const int32_t last = std::min(length, aim_line_points);
  for (int32_t i = 1; i <= last; ++i) {
    const bool shown = i % 4 == phase || (i + 1) % 4 == phase || !options.special_fx;
    if (!shown) continue;
    if (i == length) {
      set_color(15);
      print_char(x2, y2, '+');
      continue;
    }
    if (i >= static_cast<int32_t>(points.size())) continue;
    set_color(9);
    print_char(points[i].x, points[i].y, '*');
  }
  refresh_display();
}

void flash_area(MAP_GRID_VIEW grid) {
  bool printed = false;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (grid_at(grid, x, y) <= 0 || !level.map.is_visible(x, y)) continue;
      set_color(15);
      print_char(x, y, shadow_char_at(x, y));
      printed = true;
    }
  }
  if (!printed) return;
  refresh_display();
  delay_ms(100);
}

void animate_blast_rings(MAP_GRID_VIEW grid, int32_t n) {
  set_color(12);
  if (n <= 1) return;
  // No ring above the strongest entry can show anything, so a huge power
  // from the data costs no more frames than the grid holds.
  const int32_t strongest = *std::max_element(grid.begin(), grid.end());
  for (int32_t v = std::min(n - 1, strongest); v >= 1; --v) {
    bool printed = false;
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        if (grid_at(grid, x, y) != v) continue;
        print_char(x, y, '*');
        printed = true;
      }
    }
    if (!printed) continue;
    refresh_display();
    delay_ms(50);
  }
}

void register_level_view() { engine_hooks.draw_level_view = draw_level_view; }
