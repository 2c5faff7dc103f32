#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int open_regular_file(const std::string& path) {
  // O_NONBLOCK only matters for what is refused then: a regular file never
  // blocks a read.
  return only_regular_file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

int only_regular_file(int fd) {
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}
