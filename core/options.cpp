/*
 * Gives the interface flags a common index through three parallel tables: member, title and
 * default. The accessors and set_defaults go through these tables, so an entry must hold the same
 * place in all three. Index 5, for example, is cursor_on_player, titled "Show cursor on player:"
 * and on by default.
 */
#include "core/options.h"

namespace {

constexpr std::array<bool OPTIONS::*, OPTIONS::count> flag_members = {
    &OPTIONS::special_fx,       &OPTIONS::constant_letters,     &OPTIONS::show_experience_needed,
    &OPTIONS::auto_aim_nearest, &OPTIONS::no_swap_with_friends, &OPTIONS::cursor_on_player,
    &OPTIONS::take_whole_stack, &OPTIONS::auto_aim_if_none,
};

constexpr std::array<std::string_view, OPTIONS::count> flag_titles = {
    "Interface Special FX:",
    "Constant letters in inventory:",
    "Show experience needed for new level:",
    "Auto aim nearest enemy:",
    "Don't let friendly monsters to swap place with you:",
    "Show cursor on player:",
    "Always get the whole package of items:",
    "Auto aim if no enemy selected:",
};

constexpr std::array<bool, OPTIONS::count> flag_defaults = {true, false, false, false,
                                                            false, true, true, true};

}  // namespace

// The flags have no initialisers of their own and get their first values here.
OPTIONS::OPTIONS() { set_defaults(); }

void OPTIONS::set_defaults() {
  for (int i = 0; i < count; ++i) flag(i) = flag_defaults[i];
}

// at() throws std::out_of_range for an index outside 0 to 7, negative ones included.
bool& OPTIONS::flag(int index) { return this->*flag_members.at(index); }
bool OPTIONS::flag(int index) const { return this->*flag_members.at(index); }
std::string_view OPTIONS::title(int index) { return flag_titles.at(index); }
