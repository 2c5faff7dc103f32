// One level's definition from the level definitions file.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct LEVEL_RECORD {
  std::string name;
  std::string type;
  int32_t fov = 12;
  int32_t item_count = 0;
  int32_t item_count_spread = 0;
  int32_t monster_count = 0;
  int32_t monster_count_spread = 0;
  int32_t max_monsters = 0;
  int32_t spawn_period = 99999999;  // practically never
  int32_t item_param1 = 0;
  int32_t item_param2 = 0;
  int32_t item_clustering = 0;
  std::map<int32_t, int32_t> item_weights;     // category -> running total
  std::map<int32_t, int32_t> monster_weights;  // category -> running total
  int32_t item_weight_total = 0;
  int32_t monster_weight_total = 0;
};
