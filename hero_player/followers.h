// The creatures that go down the stairs with the hero.
#pragma once

class BOHATER;

// Every creature of the level's list that follows the hero joins his
// followers, due the later the farther it stood from him.
void collect_followers(BOHATER& hero);
