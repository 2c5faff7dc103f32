// The calls from the item and creature rules up to the hero and the
// factories, through the services registered in creature_services. A
// service that was never registered stops the program: a developer's error.
#pragma once

#include <cstdint>
#include <string>

class ITEM;
class MONSTER;

// The hero, the one BOHATER on the level's creature list; null without one.
MONSTER* level_hero();
bool is_hero(const MONSTER* creature);

void hero_add_experience(MONSTER& hero, int32_t n);
void hero_stop_repeated_action(MONSTER& hero);
bool hero_is_resting(const MONSTER& hero);
void hero_practice_skill(MONSTER& hero, int32_t skill);

// A new item of the definition at (x, y) on the level.
ITEM* factory_create_item(int32_t x, int32_t y, const std::string& name);
// A new creature of the definition at (x, y); null when the cell cannot take it.
MONSTER* factory_create_monster(int32_t x, int32_t y, const std::string& name);
