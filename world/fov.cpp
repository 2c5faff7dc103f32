#include "world/fov.h"

#include <type_traits>
#include <typeinfo>

#include "world/map.h"

bool SIMPLEFOV::blocks_sight(MAP& map, int32_t x, int32_t y) { return map.blocks_los(x, y); }

void SIMPLEFOV::mark_in_fov(MAP& map, int32_t x, int32_t y) { map.set_in_view(x, y); }

namespace {

// The eight rays, clockwise from north.
constexpr int32_t ray_dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t ray_dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
enum Ray { north, north_east, east, south_east, south, south_west, west, north_west };

// An octant in its own frame: depth d away from the viewer along its axis
// ray, lateral offset k from that axis towards its diagonal ray (0 <= k <= d).
// Every octant is the mirror image of the first, so the field of view of a
// symmetric map is symmetric. A cell (k, d) spans laterals k - 0.5 to k + 0.5
// and depths d - 0.5 to d + 0.5 seen from the centre of the viewer's cell.
struct Octant {
  int32_t x_per_k, x_per_d, y_per_k, y_per_d;
  Ray axis, diagonal;
};

// In the order the octants are scanned.
constexpr Octant octant_nnw{-1, 0, 0, -1, north, north_west};
constexpr Octant octant_nne{1, 0, 0, -1, north, north_east};
constexpr Octant octant_wnw{0, -1, -1, 0, west, north_west};
constexpr Octant octant_wsw{0, -1, 1, 0, west, south_west};
constexpr Octant octant_ssw{-1, 0, 0, 1, south, south_west};
constexpr Octant octant_sse{1, 0, 0, 1, south, south_east};
constexpr Octant octant_ene{0, 1, -1, 0, east, north_east};
constexpr Octant octant_ese{0, 1, 1, 0, east, south_east};

// The end slope passes the blocker's corner that faces the open run on its
// side nearest the viewer; the pull keeps that corner just off the edge.
constexpr double corner_pull = 0.000001;

// Cells on the rays are the rays' own: the scans test them but leave them.
bool _on_ray(int32_t k, int32_t d) { return k == 0 || k == d; }

// The lateral cell that the line of slope `slope` crosses at depth d (the
// cell whose lateral span holds slope * d; slope * d is never negative).
int32_t _cell_at(double slope, int32_t d) { return static_cast<int32_t>(slope * d + 0.5); }

template <typename Fov>
class ShadowCaster {
 public:
  ShadowCaster(Fov& fov, MAP& map, int32_t x, int32_t y, int32_t radius)
      : fov_(fov), map_(map), x_(x), y_(y), radius_(radius) {}

  void run() {
    fov_.mark_in_fov(map_, x_, y_);
    if (radius_ <= 0) return;
    for (int ray = 0; ray < 8; ++ray) stopped_at_[ray] = cast_ray(ray);
    scan_octant<octant_nnw>();
    scan_octant<octant_nne>();
    scan_octant<octant_wnw>();
    scan_octant<octant_wsw>();
    scan_octant<octant_ssw>();
    scan_octant<octant_sse>();
    scan_octant<octant_ene>();
    scan_octant<octant_ese>();
  }

 private:
  // Marks the ray's cells up to and including the first that blocks sight;
  // returns that step, or radius + 1.
  int32_t cast_ray(int ray) {
    for (int32_t i = 1; i <= radius_; ++i) {
      if (look_at(x_ + i * ray_dx[ray], y_ + i * ray_dy[ray], true)) return i;
    }
    return radius_ + 1;
  }

  // Nothing to scan when both bounding rays stopped at their first step.
  template <const Octant& O>
  void scan_octant() {
    if (stopped_at_[O.axis] == 1 && stopped_at_[O.diagonal] == 1) return;
    scan<O>(1, 1.0, 0.0);
  }

  // Visits cell (k, d) of the octant: marks it unless it lies on a ray and
  // tells whether it blocks sight.
  template <const Octant& O>
  bool visit(int32_t k, int32_t d) {
    return look_at(x_ + k * O.x_per_k + d * O.x_per_d, y_ + k * O.y_per_k + d * O.y_per_d,
                   !_on_ray(k, d));
  }

  // Marks the cell when asked and tells whether it blocks sight.
  bool look_at(int32_t cx, int32_t cy, bool mark) {
    if constexpr (std::is_same_v<Fov, SIMPLEFOV>) {
      // SIMPLEFOV's two answers with one bounds test.
      if (!map_.is_inside(cx, cy)) return true;
      CELL& cell = map_.cells[cx][cy];
      if (mark) {
        cell.in_fov = true;
        map_.note_view_mark(cx, cy);
      }
      return cell.blocks_sight;
    } else {
      if (mark) fov_.mark_in_fov(map_, cx, cy);
      return fov_.blocks_sight(map_, cx, cy);
    }
  }

  // Rows from depth `depth` outwards, between the start slope (the diagonal
  // side) and the end slope (the axis side), each row from the diagonal side.
  template <const Octant& O>
  void scan(int32_t depth, double start, double end) {
    for (int32_t d = depth; d <= radius_; ++d) {
      const int32_t first = _cell_at(start, d);
      const int32_t last = _cell_at(end, d);
      if (first < last) return;  // the slopes have crossed: nothing left
      bool previous_blocked = visit<O>(first, d);
      for (int32_t k = first - 1; k >= last; --k) {
        const bool blocked = visit<O>(k, d);
        if (blocked && !previous_blocked) {
          // The open run before this blocker goes on one row deeper.
          scan<O>(d + 1, start, (k + 0.5 + corner_pull) / (d - 0.5 + corner_pull));
        } else if (!blocked && previous_blocked) {
          // Past the blockers: sight starts again at the open cell's far
          // corner on the blockers' side.
          start = (k + 0.5) / (d + 0.5);
        }
        previous_blocked = blocked;
      }
      if (previous_blocked) return;
    }
  }

  Fov& fov_;
  MAP& map_;
  const int32_t x_;
  const int32_t y_;
  const int32_t radius_;
  int32_t stopped_at_[8] = {};
};

template <typename Fov>
void _cast(Fov& fov, MAP& map, int32_t x, int32_t y, int32_t radius) {
  ShadowCaster<Fov>(fov, map, x, y, radius).run();
}

}  // namespace

void calculate_fov(FOV& fov, MAP* map, int32_t x, int32_t y, int32_t radius) {
  if (!map) return;
  map->clear_view_marks();
  // The level's own calculator runs without a virtual call per cell.
  if (typeid(fov) == typeid(SIMPLEFOV)) {
    _cast(static_cast<SIMPLEFOV&>(fov), *map, x, y, radius);
    return;
  }
  _cast(fov, *map, x, y, radius);
}
