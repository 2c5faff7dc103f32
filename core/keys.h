// The key bindings and the small input routines every screen uses. All keys
// come through read_key, so F11 takes a screenshot in every one of them.
#pragma once

#include <cstdint>
#include <string>

class KEY_TABLE {
 public:
  KEY_TABLE();

  int32_t key_sw, key_s, key_se, key_w, key_e, key_nw, key_n, key_ne;
  int32_t key_quit, key_wait, key_get, key_escape, key_backspace;
  int32_t key_readmore, key_readmore2, key_inventory, key_fire, key_help;
  int32_t key_messagebuffer, key_inc_fire, key_dec_fire, key_options;
  int32_t key_reload, key_aimnear, key_char_info, key_look, key_open;
  int32_t key_close, key_throw, key_save, key_down, key_up, key_rest;
  int32_t key_attack, key_exchange, key_activate_armor, key_activate_weapon;

  // "Press any key": reads until a key (not 0) comes.
  int wait_key();
  // One read; 0 when no key is waiting in no-delay mode.
  int get_key();
  // y/Y is true; n/N or the escape key is false; every other key is ignored.
  bool ask_yes_no();
  // One-line entry of letters, digits and blanks at (x, y), at most n long.
  std::string input_text(int x, int y, int max_length);
  // Entry of at most n digits; -1 when Enter comes on an empty entry.
  int32_t input_number(int x, int y, int max_digits);
  // One key turned into a step (0, 0 for a key that is no direction).
  int key_to_direction(int& dx, int& dy);
  void push_back_key(int key);
};

inline constexpr int key_table_size = 37;
