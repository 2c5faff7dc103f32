// The hero's items on screen and in hand: the inventory screen for each
// question, the inventory command, the paged chooser over any list of
// items, and the item menu with its actions.
#pragma once

#include <cstdint>
#include <string>

#include "creature_family/intelligent.h"

class BOHATER;

// The questions the inventory screen answers: the items that fit are
// listed in colour 7, the others greyed out.
namespace inventory_purpose {
inline constexpr int32_t PLAIN = 0;
inline constexpr int32_t AMMO_FOR = 1;       // ammunition of the context weapon's type
inline constexpr int32_t CORPSE = 2;
inline constexpr int32_t REPAIR_WITH = 3;    // a ready kit, or other armour to patch with
inline constexpr int32_t FOR_HP_KIT = 4;     // a damaged item that is no stack
inline constexpr int32_t HP_KIT = 5;         // a ready hit-point kit
inline constexpr int32_t TO_IMPROVE = 6;     // armour a fixing kit can better
}  // namespace inventory_purpose

// Hit points short of the maximum.
bool is_damaged(const ITEM& item);
// A repair kit that can be used now.
bool is_ready_kit(const ITEM* item);

// The escape key and the two read-more keys leave every item screen.
bool is_leaving_key(int key);

// The first carried item holding that letter, in inventory order.
ITEM* find_item_by_letter(INTELIGENTNY& creature, int key);
// The letter a newly picked-up item takes: the first of a to z, A to X
// that nothing carried holds, 'Y' when all are taken.
int32_t first_free_inventory_letter(const INTELIGENTNY& creature);

void show_inventory(BOHATER& hero, ITEM* context, int32_t purpose);
// 1 when an item action took place, 0 when the screen was left.
int32_t inventory_command(BOHATER& hero);
// An entry of the list, or null when the player went past the last page.
ITEM* choose_item_from_list(BOHATER& hero, const ITEM_LIST& items, std::string title);

// The item on the hero's cell to pick up: the only one, or one chosen from
// the list; null when nothing lies there or nothing was chosen.
ITEM* choose_item_to_get(BOHATER& hero);
void draw_item_action_menu(BOHATER& hero, ITEM* item);
// Reads the menu's keys; true when an action took place.
bool perform_item_action(BOHATER& hero, ITEM* item);
