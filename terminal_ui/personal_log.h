// The machine owner's diary: three pages read on the terminal panel.
#pragma once

inline constexpr int log_page_count = 3;

void draw_log_page(int page);
// Pages through the log from its first page until the player leaves.
bool run_personal_log();
