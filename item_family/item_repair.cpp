#include "item_family/item_repair.h"

#include <algorithm>

#include "core/random.h"
#include "creature_family/creature_record.h"
#include "creature_family/upward_services.h"
#include "item_family/item_rules.h"

namespace {

void _practise_if_hero(MONSTER* user) {
  if (is_hero(user)) hero_practice_skill(*user, skill_index::MECHANIC);
}

// Small, delicate parts take less from one go with the kit.
int32_t _share_for(const ITEM& item, int32_t n) {
  if (as_procesor(&item)) return n / 4;
  if (as_granat(&item) || as_noga_robota(&item)) return n / 2;
  return n;
}

bool _mend_hit_points(ITEM& item, const MONSTER* user) {
  const int32_t skill = user ? user->skills[skill_index::MECHANIC] : 0;
  const int32_t n = random_below(skill / 4) + skill / 4;
  if (as_liczebny(&item)) return false;
  item.repair(_share_for(item, n));
  return true;
}

bool _has_penalty(const ARMOR& armour, int32_t which) {
  switch (which) {
    case 0:
      return armour.mod_spd < 0;
    case 1:
      return armour.mod_str < 0;
    default:
      return armour.mod_dex < 0;
  }
}

// Lessens one penalty, drawn among those the armour has.
bool _fix_armour(ITEM& item) {
  ARMOR* armour = as_armor(&item);
  if (!armour) return false;
  if (!_has_penalty(*armour, 0) && !_has_penalty(*armour, 1) && !_has_penalty(*armour, 2)) return false;
  int32_t which = random_below(3);
  while (!_has_penalty(*armour, which)) which = random_below(3);
  if (which == 0) {
    armour->mod_spd = std::min(armour->mod_spd + 5, 0);
  } else if (which == 1) {
    armour->mod_str += 1;
  } else {
    armour->mod_dex += 1;
  }
  return true;
}

}  // namespace

bool repair_item(ZESTAW_NAPRAWCZY& kit, ITEM* item, MONSTER* user) {
  if (!item) return false;
  if (kit.purpose == purpose::REPAIR_HP && !_mend_hit_points(*item, user)) return false;
  if (kit.purpose == purpose::REPAIR_FIX_ARMOR && !_fix_armour(*item)) return false;
  // Any other purpose mends nothing, but the kit is spent all the same.
  if (kit.regeneration_time < 0) {
    kit.destroy();
  } else {
    kit.regeneration = 0;
  }
  _practise_if_hero(user);
  return true;
}

// The hero practises once for the attempt and once more inside the kit.
bool ITEM::repair_with(ITEM* kit_item, MONSTER* user) {
  ZESTAW_NAPRAWCZY* kit = as_zestaw_naprawczy(kit_item);
  if (!kit || !kit_is_ready(*kit)) return false;
  repair_item(*kit, this, user);
  _practise_if_hero(user);
  return true;
}
