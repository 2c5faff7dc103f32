// Creatures that decide without items: animals and searchlights.
#pragma once

#include <cstdint>

#include "creature_family/creature_record.h"

class ZWIERZAK : public WROGI {
 public:
  ZWIERZAK();
  static constexpr bool holds(CREATURE_CLASS c) { return c == CREATURE_CLASS::ZWIERZAK; }

  MONSTER* duplikuj() override;
};

// A searchlight never moves; it sweeps a lit spot (kept in enemy_x, enemy_y)
// towards its beam target.
class REFLEKTOR : public WROGI {
 public:
  REFLEKTOR();
  static constexpr bool holds(CREATURE_CLASS c) { return c == CREATURE_CLASS::REFLEKTOR; }

  MONSTER* duplikuj() override;

  int32_t beam_target_x = -1;
  int32_t beam_target_y = -1;
};

inline ZWIERZAK* as_zwierzak(MONSTER* creature) { return creature_cast<ZWIERZAK>(creature); }
inline const ZWIERZAK* as_zwierzak(const MONSTER* creature) {
  return creature_cast<ZWIERZAK>(creature);
}
inline REFLEKTOR* as_reflektor(MONSTER* creature) { return creature_cast<REFLEKTOR>(creature); }
inline const REFLEKTOR* as_reflektor(const MONSTER* creature) {
  return creature_cast<REFLEKTOR>(creature);
}
