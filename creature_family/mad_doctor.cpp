#include "creature_family/mad_doctor.h"

#include <memory>

namespace {

constexpr const char* _taunt_lines[taunt_count] = {
    "It's alive! It's alive!",
    "Mwahahahaha!",
    "You will make a splendid specimen!",
    "Hold still. This will only hurt a lot.",
    "Your genes belong to me!",
    "They called me mad! MAD!",
    "I'll be back... with a bigger needle.",
    "Nobody leaves my laboratory alive!",
    "Science demands a sacrifice, and you volunteered!",
    "I shall rebuild you. Better. Uglier.",
    "Ha! Ha! Ha! Ha! Ha!",
    "Your skull will look lovely in a jar.",
    "Run, little rat, run! The maze has no exit!",
    "I have a scalpel with your name on it!",
    "The experiment must go on!",
    "Resistance is futile. And messy.",
    "One more sample and the formula is complete!",
    "Do not be afraid. Be very, very afraid.",
    "I'll turn you into something... interesting.",
    "Come closer. The doctor will see you now.",
    "You're going to need a bigger bandage!",
    "Your screams are music to my ears!",
    "Frankenstein was an amateur!",
    "Bring me your brain!",
    "Today you become history. Natural history.",
};

}  // namespace

MADDOCTOR::MADDOCTOR() : INTELIGENTNY(CREATURE_CLASS::MADDOCTOR) {
  class_name = "MADDOCTOR";
  glyph = 'D';
  for (int i = 0; i < taunt_count; ++i) taunts[i] = _taunt_lines[i];
}

MONSTER* MADDOCTOR::duplikuj() {
  // Owned here until it is whole: a stop halfway leaves nothing behind.
  auto owned = std::make_unique<MADDOCTOR>();
  MADDOCTOR* copy = owned.get();
  copy->INTELIGENTNY::operator=(*this);
  copy->taunts = taunts;
  copy->taunt_chance = taunt_chance;
  copy->doctor_weapon = doctor_weapon;
  copy->finish_copy();
  copy->doctor_weapon.wlasciciel = copy;
  // Two creatures must never carry the same items: the copy gets its own
  // duplicates.
  copy->fill_copied_inventory(*this, wears_armor() ? armor : nullptr);
  return owned.release();
}
