// The hero's experience, his repeated commands and what he sees.
#include "hero_player/hero.h"

#include <cstdint>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/saturate.h"
#include "world/fov.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// The hero sees this far in every direction; his sight attribute is not used
// for his own view.
constexpr int32_t hero_view_radius = 50;

}  // namespace

void BOHATER::add_experience(int32_t n) {
  experience = saturate_int32(int64_t{experience} + n);
  practice_pool = saturate_int32(int64_t{practice_pool} + n);
}

void BOHATER::level_up() {
  experience_needed = saturate_product(experience_needed, 2);
  const int32_t gain = random_below(3) + 1;
  const int32_t old_maximum = hit_points.maximum;
  const int32_t new_maximum = saturate_int32(int64_t{old_maximum} + gain);
  // The metabolism grows in step with the hit points; a maximum of 0 (a
  // mutation can bring it there) gives no ratio to scale by.
  if (old_maximum != 0) {
    const int64_t old_metabolism = metabolism.maximum;
    const int32_t scaled = saturate_int32((old_metabolism + 1) * new_maximum / old_maximum);
    metabolism.maximum = scaled;
    metabolism.value = saturate_int32(int64_t{metabolism.value} + scaled - old_metabolism);
  }
  hit_points.maximum = new_maximum;
  hit_points.value = saturate_int32(int64_t{hit_points.value} + gain);
  if (bomb_range % 3 == 0) {
    adaptation_points = saturate_int32(int64_t{adaptation_points} + endurance.value / 3);
  }
  message_buffer.add_message("*You've just reached a new level!*", 10);
}

void BOHATER::stop_repeated_action() {
  repeat_count = 0;
  repeat_mode = 0;
  interrupted = true;
}

void BOHATER::set_repeat_mode(int32_t n) { repeat_mode = n; }

bool BOHATER::look_around() {
  MAP& map = level.map;
  map.clear_seen_marks();
  calculate_fov(level.fov_calculator, &map, x, y, hero_view_radius);
  // The creature base (searchlights relighting), not the intelligent
  // creature's own look.
  MONSTER::look_around();
  for (int32_t cx = 0; cx < map_width; ++cx) {
    for (int32_t cy = 0; cy < map_height; ++cy) {
      if (map.in_view(cx, cy)) map.set_seen(cx, cy);
    }
  }
  for (TOSAVE* entry : level.creatures) {
    MONSTER* creature = as_creature_entry(entry);
    if (!map.is_visible(creature->x, creature->y)) {
      creature->seen_by_hero = false;
      if (target == creature) target = nullptr;
      continue;
    }
    creature->seen_by_hero = true;
    // A hostile creature in view ends a rest at once.
    if (creature != this && is_hostile_to(this, creature)) stop_repeated_action();
    creature->last_seen_turn = static_cast<int32_t>(level.turn);
  }
  return true;
}
