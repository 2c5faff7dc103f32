/*
 * Keeps two separate text maps and draws the description screen. Lookups return an empty string
 * for an unknown name and do not add an entry. The screen is drawn over a saved image, which is
 * put back after one key.
 */
#include "core/descriptions.h"

#include "core/globals.h"
#include "core/keys.h"
#include "core/screen.h"

std::string DESCRIPTION_STORE::get_description(const std::string& name) const {
  const auto it = descriptions.find(name);
  return it == descriptions.end() ? std::string() : it->second;
}

bool DESCRIPTION_STORE::set_description(const std::string& name, const std::string& text) {
  descriptions[name] = text;
  return true;
}

std::string DESCRIPTION_STORE::get_named_text(const std::string& key) const {
  const auto it = named_texts.find(key);
  return it == named_texts.end() ? std::string() : it->second;
}

bool DESCRIPTION_STORE::append_named_text(const std::string& key, const std::string& text) {
  named_texts[key] += text;
  return true;
}

bool DESCRIPTION_STORE::erase_named_text(const std::string& key) { return named_texts.erase(key) > 0; }

bool DESCRIPTION_STORE::show_description(const std::string& name,
                                         const std::function<void()>& more) {
  if (name.empty()) return false;
  SCREEN_IMAGE saved;
  save_screen(saved);
  clear_display();
  set_color(2);
  for (int row : {0, 2, 49}) print_text(0, row, std::string(80, '-'));
  set_color(10);
  // Centres the name around column 39: ten letters start at column 34.
  print_text(39 - static_cast<int>(name.size()) / 2, 1, name);
  set_color(7);

  std::string text = get_description(name);
  if (text.empty()) text = "There is no description for it.";
  // A word is printed only when a space arrives, so this added space flushes the last one.
  text += ' ';
  int col = 2;
  int row = 4;
  std::string word;
  for (char c : text) {
    word += c;
    if (c != ' ') continue;
    // The word's length includes its trailing space: at column 70 a nine-character word would
    // reach 79, so it starts the next row at column 2.
    if (col + static_cast<int>(word.size()) > 77) {
      col = 2;
      ++row;
    }
    print_text(col, row, word);
    col += static_cast<int>(word.size());
    word.clear();
  }
  if (more) more();
  refresh_display();
  key_table.wait_key();
  restore_screen(saved);
  refresh_display();
  return true;
}

void DESCRIPTION_STORE::reset() {
  descriptions.clear();
  named_texts.clear();
}
