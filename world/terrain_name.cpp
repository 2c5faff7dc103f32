/*
 * Keeps a table of terrain names in which equal texts share one counted entry, so holders can
 * compare and copy pointers.
 */
#include "world/terrain_name.h"

#include <map>
#include <ostream>

struct TERRAIN_NAME::KEPT {
  const std::string* text;
  int64_t holders;
};

namespace {

using NAMES = std::map<std::string, TERRAIN_NAME::KEPT, std::less<>>;

// Never destroyed: cells of static objects give their names back at exit.
NAMES& _names() {
  static NAMES* names = new NAMES;
  return *names;
}

}  // namespace

const std::string& TERRAIN_NAME::str() const {
  static const std::string none;
  return kept_ ? *kept_->text : none;
}

TERRAIN_NAME::KEPT* TERRAIN_NAME::keep(std::string_view text) {
  if (text.empty()) return nullptr;
  NAMES& names = _names();
  auto found = names.find(text);
  if (found == names.end()) {
    found = names.emplace(std::string(text), KEPT{nullptr, 0}).first;
    // Points at the map's own key, which stays in place while other names come and go.
    found->second.text = &found->first;
  }
  // Keeping the same text twice returns one entry with two holders.
  ++found->second.holders;
  return &found->second;
}

void TERRAIN_NAME::hold(KEPT* kept) {
  if (kept) ++kept->holders;
}

void TERRAIN_NAME::release(KEPT* kept) {
  // The last holder's release erases the entry, so no pointer to it may be used afterwards.
  if (!kept || --kept->holders > 0) return;
  NAMES& names = _names();
  names.erase(names.find(*kept->text));
}

std::ostream& operator<<(std::ostream& out, const TERRAIN_NAME& name) { return out << name.str(); }
