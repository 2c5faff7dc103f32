// Texts by name: descriptions of defined things, and named texts that code
// gathers piece by piece (hit reports and the like).
#pragma once

#include <functional>
#include <map>
#include <string>

class DESCRIPTION_STORE {
 public:
  std::map<std::string, std::string> descriptions;
  std::map<std::string, std::string> named_texts;

  std::string get_description(const std::string& name) const;
  bool set_description(const std::string& name, const std::string& text);
  std::string get_named_text(const std::string& key) const;
  bool append_named_text(const std::string& key, const std::string& text);
  bool erase_named_text(const std::string& key);
  // The description screen; `more` draws what a creature adds below the
  // text before the screen is shown.
  bool show_description(const std::string& name, const std::function<void()>& more = {});
  void reset();
};
