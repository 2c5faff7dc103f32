#include "item_family/gas.h"

#include "item_family/item.h"
#include "world/level.h"

// ---- the clouds of each cell ----

// Chains every cloud placed on the level's map to its cell, appended as it
// arrives, which is the order of the gas list: a new cloud is placed and
// then appended to the list. A chain that disagrees with its cell's gas
// count (clouds read from a file take their cells without being placed) is
// laid again from the gas list.
class GAS_CELLS {
 public:
  static void chain(GAZ& cloud) {
    if (!level.map.is_inside(cloud.x, cloud.y)) return;
    GAZ*& last = last_[cloud.x][cloud.y];
    cloud.previous_on_cell_ = last;
    cloud.next_on_cell_ = nullptr;
    if (last) {
      last->next_on_cell_ = &cloud;
    } else {
      first_[cloud.x][cloud.y] = &cloud;
    }
    last = &cloud;
    cloud.chained_x_ = cloud.x;
    cloud.chained_y_ = cloud.y;
  }

  static void unchain(GAZ& cloud) {
    if (cloud.chained_x_ < 0) return;
    const int32_t x = cloud.chained_x_;
    const int32_t y = cloud.chained_y_;
    (cloud.previous_on_cell_ ? cloud.previous_on_cell_->next_on_cell_ : first_[x][y]) = cloud.next_on_cell_;
    (cloud.next_on_cell_ ? cloud.next_on_cell_->previous_on_cell_ : last_[x][y]) = cloud.previous_on_cell_;
    cloud.previous_on_cell_ = cloud.next_on_cell_ = nullptr;
    cloud.chained_x_ = cloud.chained_y_ = -1;
  }

  static GAZ* first_at(int32_t x, int32_t y) {
    if (!level.map.is_inside(x, y)) return nullptr;
    if (!agrees_with_cell(x, y)) relay_from_gas_list();
    return first_[x][y];
  }

 private:
  static bool agrees_with_cell(int32_t x, int32_t y) {
    int32_t count = 0;
    for (const GAZ* cloud = first_[x][y]; cloud; cloud = cloud->next_on_cell_) {
      if (cloud->x != x || cloud->y != y) return false;
      ++count;
    }
    return count == level.map.get_gas_count(x, y);
  }

  static void relay_from_gas_list() {
    for (TOSAVE* object : level.gases) unchain(*static_cast<GAZ*>(object));
    for (TOSAVE* object : level.gases) chain(*static_cast<GAZ*>(object));
  }

  static inline GAZ* first_[map_width][map_height] = {};
  static inline GAZ* last_[map_width][map_height] = {};
};

GAZ* first_gas_at(int32_t x, int32_t y) { return GAS_CELLS::first_at(x, y); }

// ---- GAZ ----

GAZ::GAZ() {
  class_name = "GAZ";
  glyph = '&';
  destroyed = false;
}

GAZ::~GAZ() {
  GAS_CELLS::unchain(*this);
  level.map.decrease_gas_count(x, y);
}

bool GAZ::set_position(int32_t new_x, int32_t new_y) {
  if (new_x == x && new_y == y) return false;
  level.map.decrease_gas_count(x, y);
  level.map.increase_gas_count(new_x, new_y);
  GAS_CELLS::unchain(*this);
  const bool moved = ZNACZEK::set_position(new_x, new_y);
  GAS_CELLS::chain(*this);
  return moved;
}

// Drawing, spreading, going out and the effect on the creature in the
// cloud: gas_behaviour.cpp.

// ---- OGIEN ----

OGIEN::OGIEN() { class_name = "OGIEN"; }
