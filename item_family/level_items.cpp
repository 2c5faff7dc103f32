// The level's operations on the items lying on the map.
#include "world/level.h"

#include <vector>

#include "world/map.h"
#include "item_family/items.h"
#include "item_family/level_view.h"

namespace {

// Lowers the count of the item's cell only while the item lies on the
// level: an item taken off twice, or never laid, changes no count.
void _take_off_level(ITEM* item) {
  if (item->on_level) level.map.decrease_item_count(item->x, item->y);
  item->on_level = false;
}

std::vector<int32_t> _item_weights_at(int32_t x, int32_t y) {
  std::list<ITEM*> here;
  level.items_at(here, x, y);
  std::vector<int32_t> weights;
  weights.reserve(here.size());
  for (ITEM* item : here) weights.push_back(item->weight());
  return weights;
}

}  // namespace

void LEVEL::add_item(ITEM* item) {
  if (!item) return;
  items.push_back(item);
  item->on_level = true;
  map.increase_item_count(item->x, item->y);
}

void LEVEL::remove_item(ITEM* item) {
  if (!item) return;
  items.remove(item);
  _take_off_level(item);
}

void LEVEL::remove_last_item() {
  if (items.empty()) return;
  auto* item = static_cast<ITEM*>(items.back());
  items.remove(item);
  _take_off_level(item);
}

void LEVEL::items_at(std::list<ITEM*>& out, int32_t x, int32_t y) {
  if (map.get_item_count(x, y) == 0) return;
  for (TOSAVE* object : items) {
    auto* item = static_cast<ITEM*>(object);
    if (item->x == x && item->y == y && !is_mechanism(item)) out.push_back(item);
  }
}

// Items appended during the pass (a bomb a dying creature leaves) have
// their turn in the same pass: a list's end stays the end as it grows.
void LEVEL::tick_items() {
  for (auto it = all_items.begin(); it != all_items.end(); ++it) {
    static_cast<ITEM*>(*it)->upkeep();
  }
}

void register_item_family_services() {
  map_services.item_weights_at = _item_weights_at;
  register_level_view();
}
