// The option flags as a small text file: "# OPTIONS", an empty line, then
// one "<title> TRUE|FALSE" line per flag.
#pragma once

#include <string>

// Reads the flags from the file; false (flags unchanged) when it does not
// open.
bool load_options(const std::string& file_name);
// Writes every flag. A file that cannot be created ends the program.
bool save_options(const std::string& file_name);
