// A clean level over a small floor map for the item family's tests: the
// item services registered, an in-code table of unidentified names, and a
// check at the end that every cell's item and gas count is back to 0.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tosave.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

// Every item class, made by its constructor, with the class name it sets.
struct ItemClassCase {
  const char* class_name;
  std::function<ITEM*()> make;
};

inline const std::vector<ItemClassCase>& every_item_class() {
  static const std::vector<ItemClassCase> cases = {
      {"ITEM", [] { return new ITEM; }},
      {"LICZEBNY", [] { return new LICZEBNY; }},
      {"AMUNICJA", [] { return new AMUNICJA; }},
      {"PIGULKA", [] { return new PIGULKA; }},
      {"ARMOR", [] { return new ARMOR; }},
      {"PANCERZ", [] { return new PANCERZ; }},
      {"NO_ARMOR", [] { return new NO_ARMOR; }},
      {"BRON_RECZNA", [] { return new BRON_RECZNA; }},
      {"BRON_STRZELAJACA", [] { return new BRON_STRZELAJACA; }},
      {"GRANAT", [] { return new GRANAT; }},
      {"CIALO", [] { return new CIALO; }},
      {"BATERIA", [] { return new BATERIA; }},
      {"PROGRAMATOR", [] { return new PROGRAMATOR; }},
      {"ZESTAW_NAPRAWCZY", [] { return new ZESTAW_NAPRAWCZY; }},
      {"SMIEC", [] { return new SMIEC; }},
      {"POWLOKA_ROBOTA", [] { return new POWLOKA_ROBOTA; }},
      {"PROCESOR", [] { return new PROCESOR; }},
      {"NOGA_ROBOTA", [] { return new NOGA_ROBOTA; }},
      {"PRZEDMIOT_STERUJACY", [] { return new PRZEDMIOT_STERUJACY; }},
  };
  return cases;
}

class ItemTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    unidentified().clear();
    colour_lookups().clear();
    item_services.unidentified_colour = _fake_unidentified_colour;
  }

  // An item of the level lying at (x, y), as a clone leaves it.
  template <typename T>
  T* lay(int32_t x, int32_t y) {
    auto* item = new T;
    item->set_position(x, y);
    level.all_items.push_back(item);
    level.add_item(item);
    return item;
  }

  // An item of the level that lies nowhere (a carried one).
  template <typename T>
  T* own(int32_t x = -1, int32_t y = -1) {
    auto* item = new T;
    item->set_position(x, y);
    level.all_items.push_back(item);
    return item;
  }

  static int32_t item_count(int32_t x, int32_t y) { return level.map.get_item_count(x, y); }
  static int32_t gas_count(int32_t x, int32_t y) { return level.map.get_gas_count(x, y); }

  // item name -> appearance colour
  static std::map<std::string, int32_t>& unidentified() {
    static std::map<std::string, int32_t> table;
    return table;
  }
  // The names the clones looked up, in order.
  static std::vector<std::string>& colour_lookups() {
    static std::vector<std::string> names;
    return names;
  }

 private:
  static std::optional<int32_t> _fake_unidentified_colour(const std::string& name) {
    colour_lookups().push_back(name);
    const auto found = unidentified().find(name);
    if (found == unidentified().end()) return std::nullopt;
    return found->second;
  }
};
