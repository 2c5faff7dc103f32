// What the player reads about an item by name: the display names (the
// stacks add their counts and tags with the stack rules), the articles that
// go before them, and one line of an inventory list.
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/screen.h"
#include "core/text.h"
#include "item_family/items.h"
#include "world/level.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* service_owner = "przedmioty nie maja";

// The appearance the hero sees instead of the name, or none when he sees the
// name itself: before any hero exists (prototypes are named while the data
// files are read), for a name that is not an unidentified one, and once the
// hero knows it.
std::optional<std::string> _appearance_for_hero(const std::string& name) {
  if (!level.hero) return std::nullopt;
  std::optional<std::string> appearance = required_service(
      item_services.unidentified_appearance, service_owner, "unidentified_appearance")(name);
  if (!appearance) return std::nullopt;
  if (required_service(item_services.hero_knows_item_name, service_owner,
                       "hero_knows_item_name")(name)) {
    return std::nullopt;
  }
  return appearance;
}

bool _starts_with_one_of(const std::string& text, std::string_view letters) {
  return !text.empty() && letters.find(text.front()) != std::string_view::npos;
}

constexpr std::string_view digits = "0123456789";
constexpr std::string_view vowels = "aeiouyAEIOUY";

const char* const activated_tag = " (ACTIVATED)";

}  // namespace

// ---- display names ----

std::string ITEM::display_name() { return _appearance_for_hero(name).value_or(name); }

std::string GRANAT::display_name() {
  return activated ? ITEM::display_name() + activated_tag : ITEM::display_name();
}

std::string BRON_RECZNA::display_name() {
  return power_state == power_on ? ITEM::display_name() + activated_tag : ITEM::display_name();
}

std::string ARMOR::display_name() {
  return power_state == power_on ? ITEM::display_name() + activated_tag : ITEM::display_name();
}

std::string PROCESOR::display_name() {
  if (group == 0) return "Friendly " + ITEM::display_name();
  if (group == 1) return "Enemy " + ITEM::display_name();
  return ITEM::display_name();
}

// ---- articles: only the article, the caller puts the name after it ----

std::string ITEM::name_with_article() {
  const std::string shown = display_name();
  if (_starts_with_one_of(shown, digits)) return "";
  if (_starts_with_one_of(shown, vowels)) return "an ";
  return "a ";
}

std::string ITEM::name_with_the() { return _starts_with_one_of(display_name(), digits) ? "" : "the "; }

// ---- inventory list lines ----

void ITEM::draw_list_line(int32_t at_x, int32_t at_y, const std::string& suffix) {
  print_text(at_x, at_y, "[ ] x " + display_name() + suffix);
  set_color(14);
  print_char(at_x + 1, at_y, static_cast<char>(inventory_letter));
  // The glyph covers the x, in the item's own colour.
  draw_at(at_x + 4, at_y);
}

void BRON_STRZELAJACA::draw_list_line(int32_t at_x, int32_t at_y, const std::string& suffix) {
  if (magazine.count < 1) {
    ITEM::draw_list_line(at_x, at_y, suffix);
    return;
  }
  ITEM::draw_list_line(at_x, at_y, " <" + magazine.display_name() + "> " + suffix);
}
