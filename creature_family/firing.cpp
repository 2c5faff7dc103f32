// Firing the wielded gun and throwing a carried item: both aim with an
// error that shrinks with skill, and a thrown item bounces off walls it
// meets diagonally.
#include "creature_family/firing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/check.h"
#include "core/clock.h"
#include "core/descriptions.h"
#include "core/geometry.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/screen.h"
#include "creature_family/intelligent.h"
#include "creature_family/upward_services.h"
#include "item_family/items.h"
#include "world/level.h"
#include "world/map.h"

namespace {

constexpr char hit_report[] = "TRAFIENIE";
constexpr char robot_speech[] = "ROBOTSAYS";
constexpr int32_t flight_points = 100;
constexpr int32_t longest_throw = 80;
// Far beyond any map, yet safe to round and to draw a line to.
constexpr double farthest_aim = 10'000'000.0;

// Never 0: the angular error divides by it.
int32_t _at_least_one(int64_t accuracy) {
  const int32_t a = saturate_int32(accuracy);
  return a == 0 ? 1 : a;
}

// A draw below 100 - accuracy, none at 100 or above.
int32_t _inaccuracy(int32_t accuracy) {
  return random_below(saturate_int32(std::max<int64_t>(100 - int64_t{accuracy}, 0)));
}

// Up to 359 (or 299) degrees divided by the accuracy, either way.
double _aim_error(int32_t degrees, int32_t accuracy) {
  const double turn = random_below(degrees) / static_cast<double>(accuracy);
  return coin_flip() ? -turn : turn;
}

int32_t _shots_for(int32_t fire_mode) {
  switch (fire_mode) {
    case fire_double:
      return 2;
    case fire_triple:
      return 3;
    case fire_burst:
      return 6 + random_below(6);
    default:
      return 1;  // single, or a mode no weapon offers
  }
}

// The hit texts of one shot, shown while the shooter is seen: in red when
// the shot killed, otherwise in brown; a robot's words after them.
void _report_shot() {
  std::string hits = description_store.get_named_text(hit_report);
  if (!hits.empty()) {
    if (hits.back() == ',') hits.pop_back();
    hits += ".";
    message_buffer.add_message(hits, hits.find("killing it") != std::string::npos ? 4 : 6);
  }
  const std::string speech = description_store.get_named_text(robot_speech);
  if (!speech.empty()) message_buffer.add_message(speech, 15);
}

void _forget_reports() {
  description_store.erase_named_text(hit_report);
  description_store.erase_named_text(robot_speech);
}

void _practise(MONSTER& creature, int32_t skill, int times) {
  if (!is_hero(&creature) || skill < 0 || skill >= skill_count) return;
  for (int i = 0; i < times; ++i) hero_practice_skill(creature, skill);
}

}  // namespace

void deviate_aim(int32_t x0, int32_t y0, int32_t& tx, int32_t& ty, double angle) {
  const double dx = (static_cast<double>(tx) - x0) * 100.0;
  const double dy = (static_cast<double>(ty) - y0) * 100.0;
  const double r = std::sqrt(dx * dx + dy * dy);
  if (r == 0.0) {
    tx = x0;
    ty = y0;
    return;
  }
  // Straight east or west has no quotient to take.
  double theta = dy == 0.0 ? (dx > 0.0 ? 90.0 : -90.0) : radians_to_degrees(std::atan(dx / dy));
  if (dy < 0.0) theta += 180.0;
  theta = degrees_to_radians(theta + angle);
  const auto out = [](double offset) {
    return round_to_int(std::clamp(offset, -farthest_aim, farthest_aim));
  };
  tx = saturate_int32(int64_t{x0} + out(r * std::sin(theta)));
  ty = saturate_int32(int64_t{y0} + out(r * std::cos(theta)));
}

bool INTELIGENTNY::fire_at(int32_t at_x, int32_t at_y) {
  BRON_STRZELAJACA* gun = as_bron_strzelajaca(weapon);
  if (gun == nullptr) check_failed("monster", __LINE__, "strzelba!=NULL");
  const bool aimed = target != nullptr;
  _forget_reports();

  const int64_t aim_dexterity =
      status[status_index::AIM_SPOILED] > 0 ? 0 : int64_t{effective_value(dexterity)} * 10;
  const int64_t base = (int64_t{gun->acc} + gun->magazine.acc) * 5 + aim_dexterity;
  const int32_t accuracy = _at_least_one(base * skill_of(*this, gun->skill_to_use) / 100);

  const int32_t shots = _shots_for(gun->fire_mode);
  double turn = 0.0;
  bool result = false;
  for (int32_t shot = 0; shot < shots; ++shot) {
    int32_t reach = 1000;
    if (!aimed) {
      // Without a chosen target the shot may stop short or fly beyond.
      reach = distance(x, y, at_x, at_y);
      const int64_t error = int64_t{reach} * _inaccuracy(accuracy) / 100;
      reach = saturate_int32(reach + int64_t{random_below(saturate_int32(2 * error))} - error);
    }
    if (gun->magazine.count < 1) break;
    turn += _aim_error(360, accuracy);
    int32_t aim_x = at_x;
    int32_t aim_y = at_y;
    deviate_aim(x, y, aim_x, aim_y, turn);
    if (seen_by_hero) {
      set_color(14);
      print_char(x, y, glyph);
    }
    result = gun->fire_shot(x, y, aim_x, aim_y, target, reach);
    if (seen_by_hero) {
      if (MONSTER* hero = level_hero()) hero_stop_repeated_action(*hero);
      delay_ms(50);
      _report_shot();
    }
    // Unshown reports would turn up in the next creature's message.
    _forget_reports();
    _practise(*this, gun->skill_to_use, 2);
  }
  if (seen_by_hero) delay_ms(200);
  return result;
}

bool INTELIGENTNY::throw_item(int32_t at_x, int32_t at_y, ITEM* item) {
  if (item == nullptr) return false;
  if (seen_by_hero) message_buffer.add_message(name + " throws " + item->display_name() + ".", 3);
  SCREEN_IMAGE before_flight{};
  save_screen(before_flight);

  const bool aim_spoiled = status[status_index::STUN] > 0 || status[status_index::AIM_SPOILED] > 0;
  const int64_t skill =
      int64_t{effective_value(dexterity)} * 10 * skill_of(*this, skill_index::THROWING) / 100;
  const int32_t accuracy = _at_least_one(aim_spoiled ? 0 : skill);
  const int64_t longest = std::min<int64_t>(
      int64_t{effective_value(strength)} * 2 - item->base_weight / 1000, longest_throw);

  int32_t aim_x = at_x;
  int32_t aim_y = at_y;
  deviate_aim(x, y, aim_x, aim_y, _aim_error(300, accuracy));
  std::vector<POINT> path;
  const int64_t length = bresenham_line(x, y, at_x, at_y, path, 0);
  bresenham_line(x, y, aim_x, aim_y, path, flight_points);

  const int32_t spread = _inaccuracy(accuracy);
  const int64_t percent = coin_flip() ? 100 - spread : 100 + spread;
  int64_t steps = std::min(length * percent / 100, longest);

  POINT landing = path[0];
  // The item passes a point: it would land there, and the hero sees it fly.
  const auto pass = [&](POINT at) {
    landing = at;
    if (!level.map.is_visible(at.x, at.y)) return;
    restore_screen(before_flight);
    item->draw_at(at.x, at.y);
    refresh_display();
    delay_ms(20);
  };
  bool flying = true;
  while (flying) {
    flying = false;
    for (size_t i = 1; static_cast<int64_t>(i) <= steps && i < path.size(); ++i) {
      const POINT at = path[i];
      if (!level.is_cell_free(at.x, at.y)) {
        MONSTER* struck = level.monster_at(at.x, at.y);
        if (struck != nullptr && !struck->dodge(this)) {
          item->hit_when_thrown(this, struck, 5);
          landing = at;
          break;
        }
        if (level.map.blocks_move(at.x, at.y)) {
          // A diagonal step into a straight wall turns off it; anything
          // else stops the item in front of what it met.
          const POINT prev = path[i - 1];
          const int32_t sx = at.x - prev.x;
          const int32_t sy = at.y - prev.y;
          if (sx == 0 || sy == 0) break;
          const bool across_blocks = level.map.blocks_move(at.x, prev.y);
          const bool along_blocks = level.map.blocks_move(prev.x, at.y);
          if (across_blocks == along_blocks) break;
          POINT start;
          if (across_blocks) {
            start = {prev.x, at.y};
            aim_x = saturate_int32(2 * int64_t{at.x} - aim_x - sx);
          } else {
            start = {at.x, prev.y};
            aim_y = saturate_int32(2 * int64_t{at.y} - aim_y + 1);
          }
          bresenham_line(start.x, start.y, aim_x, aim_y, path, flight_points);
          // Every bounce costs at least a step, whatever the item weighs.
          steps -= std::max<int64_t>(int64_t{item->weight()} / 400 + static_cast<int64_t>(i), 1);
          // Flown out of steps at the bounce, it falls where it turned.
          pass(start);
          flying = true;
          break;
        }
      }
      pass(at);
    }
  }

  remove_from_inventory(item);
  item->set_position(landing.x, landing.y);
  _practise(*this, skill_index::THROWING, 3);
  return true;
}
