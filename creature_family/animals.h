// Creatures that decide without items: animals and searchlights.
#pragma once

#include <cstdint>

#include "creature_family/creature_record.h"

class ZWIERZAK : public WROGI {
 public:
  ZWIERZAK();
  static constexpr bool holds(CREATURE_CLASS c) { return c == CREATURE_CLASS::ZWIERZAK; }
  uint32_t save() override;
  bool load() override;

  bool look_around() override;
  int32_t pobierz_akcje() override;
  int32_t wykonaj_akcje(int32_t code) override;
  MONSTER* duplikuj() override;
  int32_t cell_danger(int32_t at_x, int32_t at_y) override;
  // Gas, and while fleeing the marks next to enemies.
  int32_t danger_reach() const override;
};

// A searchlight never moves; it sweeps a lit spot (kept in enemy_x, enemy_y)
// towards its beam target.
class REFLEKTOR : public WROGI {
 public:
  REFLEKTOR();
  static constexpr bool holds(CREATURE_CLASS c) { return c == CREATURE_CLASS::REFLEKTOR; }
  uint32_t save() override;
  bool load() override;

  // Lights the beam from its cell past the spot and may lock onto a
  // hostile creature in it.
  bool look_around() override;
  int32_t pobierz_akcje() override;
  // Moves the spot; whatever the code, it costs 2.
  int32_t wykonaj_akcje(int32_t code) override;
  // A searchlight never evades anything.
  bool dodge(MONSTER* attacker) override;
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
