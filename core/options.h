// The player's eight interface flags. Readers test them at the moment of
// use; nothing caches them.
#pragma once

#include <array>
#include <string_view>

class OPTIONS {
 public:
  OPTIONS();

  bool special_fx;
  bool constant_letters;
  bool show_experience_needed;
  bool auto_aim_nearest;
  bool no_swap_with_friends;
  bool cursor_on_player;
  bool take_whole_stack;
  bool auto_aim_if_none;

  static constexpr int count = 8;
  // The flags by index 0 to 7, as the options screen and file walk them.
  bool& flag(int index);
  bool flag(int index) const;
  // The title of flag `index` on the options screen and in the options file.
  static std::string_view title(int index);
  void set_defaults();
};
