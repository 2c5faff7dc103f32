#include "core/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/clock.h"
#include "core/regular_file.h"
#include "core/screen.h"
#include "core/text.h"

namespace {

constexpr unsigned palette[16] = {0xc0c0c0, 0x0000d2, 0x00c850, 0x0064b4, 0xc80000, 0x800080,
                                  0x803a00, 0xb0b0b0, 0x646464, 0x0000ff, 0x00ff00, 0x00ffff,
                                  0xf06464, 0xff00ff, 0xffff00, 0xffffff};

bool on_red_or_blue(int colour) { return colour >= 16 && colour <= 47; }

std::string open_tag(int colour) {
  if (colour < 0 || colour > 47) colour = 7;  // no such colour on the screen: light grey
  if (colour <= 15) return strprintf("<font color=#%06x>", palette[colour]);
  const unsigned background = colour < 32 ? palette[4] : palette[1];
  return strprintf("<b style=\"color:#%06x;background-color:#%06x\">", palette[8 + colour % 8], background);
}

// Every byte the page gets is valid HTML: markup characters are escaped and
// bytes the terminal shows as blanks are blanks here too.
void append_character(std::string& page, unsigned char ch) {
  switch (ch) {
    case '<': page += "&lt;"; return;
    case '>': page += "&gt;"; return;
    case '&': page += "&amp;"; return;
    default: break;
  }
  if (ch == ' ' || ch < 32 || ch >= 127) {
    page += "&nbsp;";
    return;
  }
  page += static_cast<char>(ch);
}

// The page file for appending, never through a symbolic link (a link at
// the name must not lead the page into another file) and never anything but
// a regular file (a FIFO would block). `is_new` tells whether it was made.
int open_page_file(const std::string& path, bool& is_new) {
  constexpr int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  is_new = true;
  int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
  if (fd < 0 && errno == EEXIST) {
    is_new = false;
    fd = ::open(path.c_str(), flags);
  }
  return only_regular_file(fd);
}

bool write_all(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

bool save_screenshot(const std::string& base, bool full) {
  const std::string path = base + ".htm";
  bool is_new = true;
  const int file = open_page_file(path, is_new);
  if (file < 0) return false;

  std::string page;
  if (is_new && full) {
    page += "<html><head><title> Korvexis Screenshots </title></head>\n"
            "<body BGCOLOR=#000000 STYLE=\"line-height: 11pt\">\n";
  }
  page += "<hr>\n";
  if (full) {
    page += "<center><h3 style=\"color:white;\">Screenshot taken on: " + clock_source().local_time_text() +
            "</h3></center>\n<hr>\n";
  }
  page += "<table BORDER=1 CELLPADDING=0 CELLSPACING=0 ALIGN=center BORDERCOLOR=#444444><td>\n"
          "<font FACE=courier SIZE = 2><b>\n";

  TerminalSize size;
  if (screen_is_open() && display_backend()) size = display_backend()->logical_size();
  bool first = true;
  int previous = 0;
  for (int row = 0; row < size.lines; ++row) {
    for (int col = 0; col < size.cols; ++col) {
      const int colour = shadow_color_at(col, row);
      if (first || colour != previous) {
        if (!first) page += on_red_or_blue(previous) ? "</b>" : "</font>";
        page += open_tag(colour);
        previous = colour;
        first = false;
      }
      append_character(page, static_cast<unsigned char>(shadow_char_at(col, row)));
    }
    page += "<BR>\n";
  }
  page += "</td></table>\n";

  const bool written = write_all(file, page);
  const bool closed = ::close(file) == 0;
  return written && closed;
}
