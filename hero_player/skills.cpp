// The hero's skills, raised by practice, and the item names he knows.
#include "hero_player/hero.h"

#include <algorithm>
#include <cstdint>

#include "core/check.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/text.h"
#include "data_defs/definitions.h"

namespace {

// A single use draws at most this many points per skill level.
constexpr int64_t practice_draw_per_level = 35;
// A whole level costs this many points per level (plus one).
constexpr int64_t practice_per_level = 280;
constexpr int64_t full_progress = 10;

void _check_skill(int32_t skill) {
  ENGINE_CHECK(skill >= 0 && skill < skill_count, "skill >= 0 && skill < skill_count");
}

}  // namespace

void BOHATER::practice_skill(int32_t skill) {
  _check_skill(skill);
  if (practice_pool == 0) return;
  const int64_t most = std::min<int64_t>(practice_pool, skills[skill] / 10 * practice_draw_per_level + 1);
  const int32_t points = random_below(saturate_int32(most));
  practice_pool -= points;
  add_skill_practice(skill, points);
}

void BOHATER::add_skill_practice(int32_t skill, int32_t points) {
  _check_skill(skill);
  skill_practice[skill] = saturate_int32(int64_t{skill_practice[skill]} + points);
  const int64_t skill_level = skills[skill] / 10;
  // The progress digit is always recomputed from the practice: a digit that
  // came with the definition is dropped at the first practice.
  const int64_t progress =
      std::min(int64_t{skill_practice[skill]} * 10 / (skill_level * practice_per_level + 1), full_progress);
  skills[skill] = saturate_int32(skill_level * 10 + progress);
  if (progress < full_progress) return;
  skill_practice[skill] = 0;
  if (skill != skill_index::UNARMED) return;
  // Bare hands hit harder at every level, and better at every second one.
  natural_weapon.dmg = saturate_int32(int64_t{natural_weapon.dmg} + 1);
  if ((skill_level + 1) % 2 != 0) return;
  natural_weapon.hit = saturate_int32(int64_t{natural_weapon.hit} + 1);
  natural_weapon.def = saturate_int32(int64_t{natural_weapon.def} + 1);
}

void BOHATER::learn_item_name(const std::string& item_name) { known_items.insert(item_name); }

bool BOHATER::knows_item_name(const std::string& item_name) const { return known_items.count(item_name) > 0; }

void BOHATER::teach_category(const std::string& category_name) {
  const auto id = definitions.category_ids.find(category_name);
  if (id == definitions.category_ids.end()) {
    fatal_error(exit_code::unknown_taught_category,
                strprintf("\nBLAD: Proba nauczenia gracza niestniejacej kategorii: %s\n\n", category_name.c_str()));
  }
  const auto members = definitions.category_members.find(id->second);
  if (members == definitions.category_members.end()) return;
  for (const std::string& member : members->second) learn_item_name(member);
}
