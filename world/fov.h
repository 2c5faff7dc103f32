// Field of view by recursive shadow casting. The algorithm asks the map two
// questions through a small interface, so it knows nothing of cells; the
// level owns the one implementation.
#pragma once

#include <cstdint>

class MAP;

class FOV {
 public:
  virtual bool blocks_sight(MAP& map, int32_t x, int32_t y) = 0;
  virtual void mark_in_fov(MAP& map, int32_t x, int32_t y) = 0;

 protected:
  ~FOV() = default;  // never deleted through the interface
};

// Sight stops at the map's sight-blocking cells and at its edge; the result
// is the cells' in_fov bytes.
class SIMPLEFOV final : public FOV {
 public:
  bool blocks_sight(MAP& map, int32_t x, int32_t y) override;
  void mark_in_fov(MAP& map, int32_t x, int32_t y) override;
};

// Clears the map's view marks, then marks every cell the viewer at (x, y)
// sees within `radius` (a square, not a circle). Nothing without a map.
void calculate_fov(FOV& fov, MAP* map, int32_t x, int32_t y, int32_t radius);
