// Patching one armour with another: the pieces' maxima are averaged and the
// hit points, maximum and armour value weighed by how whole each piece was.
#include <cmath>
#include <cstdint>
#include <limits>

#include "item_family/armour.h"
#include "item_family/repair_kits.h"

namespace {

int32_t _truncate(double value) {
  if (!(value > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// A piece with no maximum counts as wholly broken rather than dividing by 0.
double _wholeness(int32_t hit_points, int32_t max_hit_points) {
  if (max_hit_points == 0) return 0.0;
  return static_cast<double>(hit_points) / max_hit_points;
}

}  // namespace

bool ARMOR::repair_with(ITEM* other_item, MONSTER* user) {
  if (as_zestaw_naprawczy(other_item)) return ITEM::repair_with(other_item, user);
  ARMOR* other = as_armor(other_item);
  // A piece cannot be patched with itself: that would throw it away.
  if (!other || other == this) return false;

  max_hit_points = _truncate((static_cast<double>(max_hit_points) + other->max_hit_points) / 2);
  if (other->name == name) {
    hit_points = _truncate(static_cast<double>(hit_points) + other->hit_points);
  } else {
    const double a = _wholeness(hit_points, max_hit_points);
    const double b = _wholeness(other->hit_points, other->max_hit_points);
    const double s = a + b;
    // Two wholly broken pieces weigh the same.
    const double wa = s == 0.0 ? 0.5 : a / s;
    const double wb = s == 0.0 ? 0.5 : b / s;
    hit_points = _truncate(hit_points + other->hit_points * wb);
    max_hit_points = _truncate(max_hit_points * wa + other->max_hit_points * wb);
    arm = _truncate(other->arm * wb + arm * wa);
    if (name.find("Modified ") == std::string::npos) set_name("Modified " + name);
  }
  if (hit_points > max_hit_points) hit_points = max_hit_points;
  other->destroy();
  return true;
}
