// Opening a file that is read from outside hands (the data files, the
// option files, the saved games): only a regular file is read, and the open
// never waits, as opening a pipe would for a writer.
#pragma once

#include <string>

// A descriptor open for reading, or -1 when the path does not open or names
// no regular file (a directory, a pipe, a device). A link counts as what it
// leads to.
int open_regular_file(const std::string& path);

// The descriptor when it is open on a regular file; otherwise it is closed
// and -1 comes back (also for -1).
int only_regular_file(int fd);
