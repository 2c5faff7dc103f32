// The two programs of the terminal that act on the hero: bio rebuilding
// heals him, DNA integration moves his body a step towards a donor's kind.
// Both put him to sleep off the level's turn order.
#pragma once

#include <cstdint>

class MONSTER;

void draw_bio_rebuilding_screen();
// True when the hero was taken off the level.
bool run_bio_rebuilding();

void draw_dna_integration_screen();
// True when the hero was taken off the level.
bool run_dna_integration();

// Moves the level's hero towards the donor prototype; false, with nothing
// changed, when there is no donor.
bool integrate_dna(const MONSTER* donor);

// The hero sleeps for n turns: out of the turn order, his cell blocked
// until the turn loop brings him back.
void take_hero_off_level(int32_t turns);
