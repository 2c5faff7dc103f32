// Integer geometry of the map: table distance, lines, rounding.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const POINT&) const = default;
};

inline constexpr int distance_table_size = 10000;
// Entry i is the smallest integer not below the square root of i.
extern std::array<int32_t, distance_table_size> distance_table;
void fill_distance_table();

// Rounded-up Euclidean distance: an axis step is 1, a diagonal step 2.
int32_t distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Writes exactly `max` points of the line from (x1, y1) towards (x2, y2),
// running on past the end; returns the line's own length.
int32_t bresenham_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<POINT>& points,
                       int32_t max);
// Exact halves round down, towards minus infinity.
int32_t round_to_int(double x);
double radians_to_degrees(double x);
double degrees_to_radians(double x);
int32_t max_int(int32_t a, int32_t b);
int32_t min_int(int32_t a, int32_t b);
std::string int_to_string(int32_t n);
