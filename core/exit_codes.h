// Every exit code of the program, in one place. Values are fixed: scripts
// and players rely on them.
#pragma once

namespace exit_code {
inline constexpr int normal = 0;            // save and quit, quit, death, declined small screen
inline constexpr int missing_data_file = 0; // a definition file that cannot be opened
inline constexpr int unique_counter_wrapped = 3;
inline constexpr int definitions_failed = 29;
}  // namespace exit_code
