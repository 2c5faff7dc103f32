// A fixed screen as the player sees it, written as the texts painted over a
// cleared screen, compared cell by cell (character and colour) with the
// shadow screen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/screen.h"

// `text` in colour `colour` from (col, row); later spans paint over earlier
// ones, as the screen code does.
struct SCREEN_SPAN {
  int col;
  int row;
  std::string text;
  int colour;
};

// Every cell of the rows must hold what the spans paint over a cleared
// screen (blanks in colour 7): one failure per wrong row, with both rows.
inline void expect_screen_rows(const std::vector<SCREEN_SPAN>& spans, const std::vector<int>& rows) {
  std::array<std::array<char, screen_cols>, screen_rows> chars{};
  std::array<std::array<int, screen_cols>, screen_rows> colours{};
  for (auto& row : chars) row.fill(' ');
  for (auto& row : colours) row.fill(7);
  for (const SCREEN_SPAN& span : spans) {
    for (size_t i = 0; i < span.text.size(); ++i) {
      const int col = span.col + static_cast<int>(i);
      if (col < 0 || col >= screen_cols || span.row < 0 || span.row >= screen_rows) continue;
      chars[span.row][col] = span.text[i];
      colours[span.row][col] = span.colour;
    }
  }
  // Colours as one letter a cell: 0-9 then A-Z from 10.
  const auto code = [](int colour) {
    return colour >= 0 && colour < 10 ? static_cast<char>('0' + colour)
                                      : static_cast<char>('A' + colour - 10);
  };
  for (int row : rows) {
    std::string want_text, got_text, want_colour, got_colour;
    for (int col = 0; col < screen_cols; ++col) {
      want_text += chars[row][col];
      got_text += shadow_char_at(col, row);
      want_colour += code(colours[row][col]);
      got_colour += code(shadow_color_at(col, row));
    }
    if (want_text != got_text || want_colour != got_colour) {
      ADD_FAILURE() << "row " << row << "\n want [" << want_text << "]\n got  [" << got_text
                    << "]\n want [" << want_colour << "]\n got  [" << got_colour << "]";
    }
  }
}

// The whole screen, rows 0 to 49.
inline void expect_screen(const std::vector<SCREEN_SPAN>& spans) {
  std::vector<int> rows;
  for (int row = 0; row < screen_rows; ++row) rows.push_back(row);
  expect_screen_rows(spans, rows);
}

// Only the cells the spans cover, whatever the rest of the screen holds.
inline void expect_cells(const std::vector<SCREEN_SPAN>& spans) {
  for (const SCREEN_SPAN& span : spans) {
    std::string got_text;
    bool colours_match = true;
    for (size_t i = 0; i < span.text.size(); ++i) {
      const int col = span.col + static_cast<int>(i);
      got_text += shadow_char_at(col, span.row);
      colours_match = colours_match && shadow_color_at(col, span.row) == span.colour;
    }
    EXPECT_EQ(got_text, span.text) << "at (" << span.col << ", " << span.row << ")";
    EXPECT_TRUE(colours_match) << "colour " << span.colour << " of \"" << span.text << "\" at ("
                               << span.col << ", " << span.row << ")";
  }
}
