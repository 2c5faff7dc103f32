// Small text helpers for the program's own fixed formats.
#pragma once

#include <string>

// printf into a std::string. The format is always a literal of the program,
// never game text.
std::string strprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
