// The item factories that do not take a definition name: one random member
// of a category, and a default item of a class.
#pragma once

#include <cstdint>
#include <string>

class ITEM;
class LEVEL;

// One item drawn from the definitions filed under the category, made by
// create_item at (x, y) with extra_count added to an ammunition stack; null
// when the category has no members. The last argument is not used.
ITEM* create_random_item(LEVEL& level, int32_t category, int32_t x, int32_t y,
                         int32_t extra_count = 0, int32_t unused = 0);

// A default-constructed item of the named class, owned by the level and
// lying nowhere. A class outside the list ends the program (123).
ITEM* create_empty_item(const std::string& class_name);

// What the creature family calls to hand a copied creature its starting
// items: one random item of the category, off the map.
ITEM* create_random_item_off_map(int32_t category);
