// Appends the shown part of the shadow screen to <base>.htm as an HTML page.
#pragma once

#include <string>

// False when the file could not be written.
bool save_screenshot(const std::string& base, bool full);
