// Eating pills: each purpose's effect, message and refusal, the stack
// growing smaller, and the hero learning what he ate.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "tests/support/seeded_draws.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// A message as it stands in the pending text: a space, '@', a byte of value 11, then the words.
// Messages follow each other with nothing between, so `eaten + message(...)` is exactly two of
// them.
std::string message(const std::string& text) { return std::string(" @\x0b") + text; }

const std::string eaten = message("You eat the pill.");

// These return references, so that one function serves both to set the value before a pill and to
// read it afterwards.
int32_t& hit_points(MONSTER& c) { return c.hit_points.value; }
// One signed number for both directions: the speed pills take it up to 40 and down to -40. The
// strength change below works alike, with 60 and -60.
int32_t& haste(MONSTER& c) { return c.status[status_index::PARALYSIS_HASTE]; }
int32_t& strength(MONSTER& c) { return c.status[status_index::STRENGTH_CHANGE]; }
int32_t& radiation(MONSTER& c) { return c.status[status_index::RADIATION]; }
int32_t& poison(MONSTER& c) { return c.status[status_index::POISON]; }

// One purpose, the value it acts on and the edge of its range. INCRASE_SPEED, for example, still
// works at 39, gives 40, and is refused at 40.
struct PillCase {
  int32_t purpose;
  int32_t& (*value)(MONSTER&);
  int32_t before;   // the last value the pill still works on
  int32_t after;    // with a strength of 1
  int32_t refused;  // a value the pill is refused at, or `before` when never refused
  const char* hero_message;
  const char* creature_text;
  // Rows that leave this out get true; INCRASE_RADIOACTIVE sets it to false, and the hero's
  // repeated command then goes on.
  bool wakes = true;  // stops the hero's repeated command
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside PillCase; without it
// a failing case would be shown as raw bytes.
void PrintTo(const PillCase& c, std::ostream* out) { *out << "purpose " << c.purpose; }

// The hit point rows rely on the maximum of 10 given in SetUp. Where `refused` equals `before`, as
// for DECRASE_HP with 10 and 10, the pill has no value it is refused at.
const std::vector<PillCase> pill_cases = {
    {purpose::INCRASE_HP, hit_points, 9, 10, 10, "Small robots are reconstructing you.",
     " is reconstructed."},
    {purpose::DECRASE_HP, hit_points, 10, 9, 10, "You writhe in pain!", " writhes in pain."},
    {purpose::INCRASE_SPEED, haste, 39, 40, 40, "Everything seems to slow down.",
     " seems to move faster."},
    {purpose::DECRASE_SPEED, haste, -39, -40, -40, "Everything seems to move faster.",
     " seems to move slower."},
    {purpose::INCRASE_STRENGTH, strength, 59, 60, 60, "You feel stronger.",
     " seems to be stronger."},
    {purpose::DECRASE_STRENGTH, strength, -59, -60, -60, "You feel weaker.",
     " seems to be weaker."},
    {purpose::INCRASE_RADIOACTIVE, radiation, 0, 1, 0, "You feel radiated!!", " looks radiated.",
     false},
    {purpose::DECRASE_RADIOACTIVE, radiation, 1, 0, 0, "You feel not so radiated.",
     " looks not so radiated."},
    {purpose::INCRASE_CHEM_POISON, poison, 0, 1, 0, "Your blood is burning!", " looks poisoned."},
    {purpose::DECRASE_CHEM_POISON, poison, 1, 0, 0,
     "Your blood no longer burns as much as it did a moment ago.", " looks not so poisoned."}};

class PillTest : public WorldTest, public ::testing::WithParamInterface<PillCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    register_game_services();
    item_services.unidentified_colour = [](const std::string&) -> std::optional<int32_t> {
      return std::nullopt;
    };
    hero = new BOHATER;
    hero->set_position(3, 3);
    level.creatures.push_back(hero);
    level.hero = hero;
    level.hero_present = true;
    rat = new INTELIGENTNY;
    rat->set_name("Rat");
    rat->set_position(6, 6);
    level.creatures.push_back(rat);
    // Both start at full health, 10 of 10, so a test of healing has to lower the value first.
    for (MONSTER* c : {static_cast<MONSTER*>(hero), static_cast<MONSTER*>(rat)}) {
      c->hit_points.value = c->hit_points.maximum = 10;
    }
    // The tests compare the whole pending text, so anything said during the setup has to go.
    message_buffer.clear_pending_messages();
  }

  // A stack of pills of that purpose whose strength is always 1.
  PIGULKA* pills(int32_t pill_purpose, int32_t count = 3) {
    auto* pill = new PIGULKA;
    pill->set_name("Odd Pill");
    pill->purpose = pill_purpose;
    // Half of 2 is 1, and a draw below 1 can give nothing but 0, so the strength is 1 without
    // fixing a seed.
    pill->pwr = 2;
    pill->count = count;
    level.all_items.push_back(pill);
    return pill;
  }

  BOHATER* hero = nullptr;
  INTELIGENTNY* rat = nullptr;
};

TEST_P(PillTest, TheHeroFeelsItAndLearnsThePill) {
  const PillCase& c = GetParam();
  PIGULKA* pill = pills(c.purpose);
  c.value(*hero) = c.before;
  // Any count above 0 will do: it shows whether the pill broke off the repeated command (0) or
  // left it alone (5).
  hero->repeat_count = 5;

  EXPECT_EQ(pill->uzyj_na(hero), 0);
  EXPECT_EQ(c.value(*hero), c.after);
  EXPECT_EQ(message_buffer.pending, eaten + message(c.hero_message));
  EXPECT_TRUE(hero->knows_item_name("Odd Pill"));
  EXPECT_EQ(hero->repeat_count, c.wakes ? 0 : 5);
  EXPECT_EQ(pill->count, 2);
}

TEST_P(PillTest, ACreatureIsSeenToFeelIt) {
  const PillCase& c = GetParam();
  PIGULKA* pill = pills(c.purpose);
  rat->seen_by_hero = true;
  c.value(*rat) = c.before;
  pill->uzyj_na(rat);
  EXPECT_EQ(c.value(*rat), c.after);
  // A creature's pill brings no "You eat the pill.", just its name and what is seen, and the hero
  // learns nothing about the pill from watching.
  EXPECT_EQ(message_buffer.pending, message(std::string("Rat") + c.creature_text));
  EXPECT_FALSE(hero->knows_item_name("Odd Pill"));

  // Unseen, it is felt all the same, but nobody is told.
  message_buffer.clear_pending_messages();
  rat->seen_by_hero = false;
  // The first pill has moved the value, often to where the next is refused: healing took 9 to 10,
  // the maximum. It is set back so that the second pill works too.
  c.value(*rat) = c.before;
  pill->uzyj_na(rat);
  EXPECT_EQ(c.value(*rat), c.after);
  EXPECT_EQ(message_buffer.pending, "");
}

// Runs both TEST_P bodies once for each of the ten rows.
INSTANTIATE_TEST_SUITE_P(Purposes, PillTest, ::testing::ValuesIn(pill_cases));

// The TEST_F cases need a suite name of their own, apart from the TEST_P ones. They have no
// parameter, so they must not call GetParam() and go through `pill_cases` themselves.
class PillStackTest : public PillTest {};

TEST_F(PillStackTest, ARefusedPillDoesNothingButIsEaten) {
  for (const PillCase& c : pill_cases) {
    // This leaves out DECRASE_HP, INCRASE_RADIOACTIVE and INCRASE_CHEM_POISON; the other seven are
    // checked.
    if (c.refused == c.before) continue;  // never refused
    SCOPED_TRACE(c.purpose);
    message_buffer.clear_pending_messages();
    PIGULKA* pill = pills(c.purpose);
    c.value(*hero) = c.refused;
    hero->repeat_count = 5;

    pill->uzyj_na(hero);
    EXPECT_EQ(c.value(*hero), c.refused);
    EXPECT_EQ(message_buffer.pending, eaten + message("Nothing seems to happen."));
    EXPECT_FALSE(hero->knows_item_name("Odd Pill"));
    EXPECT_EQ(hero->repeat_count, 5);
    EXPECT_EQ(pill->count, 2);

    // Refused by a creature, it says nothing at all.
    message_buffer.clear_pending_messages();
    rat->seen_by_hero = true;
    c.value(*rat) = c.refused;
    pill->uzyj_na(rat);
    EXPECT_EQ(message_buffer.pending, "");
  }
}

TEST_F(PillStackTest, APurposeWithoutAnEffectIsStillEaten) {
  // Such a pill differs from a refused one: "Nothing seems to happen." is not said either, though
  // the stack still shrinks from 2 to 1.
  for (int32_t kind : {purpose::INCRASE_ENDURANCE, purpose::DECRASE_FOV, 0}) {
    SCOPED_TRACE(kind);
    message_buffer.clear_pending_messages();
    PIGULKA* pill = pills(kind, 2);
    pill->uzyj_na(hero);
    EXPECT_EQ(message_buffer.pending, eaten);
    EXPECT_EQ(pill->count, 1);
    EXPECT_FALSE(hero->knows_item_name("Odd Pill"));
  }
}

TEST_F(PillStackTest, TheLastPillTakesTheStackAway) {
  PIGULKA* pill = pills(purpose::DECRASE_HP, 1);
  pill->uzyj_na(rat);
  // The emptied stack is marked and queued, not freed at once, so the pointer can still be read
  // here.
  EXPECT_EQ(pill->count, 0);
  EXPECT_TRUE(pill->destroyed);
  EXPECT_EQ(level.dead_items.back(), pill);
}

// The strength is pwr / 2 plus a draw below pwr / 2: 5 to 9 for 10.
TEST_F(PillStackTest, TheStrengthComesFromThePower) {
  // Both start outside the range of 5 to 9, so the first draw replaces them. With five equally
  // likely strengths, 200 pills are enough to meet both ends.
  int32_t lowest = 100;
  int32_t highest = 0;
  for (int i = 0; i < 200; ++i) {
    PIGULKA* pill = pills(purpose::INCRASE_CHEM_POISON, 1);
    pill->pwr = 10;
    // From 0, the poison left afterwards is the strength itself.
    poison(*rat) = 0;
    pill->uzyj_na(rat);
    lowest = std::min(lowest, poison(*rat));
    highest = std::max(highest, poison(*rat));
  }
  EXPECT_EQ(lowest, 5);
  EXPECT_EQ(highest, 9);
}

// Healing adds the whole strength up to the maximum, and works one point
// below it; wounding takes the whole strength. pwr 10 and a draw of 2: 7.
TEST_F(PillStackTest, HealingAndWoundingGoByTheStrength) {
  struct Case {
    int32_t purpose;
    int32_t before;
    int32_t after;
  };
  // With a strength of 7, 10 becomes 17; 19 would become 26 but stops at the maximum of 20; and
  // wounding takes 20 down to 13.
  for (const Case& c : {Case{purpose::INCRASE_HP, 10, 17}, Case{purpose::INCRASE_HP, 19, 20},
                        Case{purpose::DECRASE_HP, 20, 13}}) {
    SCOPED_TRACE(testing::Message() << c.purpose << " at " << c.before);
    PIGULKA* pill = pills(c.purpose);
    pill->pwr = 10;
    rat->hit_points.maximum = 20;
    rat->hit_points.value = c.before;
    // Picks a seed whose draw below 5, the half of pwr 10, is 2. It has to come right before the
    // pill is used, as another draw in between would take that number.
    seed_where([] { return random_below(5) == 2; });
    pill->uzyj_na(rat);
    EXPECT_EQ(rat->hit_points.value, c.after);
  }
}

}  // namespace
