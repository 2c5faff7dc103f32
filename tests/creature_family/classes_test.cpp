// The class tree: what each constructor sets, the casts, and the bases of
// the creature operations.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/screen.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

using CreatureClassTest = CreatureTest;

// The flags name the casts that must accept the class. A subclass also sets the flags of its
// bases: MADDOCTOR has wrogi, inteligentny and maddoctor. The pointer from make belongs to the
// caller.
struct ClassCase {
  const char* class_name;
  std::function<MONSTER*()> make;
  bool wrogi, inteligentny, zwierzak, reflektor, robot, maddoctor;
};

const std::vector<ClassCase>& every_class() {
  // A local static is built once, on the first call, and lives until the program ends, so the
  // returned reference stays valid. A new creature class needs a row here to be covered by the
  // cast test.
  static const std::vector<ClassCase> cases = {
      {"MONSTER", [] { return new MONSTER; }, false, false, false, false, false, false},
      {"WROGI", [] { return new WROGI; }, true, false, false, false, false, false},
      {"INTELIGENTNY", [] { return new INTELIGENTNY; }, true, true, false, false, false, false},
      {"MADDOCTOR", [] { return new MADDOCTOR; }, true, true, false, false, false, true},
      {"REFLEKTOR", [] { return new REFLEKTOR; }, true, false, false, true, false, false},
      {"ROBOT", [] { return new ROBOT; }, true, false, false, false, true, false},
      {"ZWIERZAK", [] { return new ZWIERZAK; }, true, false, true, false, false, false},
  };
  return cases;
}

// For the ROBOT row, as_wrogi and as_robot must return a pointer and the other four casts null;
// for plain MONSTER all six return null.
TEST_F(CreatureClassTest, EachCastAcceptsItsClassAndItsSubclassesOnly) {
  for (const ClassCase& c : every_class()) {
    SCOPED_TRACE(c.class_name);
    // The creature is deleted through a MONSTER pointer, which needs a virtual destructor in the
    // base.
    std::unique_ptr<MONSTER> creature(c.make());
    EXPECT_EQ(creature->class_name, c.class_name);
    MONSTER* m = creature.get();
    const MONSTER* cm = m;
    EXPECT_EQ(as_wrogi(m) != nullptr, c.wrogi);
    EXPECT_EQ(as_inteligentny(m) != nullptr, c.inteligentny);
    EXPECT_EQ(as_zwierzak(m) != nullptr, c.zwierzak);
    EXPECT_EQ(as_reflektor(m) != nullptr, c.reflektor);
    EXPECT_EQ(as_robot(m) != nullptr, c.robot);
    EXPECT_EQ(as_maddoctor(m) != nullptr, c.maddoctor);
    // Asked again through a pointer to const, which must give the same answer.
    EXPECT_EQ(as_inteligentny(cm) != nullptr, c.inteligentny);
    if (c.wrogi) {
      // An accepted cast must lead back to the same object; the check is skipped where the cast
      // gives null.
      EXPECT_EQ(static_cast<MONSTER*>(as_wrogi(m)), m);
    }
    EXPECT_EQ(m->is_intelligent(), c.inteligentny);
  }
  // A typed pointer is used so that the calls take the same argument type as in the loop above.
  // Null goes in and null comes out, so a caller may cast first and test once.
  MONSTER* none = nullptr;
  EXPECT_EQ(as_wrogi(none), nullptr);
  EXPECT_EQ(as_inteligentny(none), nullptr);
  EXPECT_EQ(as_zwierzak(none), nullptr);
  EXPECT_EQ(as_reflektor(none), nullptr);
  EXPECT_EQ(as_robot(none), nullptr);
  EXPECT_EQ(as_maddoctor(none), nullptr);
}

// Numbers are handed out as objects are constructed, and C++ constructs members in the order of
// their declaration: 101 for the creature, 102 to 110 for the attributes, then 111 and 112. Adding
// or moving a numbered member shifts them.
TEST_F(CreatureClassTest, TheCreatureRecordStartsWithItsDefaults) {
  auto creature = std::make_unique<MONSTER>();
  // The creature, then its nine attributes, then its weapon and skin.
  EXPECT_EQ(creature->UniqueNumber, 101u);
  // This array, kinds and starts run in parallel and follow the construction order, because index
  // i is also used to work out the number: speed at index 7 expects 102 + 7 = 109.
  const ATRYBUT* attributes[] = {
      &creature->sight,        &creature->hit_points, &creature->energy,
      &creature->strength,     &creature->dexterity,  &creature->endurance,
      &creature->intelligence, &creature->speed,      &creature->metabolism};
  const ATTRIBUTE_KIND kinds[] = {
      ATTRIBUTE_KIND::SIGHT,        ATTRIBUTE_KIND::HIT_POINTS, ATTRIBUTE_KIND::ENERGY,
      ATTRIBUTE_KIND::STRENGTH,     ATTRIBUTE_KIND::DEXTERITY,  ATTRIBUTE_KIND::ENDURANCE,
      ATTRIBUTE_KIND::INTELLIGENCE, ATTRIBUTE_KIND::SPEED,      ATTRIBUTE_KIND::METABOLISM};
  const int32_t starts[] = {12, 1, 0, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(attributes[i]->class_name, "ATRYBUT");
    EXPECT_EQ(attributes[i]->UniqueNumber, 102u + i);
    EXPECT_EQ(attributes[i]->kind, kinds[i]);
    EXPECT_EQ(attributes[i]->value, starts[i]);
    // An attribute starts full: its value and maximum are the same, even for energy, where both
    // are 0.
    EXPECT_EQ(attributes[i]->maximum, starts[i]);
    EXPECT_EQ(attributes[i]->modifier, 0);
    EXPECT_EQ(attributes[i]->owner, creature.get());
  }
  EXPECT_EQ(creature->natural_weapon.UniqueNumber, 111u);
  EXPECT_EQ(creature->natural_armor.UniqueNumber, 112u);

  EXPECT_EQ(creature->x, -1);
  EXPECT_EQ(creature->y, -1);
  EXPECT_EQ(creature->regeneration_counter, 0);
  EXPECT_FALSE(creature->dead);
  EXPECT_EQ(creature->weight, 0);
  EXPECT_EQ(creature->prev_x, -1);
  EXPECT_EQ(creature->prev_y, -1);
  EXPECT_EQ(creature->category, 0);
  EXPECT_EQ(creature->features, 0);
  EXPECT_EQ(creature->size, 0);
  EXPECT_EQ(creature->group, creature_group::WROG);
  EXPECT_EQ(creature->direction, 0);
  EXPECT_EQ(creature->natural_weapon.class_name, "BRON_RECZNA");
  EXPECT_EQ(creature->natural_weapon.colour, 6);
  EXPECT_EQ(creature->natural_weapon.glyph, '*');
  EXPECT_EQ(creature->natural_weapon.skill_to_use, skill_index::UNARMED);
  EXPECT_EQ(creature->natural_armor.class_name, "NO_ARMOR");
  EXPECT_EQ(creature->natural_armor.wlasciciel, creature.get());
  // weapon and armor point into the creature itself. A plain memberwise copy would keep pointing
  // at the members of the source, so a copy has to set them anew.
  EXPECT_EQ(creature->weapon, &creature->natural_weapon);
  EXPECT_EQ(creature->armor, &creature->natural_armor);
  EXPECT_TRUE(creature->wields_natural_weapon());
  EXPECT_FALSE(creature->wears_armor());
  EXPECT_EQ(creature->next_action_time, 0);
  EXPECT_FALSE(creature->seen_by_hero);
  EXPECT_EQ(creature->last_seen_turn, 0);
  EXPECT_EQ(creature->experience_value, 0);
  EXPECT_EQ(creature->target, nullptr);
  EXPECT_TRUE(creature->visible_enemies.empty());
  EXPECT_TRUE(creature->visible_friends.empty());
  // Untrained still means 20 in each skill, while resistances and status start at 0.
  for (int32_t s : creature->skills) EXPECT_EQ(s, 20);
  for (int32_t r : creature->resists) EXPECT_EQ(r, 0);
  for (int32_t s : creature->status) EXPECT_EQ(s, 0);
  EXPECT_EQ(creature->total_weight(), 0);
}

TEST_F(CreatureClassTest, WrogiAndIntelligentCreaturesStartWithTheirDefaults) {
  INTELIGENTNY creature;
  EXPECT_EQ(creature.next_action, ACT_NONE);
  EXPECT_EQ(creature.ai_state, 0);
  EXPECT_EQ(creature.blocked_turns, 0);
  EXPECT_EQ(creature.enemy_x, -1);
  EXPECT_EQ(creature.enemy_y, -1);
  EXPECT_EQ(creature.enemy_direction, 0);
  // The enemy's position starts out stale, in step with the coordinates of -1 that name no cell.
  EXPECT_TRUE(creature.enemy_position_stale);
  EXPECT_EQ(creature.enemy_seen_turn, 0);
  EXPECT_EQ(creature.target, nullptr);

  EXPECT_EQ(creature.missed_shots, 0);
  // The flee goal starts at (20, 12) and not at -1, so it cannot be used to tell whether a goal
  // was chosen.
  EXPECT_EQ(creature.flee_x, 20);
  EXPECT_EQ(creature.flee_y, 12);
  EXPECT_EQ(creature.ai_restrictions, 0);
  EXPECT_EQ(creature.search_turns, 0);
  EXPECT_EQ(creature.idle_turns, 0u);
  EXPECT_TRUE(creature.inventory.empty());
  EXPECT_TRUE(creature.visible_items.empty());
  EXPECT_EQ(creature.ready_weapon, nullptr);
  EXPECT_EQ(creature.max_items, 40);
  EXPECT_EQ(creature.carried_count, 0);
}

TEST_F(CreatureClassTest, ASearchlightHasNoSkillsNoSpeedAndFearsElectricity) {
  REFLEKTOR light;
  EXPECT_EQ(light.beam_target_x, -1);
  EXPECT_EQ(light.beam_target_y, -1);
  // The base constructor gave each skill 20; the searchlight's own must clear them again.
  for (int32_t s : light.skills) EXPECT_EQ(s, 0);
  for (int i = 0; i < resist_count; ++i) {
    // A negative resistance marks a weakness; the other entries keep the base's 0.
    EXPECT_EQ(light.resists[i], i == resist_index::ELECTRIC ? -30 : 0) << i;
  }
  EXPECT_EQ(light.speed.value, 0);
  EXPECT_EQ(light.speed.maximum, 0);
  // The raw speed is 0, but effective_value still answers 1, so code that needs to know whether
  // the light can move at all cannot rely on the effective value.
  EXPECT_EQ(effective_value(light.speed), 1);
  EXPECT_EQ(light.strength.value, 1);
}

TEST_F(CreatureClassTest, ARobotHasNoBodyNoWeaponNoArmourAndResistsAllButElectricity) {
  ROBOT robot;
  EXPECT_EQ(robot.tracked_x, -1);
  EXPECT_EQ(robot.tracked_y, -1);
  EXPECT_FALSE(robot.tracked_in_sight);
  EXPECT_EQ(robot.powloka, nullptr);
  EXPECT_EQ(robot.tracked_number, 0);
  // Other creatures fall back to their natural weapon and armour, but a robot's pointers start as
  // null. Code that follows creature->weapon or creature->armor has to allow for that.
  EXPECT_EQ(robot.weapon, nullptr);
  EXPECT_EQ(robot.armor, nullptr);
  // Null does not count as the natural weapon, so false here does not mean that a weapon is held.
  EXPECT_FALSE(robot.wields_natural_weapon());
  for (int i = 0; i < resist_count; ++i) {
    EXPECT_EQ(robot.resists[i], i == resist_index::ELECTRIC ? 0 : 100) << i;
  }
  for (int32_t s : robot.skills) EXPECT_EQ(s, 20);
}

TEST_F(CreatureClassTest, TheMadDoctorHasTwentyFiveTauntsAndItsOwnSting) {
  MADDOCTOR doctor;
  EXPECT_EQ(doctor.glyph, 'D');
  EXPECT_EQ(doctor.taunt_chance, 0);
  // A set drops duplicates, so 25 entries prove that 25 taunts differ; the next check rules out a
  // blank one among them.
  std::set<std::string> distinct(doctor.taunts.begin(), doctor.taunts.end());
  EXPECT_EQ(distinct.size(), 25u);
  EXPECT_EQ(distinct.count(""), 0u);
  EXPECT_EQ(doctor.doctor_weapon.class_name, "BRON_RECZNA");
  EXPECT_EQ(doctor.max_items, 40);
  EXPECT_EQ(doctor.flee_x, 20);
  // The doctor's own weapon exists from the start but is not in hand; like other creatures it
  // begins with the natural weapon.
  EXPECT_EQ(doctor.weapon, &doctor.natural_weapon);
}

// The expectation on the return value sits inside call, so one row checks both the answer and the
// notice.
struct ReportCase {
  const char* notice;
  std::function<void(MONSTER&)> call;
};

TEST_F(CreatureClassTest, TheBaseDecisionAndCopyReportThatTheClassDoesNotSupportThem) {
  const ReportCase cases[] = {
      {"Method Monster: pobierz_akcje is only virtual for this class right now.",
       [](MONSTER& m) { EXPECT_EQ(m.pobierz_akcje(), ACT_NONE); }},
      {"Method Monster: wykonaj_akcje is only virtual for this class right now.",
       [](MONSTER& m) { EXPECT_EQ(m.wykonaj_akcje(ACT_MOVE), 0); }},
      {"Method Monster: wybierz_najblizszego wroga is only virtual for this class right now.",
       [](MONSTER& m) { m.wybierz_najblizszego_wroga(); }},
      {"Method Monster: duplikuj is only virtual for this class right now.",
       [](MONSTER& m) { EXPECT_EQ(m.duplikuj(), nullptr); }},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.notice);
    // WROGI is run as well to show that it inherits these reports and does not override them.
    for (MONSTER* creature :
         {static_cast<MONSTER*>(new MONSTER), static_cast<MONSTER*>(new WROGI)}) {
      std::unique_ptr<MONSTER> owned(creature);
      // A fresh screen for each call puts its notice on row 0, with nothing left over from the
      // call before.
      reopen_screen({25, 80});
      c.call(*creature);
      // The screen is 80 columns wide; a longer notice is cut there.
      const std::string notice = std::string(c.notice).substr(0, 80);
      EXPECT_EQ(shadow_row(0).substr(0, notice.size()), notice);
      EXPECT_EQ(shadow_color_at(0, 0), 12);
    }
  }
}

TEST_F(CreatureClassTest, TheSimpleBaseOperationsAnswerAtOnce) {
  auto* creature = place<WROGI>();
  auto* other = place<WROGI>();
  creature->target = other;
  creature->forget_target();
  EXPECT_EQ(creature->target, nullptr);
  EXPECT_EQ(creature->cell_danger(5, 5), 0);
  creature->weight = 1234;
  EXPECT_EQ(creature->total_weight(), 1234);

  // A bound creature's attributes all point back at it.
  creature->speed.owner = other;
  creature->bind_attributes();
  EXPECT_EQ(creature->speed.owner, creature);
}

}  // namespace
