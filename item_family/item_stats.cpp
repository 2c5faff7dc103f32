// The small statistics panel the item menu shows beside an item. Every panel
// is drawn in the colour the caller has set, rows counted from the panel's
// top; the size reported is what the menu frames.
#include "core/saturate.h"
#include "core/screen.h"
#include "item_family/items.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <list>
#include <string>

namespace {

// The width most panels report for the frame. _row does not cut text to it; "h2h HIT: +10" fills
// it exactly.
constexpr int32_t panel_width = 12;
// Serves both as the cut for part names and as the width of the robot shell's panel, so a listed
// part never sticks out of the frame.
constexpr size_t shell_line_length = 23;

// The value after its sign: appended, as an insert at the front of the
// number's text makes the optimiser warn of overlapping copies.
std::string _with_plus(bool plus, int32_t value) {
  std::string text = plus ? "+" : "";
  text += std::to_string(value);
  return text;
}

// "+" before a value of 0 or more.
std::string _signed(int32_t value) { return _with_plus(value >= 0, value); }

// "+" only before a value above 0.
std::string _signed_nonzero(int32_t value) { return _with_plus(value > 0, value); }

void _row(int32_t at_x, int32_t at_y, int32_t row, const std::string& text) {
  print_text(at_x, at_y + row, text);
}

// Kept apart from the hit points because the ammunition panel shows the weight alone and puts its
// own rows directly below.
void _weight_row(ITEM& item, int32_t at_x, int32_t at_y) {
  _row(at_x, at_y, 0, std::to_string(item.weight()) + " grams");
}

// The weight and the hit points, which every panel but the ammunition's
// and the armour's starts with.
void _common_rows(ITEM& item, int32_t at_x, int32_t at_y) {
  _weight_row(item, at_x, at_y);
  // Row 1 stays blank between weight and hit points, so a panel's own rows can start at 3; most
  // leave that blank too and start at 4.
  _row(at_x, at_y, 2,
       "HP: " + std::to_string(item.hit_points) + "/" + std::to_string(item.max_hit_points));
}

// The caller picks the first row: 4 for a melee weapon, 7 for a gun, whose ranged rows come first.
// The values already include the energy bonuses while the power is on: hit 2 with hit_energy 3
// then shows as +5.
void _melee_rows(const ITEM& item, int32_t at_x, int32_t at_y, int32_t first_row) {
  _row(at_x, at_y, first_row, "h2h HIT: " + _signed(item.hit));
  _row(at_x, at_y, first_row + 1, "h2h DEF: " + _signed(item.def));
  _row(at_x, at_y, first_row + 2, "h2h DMG: " + _signed(item.dmg));
}

// Moves the caller's row on by one for each part, so whatever follows lands below the list; an
// empty list leaves it unchanged.
void _part_rows(const std::list<ITEM*>& parts, int32_t at_x, int32_t at_y, int32_t& row) {
  for (ITEM* part : parts) _row(at_x, at_y, row++, part->display_name().substr(0, shell_line_length));
}

// A kit's charge in per cent; worked out wide, so that no value a save or
// data file holds can overflow it.
int32_t _load_percent(int32_t regeneration, int32_t regeneration_time) {
  // The time must not be 0, which the caller checks. The quotient is cut, not rounded: 3 of 8
  // turns gives 300 / 8 = 37, and 199 of 200 still gives 99, so a charging kit shows 100 only once
  // it is full.
  const int64_t percent = int64_t{regeneration} * 100 / regeneration_time;
  return saturate_int32(percent);
}

}  // namespace

// Width and height are only written, never read. Rows 0 to 2 are used and the fourth is a blank
// margin.
void ITEM::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  width = panel_width;
  height = 4;
}

void BRON_RECZNA::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  _melee_rows(*this, at_x, at_y, 4);
  width = panel_width;
  height = 7;
}

void BRON_STRZELAJACA::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  _row(at_x, at_y, 4, "rng ACC: " + _signed(acc));
  _row(at_x, at_y, 5, "rng PWR: " + _signed(pwr));
  _melee_rows(*this, at_x, at_y, 7);
  // An empty magazine gets one line and no panel of its own, so the height ends right after row
  // 11.
  if (magazine.count < 1) {
    _row(at_x, at_y, 11, "Ammo: 0/" + std::to_string(magazine_capacity));
    width = panel_width;
    height = 12;
    return;
  }
  const std::string rounds = magazine.display_name();
  _row(at_x, at_y, 11, rounds);
  int32_t magazine_width = 0;
  int32_t magazine_height = 0;
  // The magazine draws its own panel from row 12, and its height of 3 or 4 makes 15 or 16 in all.
  // The width follows the longer of that panel and the rounds' name: a name of 20 characters gives
  // 20, not 12.
  magazine.draw_stats(at_x, at_y + 12, magazine_width, magazine_height);
  width = std::max(magazine_width, static_cast<int32_t>(rounds.size()));
  height = magazine_height + 12;
}

void AMUNICJA::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _weight_row(*this, at_x, at_y);
  int32_t row = 1;
  // A zero modifier takes no row, so the power moves up to row 1 when there is no accuracy to
  // show.
  if (acc != 0) _row(at_x, at_y, row++, "rng ACC: " + _signed_nonzero(acc));
  if (pwr != 0) _row(at_x, at_y, row++, "rng PWR: " + _signed_nonzero(pwr));
  width = panel_width;
  // Only the accuracy row makes the panel taller.
  height = acc != 0 ? 4 : 3;
}

void GRANAT::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  _row(at_x, at_y, 4, "PWR: " + std::to_string(pwr));
  _row(at_x, at_y, 5, "RNG: " + std::to_string(rng));
  _row(at_x, at_y, 7, activated ? "ACTIVATED!" : "inactive");
  width = panel_width;
  height = 8;
}

void PANCERZ::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  _row(at_x, at_y, 4, "ARM: " + std::to_string(arm));
  int32_t row = 5;
  if (mod_str != 0) _row(at_x, at_y, row++, "STR: " + _signed_nonzero(mod_str));
  if (mod_dex != 0) _row(at_x, at_y, row++, "DEX: " + _signed_nonzero(mod_dex));
  if (mod_spd != 0) _row(at_x, at_y, row++, "SPD: " + _signed_nonzero(mod_spd));
  width = panel_width;
  // One row more for each modifier shown, plus a blank last row: with strength and speed set, they
  // take rows 5 and 6, row ends at 7 and the height is 8.
  height = 6 + (row - 5);
}

void BATERIA::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  _row(at_x, at_y, 3, "CAP: " + std::to_string(capacity) + " EP");
  // A positive rate is energy per turn, a negative one turns per point: 5 reads "5/1" and -5 reads
  // "1/5". A rate of 0 draws no row, yet the height stays 6.
  if (recharge_rate > 0) _row(at_x, at_y, 4, "REGEN: " + std::to_string(recharge_rate) + "/1");
  // Negated wide: the lowest rate has no positive int32.
  if (recharge_rate < 0) _row(at_x, at_y, 4, "REGEN: 1/" + std::to_string(-int64_t{recharge_rate}));
  width = panel_width;
  height = 6;
}

void ZESTAW_NAPRAWCZY::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  width = panel_width;
  height = 6;
  // A kit without a recharge time has no load to show; leaving here also keeps the division in
  // _load_percent from a zero divisor.
  if (regeneration_time < 1) return;
  _row(at_x, at_y, 4, "LOAD: " + std::to_string(_load_percent(regeneration, regeneration_time)) + "%");
  height = 7;
}

void PROCESOR::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  _row(at_x, at_y, 4, "QUAL: " + std::to_string(quality));
  _row(at_x, at_y, 5, "FREQ: " + std::to_string(frequency));
  _row(at_x, at_y, 6, "PROG.SIZE: " + std::to_string(program.size()));
  width = panel_width;
  height = 8;
}

void NOGA_ROBOTA::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  _row(at_x, at_y, 4, "MOVE PWR: " + std::to_string(move_power));
  // Wider than the usual panel: "MOVE PWR: " takes 10 characters, which leaves 5 for the number.
  width = 15;
  height = 7;
}

void POWLOKA_ROBOTA::draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) {
  _common_rows(*this, at_x, at_y);
  _row(at_x, at_y, 4, "MOVE SLOTS: " + std::to_string(move_slots));
  int32_t row = 5;
  _part_rows(move_items, at_x, at_y, row);
  ++row;  // one blank row between the two slot lists
  _row(at_x, at_y, row++, "ACTION SLOTS: " + std::to_string(action_slots));
  _part_rows(action_items, at_x, at_y, row);
  width = static_cast<int32_t>(shell_line_length);
  // Counts the parts on top of the fixed rows and a blank last one. With two move parts and one
  // action part, the headings stand in rows 4 and 8, the last part in row 9, and the height is 11.
  height = 8 + static_cast<int32_t>(move_items.size() + action_items.size());
}
