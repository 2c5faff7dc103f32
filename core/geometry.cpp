/*
 * Measures and walks the integer map grid. A distance is found from its squared length, looked up
 * in a table below 10000 and computed from there on; both ways use the same root routine, so they
 * round alike. Lines are stepped with whole-number error terms, without fractions.
 */
#include "core/geometry.h"

#include <cmath>
#include <numbers>

namespace {

// The smallest integer r with r * r >= value.
constexpr int64_t ceil_sqrt(int64_t value) {
  if (value <= 0) return 0;
  // Builds the root from the highest bit down, keeping a bit while the square still fits. For 10
  // the bits 2 and 1 are kept, giving 3; 9 is not 10, so the result is 4.
  int64_t r = 0;
  int64_t bit = int64_t{1} << 31;
  while (bit > 0) {
    if ((r + bit) * (r + bit) <= value) r += bit;
    bit >>= 1;
  }
  return r * r == value ? r : r + 1;
}

constexpr std::array<int32_t, distance_table_size> make_distance_table() {
  std::array<int32_t, distance_table_size> table{};
  for (int i = 0; i < distance_table_size; ++i) table[i] = static_cast<int32_t>(ceil_sqrt(i));
  return table;
}

}  // namespace

std::array<int32_t, distance_table_size> distance_table = make_distance_table();

void fill_distance_table() { distance_table = make_distance_table(); }

int32_t distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Widened before the subtraction, so that distant coordinates do not overflow the difference.
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const int64_t sum = dx * dx + dy * dy;
  // Past the table (a huge bomb range) the same rounding, computed.
  if (sum >= distance_table_size) return static_cast<int32_t>(ceil_sqrt(sum));
  return distance_table[static_cast<size_t>(sum)];
}

int32_t bresenham_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<POINT>& points,
                       int32_t max) {
  const int32_t dx = std::abs(x2 - x1);
  const int32_t dy = std::abs(y2 - y1);
  int32_t error, straight_add, diagonal_add, length;
  int32_t straight_x, straight_y;
  if (dx < dy) {
    // The error decides between a straight and a diagonal step. From (0, 0) to (5, 2) it starts at
    // -1, with 4 added per straight step and -6 per diagonal one, giving (0, 0), (1, 0), (2, 1),
    // (3, 1), (4, 2), (5, 2) and length 6.
    error = 2 * dx - dy;
    straight_add = 2 * dx;
    diagonal_add = 2 * (dx - dy);
    straight_x = 0, straight_y = 1;
    length = dy + 1;
  } else {
    error = 2 * dy - dx;
    straight_add = 2 * dy;
    diagonal_add = 2 * (dy - dx);
    straight_x = 1, straight_y = 0;
    length = dx + 1;
  }
  int32_t diagonal_x = 1, diagonal_y = 1;
  // With equal ends the error is 0 and would step diagonally; zero steps repeat the point instead.
  if (dx == 0 && dy == 0) {
    straight_x = straight_y = diagonal_x = diagonal_y = 0;
  }
  if (x2 < x1) straight_x = -straight_x, diagonal_x = -diagonal_x;
  if (y2 < y1) straight_y = -straight_y, diagonal_y = -diagonal_y;

  points.clear();
  if (max <= 0) return length;
  points.reserve(static_cast<size_t>(max));
  int32_t x = x1, y = y1;
  for (int32_t i = 0; i < max; ++i) {
    points.push_back({x, y});
    if (error >= 0) {
      x += diagonal_x, y += diagonal_y;
      error += diagonal_add;
    } else {
      x += straight_x, y += straight_y;
      error += straight_add;
    }
  }
  return length;
}

int32_t round_to_int(double x) {
  const double down = std::floor(x);
  return static_cast<int32_t>((x - down) * 100 <= 50 ? down : std::ceil(x));
}

double radians_to_degrees(double x) { return 180.0 * x / std::numbers::pi; }
double degrees_to_radians(double x) { return std::numbers::pi * x / 180.0; }
int32_t max_int(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t min_int(int32_t a, int32_t b) { return a < b ? a : b; }
std::string int_to_string(int32_t n) { return std::to_string(n); }
