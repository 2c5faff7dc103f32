// Grenades and bombs: a fuse, a blast range and a power.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/geometry.h"
#include "item_family/item.h"
#include "item_family/level_view.h"
#include "world/map.h"

class GRANAT : public ITEM {
 public:
  GRANAT();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::GRANAT; }
  uint32_t save() override;
  bool load() override;

  bool Aktywuj() override;
  int32_t worth() override;
  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  int32_t take_damage(int32_t n) override;
  void upkeep() override;
  std::string display_name() override;
  ITEM* duplikuj() override;

  // Fills the grid with the cells the four rays of the blast reach.
  void compute_blast(MAP_GRID& grid);
  int32_t explode();
  int32_t explode_incendiary();
  int32_t explode_stun();
  // The POWER SHIELD barrier: raise or clear the blast counters in range.
  void mark_blast_area();
  void clear_blast_area();
  // Calls visit(x, y) for every map cell the barrier covers: those within
  // its range (a diagonal neighbour counts 1 for a barrier without delay).
  // Only the map's own cells are walked, so a huge range cannot hang.
  template <typename Visit>
  void for_each_barrier_cell(Visit visit) const;
  int32_t emit_smoke();

  int32_t timer = -1;  // turns left on the fuse; -1 while not armed
  bool exploded = false;
  bool activated = false;
  int32_t pwr = 0;
  int32_t rng = 0;
  int32_t dly = 0;  // the fuse set when armed
};

inline GRANAT* as_granat(ITEM* item) { return item_cast<GRANAT>(item); }

template <typename Visit>
void GRANAT::for_each_barrier_cell(Visit visit) const {
  if (rng < 0) return;
  for (int32_t cx = 0; cx < map_width; ++cx) {
    if (std::abs(static_cast<int64_t>(cx) - x) > rng) continue;
    for (int32_t cy = 0; cy < map_height; ++cy) {
      if (std::abs(static_cast<int64_t>(cy) - y) > rng) continue;
      int32_t c = distance(x, y, cx, cy);
      if (dly == 0 && c == 2) c = 1;
      if (c <= rng) visit(cx, cy);
    }
  }
}
inline const GRANAT* as_granat(const ITEM* item) { return item_cast<GRANAT>(item); }
