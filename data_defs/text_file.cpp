/*
 * Reads and writes text files line by line, runs the grammar of the definition files and parses
 * their values. read_definition_file pulls lines from a TEXT_FILE, builds the raw and upper-cased
 * forms of each, and hands them to the caller's head reader or key table. The actions there call
 * the value parsers, which search a line for words from constant tables or cut out a quoted text
 * or a number. Bad input mostly ends in fatal_error with its own exit code, so callers get no
 * error value to test.
 */
#include "data_defs/text_file.h"

#include <unistd.h>

#include <array>
#include <limits>
#include <span>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/regular_file.h"
#include "core/text.h"
#include "core/tosave.h"
#include "data_defs/definitions.h"

// One buffer serves every line this object reads; read_line stops at text_line_max characters, one
// short of its size.
TEXT_FILE::TEXT_FILE() : buffer(std::make_unique<char[]>(text_line_buffer_size)) {}

TEXT_FILE::~TEXT_FILE() { close_file(); }

namespace {

// Closes an earlier stream first, so that one object can be reopened without leaking it. The name
// and the zeroed line count are set even when the open that follows fails.
void start_file(TEXT_FILE& text, const std::string& name) {
  text.close_file();
  text.file_name = name;
  text.line_number = 0;
}

}  // namespace

// Only a regular file opens: a pipe or a device in place of a data or
// option file would stop the start for good, and a directory reads as an
// empty file.
bool TEXT_FILE::open_for_reading(const std::string& name) {
  start_file(*this, name);
  const int fd = open_regular_file(name);
  if (fd < 0) return false;
  file = ::fdopen(fd, "r");
  // A failed fdopen leaves the descriptor with the caller, so it is closed here. After a success
  // the stream owns it and fclose releases both.
  if (file == nullptr) ::close(fd);
  return file != nullptr;
}

// Text mode is the platform's default here; "w+" creates or truncates.
bool TEXT_FILE::open_for_writing(const std::string& name) {
  start_file(*this, name);
  file = std::fopen(name.c_str(), "w+");
  return file != nullptr;
}

// A line too long for the buffer counts as several: 6000 characters and a line end come back as
// pieces of 4999 and 1002, and line_number grows by two.
std::string TEXT_FILE::read_line() {
  if (!file) return "";
  // A character loop rather than fgets: a NUL byte is an ordinary character
  // and cannot end the file early.
  int length = 0;
  while (length < text_line_max) {
    int c = std::getc(file);
    if (c == EOF) break;
    if (c == '\r') {
      // Looks one character ahead: CR LF collapses into a single line end, while a lone carriage
      // return stays in the text and the character after it is pushed back. One pushed-back
      // character is all ungetc guarantees.
      const int next = std::getc(file);
      if (next == EOF) break;  // the file ends with the carriage return
      if (next == '\n') {
        c = '\n';
      } else {
        std::ungetc(next, file);
      }
    }
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // A blank line still holds its '\n', so a length of 0 means that nothing was left to read.
  // Callers use the empty string as their end test.
  if (length == 0) return "";
  ++line_number;
  std::string line(buffer.get(), static_cast<size_t>(length));
  for (char& c : line) {
    if (c == '_') c = ' ';
  }
  return line;
}

void TEXT_FILE::write_line(const std::string& text) {
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fputc('\n', file);
}

void TEXT_FILE::close_file() {
  if (!file) return;
  std::fclose(file);
  // The null pointer lets a later close, from the destructor or a reopening, do nothing instead of
  // closing the stream twice.
  file = nullptr;
}

std::string to_key_line(const std::string& raw) {
  // Changes ASCII letters only, whatever the locale. Other bytes pass unchanged and the length
  // stays the same, so positions in both forms match.
  std::string key_line = raw;
  for (char& c : key_line) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key_line;
}

bool contains(const std::string& line, std::string_view word) {
  return line.find(word) != std::string::npos;
}

void print_progress(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Flushed so that the progress shows before the loading goes on, even where stdout is buffered.
  std::fflush(stdout);
}

void open_definition_file(TEXT_FILE& file, const std::string& name) {
  if (file.open_for_reading(name)) return;
  fatal_error(exit_code::missing_data_file,
              strprintf("\nERROR: unable to open file %s.\n\n", name.c_str()), false);
}

// The key may stand anywhere in the line, even inside a quoted value. In the terrain table OPIS
// comes before KOLOR, so OPIS = "KOLOR = 3" is a description. A key whose text contains another
// key must therefore stand before it in the table.
bool apply_first_key(const DEFINITION_KEYS& keys, const DEFINITION_LINE& line) {
  for (const DEFINITION_KEY& key : keys) {
    if (!contains(line.key_line, key.key)) continue;
    key.apply(line);
    return true;
  }
  return false;
}

void fail_unknown_assignment(const DEFINITION_LINE& line) {
  fatal_error(exit_code::unknown_assignment,
              strprintf("Nieznane przypisanie %s w linii #%d", line.key_line.c_str(), line.number));
}

void fail_unknown_head(const DEFINITION_LINE& line, int code) {
  fatal_error(code, strprintf("Nieznane wyrazenie %s z '[' w linii #%d", line.key_line.c_str(),
                              line.number));
}

int32_t read_definition_file(const std::string& name,
                             const std::function<void(const DEFINITION_LINE&)>& read_head,
                             const DEFINITION_KEYS& keys) {
  TEXT_FILE file;
  open_definition_file(file, name);
  int32_t heads = 0;
  for (;;) {
    DEFINITION_LINE line;
    line.raw = file.read_line();
    if (line.raw.empty()) break;
    line.key_line = to_key_line(line.raw);
    line.number = file.line_number;
    // Only column 1 counts: " # x = 1" is an assignment like any other.
    if (line.key_line[0] == '#' || line.key_line[0] == '\n') continue;
    // Tested before the keys, so a line with both a '[' and a key goes to the head reader alone.
    if (contains(line.key_line, "[")) {
      ++heads;
      read_head(line);
      continue;
    }
    if (apply_first_key(keys, line)) continue;
    // Only a blank followed by '=' marks an assignment. Other lines that no key takes are skipped
    // without a message, "KOLOR=5" among them.
    if (contains(line.key_line, " =")) fail_unknown_assignment(line);
  }
  file.close_file();
  return heads;
}

// ---------------------------------------------------------------------------
// Value parsers

namespace {

// The words are compared with upper-cased key lines, so they must be written in capitals. In
// tables read by first_word_in the order decides; in those read by bits_in it does not, and each
// value must be a bit mask.
struct WORD_VALUE {
  std::string_view word;
  int32_t value;
};

// Test order matters: the first word of the table found anywhere decides, so
// "BIG SMALL" is SMALL.
constexpr std::array<WORD_VALUE, 12> skill_words{{
    {"SMALL", 0},
    {"BIG", 1},
    {"ENERGY", 2},
    {"UNARMED", 3},
    {"MELEE", 4},
    {"THROWING", 5},
    {"MEDICINE", 6},
    {"DODGING", 9},
    {"WEAPON KNOWLEDGE", 7},
    {"ALIEN SCIENCE", 8},
    {"MECHANIC", 10},
    {"PROGRAMMING", 11},
}};

// Some entries are stems, so that several endings match: RADIOACTIV finds both RADIOACTIVE and
// RADIOACTIVITY. PARALYZ and SLOW give the same resist.
constexpr std::array<WORD_VALUE, 8> resist_words{{
    {"RADIOACTIV", 0},
    {"POISON", 1},
    {"STUN", 2},
    {"PARALYZ", 3},
    {"SLOW", 3},
    {"FIRE", 4},
    {"ELECTRIC", 5},
    {"BLIND", 6},
}};

constexpr std::array<WORD_VALUE, 2> feature_words{{
    {"SPLITTER", 1},
    {"EXPLODE", 2},
}};

// No phrase here contains another, so each one written in the line adds just its own bit.
constexpr std::array<WORD_VALUE, 10> ai_restriction_words{{
    {"NIE UZYWAJ GRANATOW", 0x1},
    {"NIE UZYWAJ LECZACYCH", 0x2},
    {"NIE UZYWAJ BOOSTEROW", 0x4},
    {"NIE UZYWAJ BRONI STRZELAJACYCH", 0x8},
    {"NIE PORUSZAJ SIE", 0x10},
    {"NIE WSPOLPRACUJ Z PRZYJACIOLMI", 0x20},
    {"NIE UCIEKAJ", 0x40},
    {"NIE PODNOS ZADNYCH PRZEDMIOTOW", 0x80},
    {"NIE UZYWAJ INNYCH BRONI", 0x100},
    {"NIE UZYWAJ INNYCH PANCERZY", 0x200},
}};

constexpr std::array<WORD_VALUE, 4> group_words{{
    {"BOHATER", 0},
    {"WROG", 1},
    {"NEUTRAL", 2},
    {"NIENAWIDZ", 3},
}};

constexpr std::array<WORD_VALUE, 4> fire_mode_words{{
    {"FIRE SINGLE", 0x1},
    {"FIRE DOUBLE", 0x2},
    {"FIRE TRIPLE", 0x4},
    {"FIRE BURST", 0x8},
}};

// Matched letter for letter: INCRASE and DECRASE are the spellings a definition file has to use,
// and changing them here would make lines written that way fail.
constexpr std::array<WORD_VALUE, 23> purpose_words{{
    {"AUTO DOOR OPEN", 10},
    {"WEAK CORRIDOR IN MINES", 11},
    {"SMOKE GENERATOR", 12},
    {"INCRASE HP", 100},
    {"DECRASE HP", 101},
    {"INCRASE SPEED", 102},
    {"DECRASE SPEED", 103},
    {"INCRASE STRENGTH", 104},
    {"DECRASE STRENGTH", 105},
    {"INCRASE ENDURANCE", 106},
    {"DECRASE ENDURANCE", 107},
    {"INCRASE METABOLISM", 110},
    {"DECRASE METABOLISM", 111},
    {"INCRASE FOV", 112},
    {"DECRASE FOV", 113},
    {"INCRASE RADIOACTIVE", 150},
    {"DECRASE RADIOACTIVE", 151},
    {"INCRASE CHEM POISON", 152},
    {"DECRASE CHEM POISON", 153},
    {"REPAIR HP", 1000},
    {"REPAIR FIX ARMOR", 1001},
    {"MACHINE CARD", 2000},
    {"TEMP MISSILE", 3000},
}};

// Two pairs of words share a bit: the robot programs reuse them.
constexpr std::array<WORD_VALUE, 16> property_words{{
    {"NORMAL", 0x1},
    {"ARMOR PERCING", 0x2},
    {"CONVERT CPU", 0x2},
    {"EXPLOSIVE", 0x4},
    {"WRITE PROGRAM", 0x4},
    {"SMOKE", 0x8},
    {"RADIOACTIVE", 0x10},
    {"CHEM POISON", 0x20},
    {"PARALYZE", 0x40},
    {"STUN", 0x80},
    {"POWER SHIELD", 0x100},
    {"INCENDIARY", 0x200},
    {"SENSOR", 0x400},
    {"INVISIBLE", 0x800},
    {"VAMPIRIC", 0x1000},
    {"ELECTRIC", 0x2000},
}};

// Returns a pointer rather than the value because 0 is a valid result (SMALL, BOHATER); null means
// no word matched. The pointer stays valid, as the tables have static storage.
const WORD_VALUE* first_word_in(const std::string& line, std::span<const WORD_VALUE> table) {
  for (const WORD_VALUE& entry : table) {
    if (contains(line, entry.word)) return &entry;
  }
  return nullptr;
}

// The OR of the values of every word found; 0 when none is.
int32_t bits_in(const std::string& line, std::span<const WORD_VALUE> table) {
  int32_t bits = 0;
  for (const WORD_VALUE& entry : table) {
    if (contains(line, entry.word)) bits |= entry.value;
  }
  return bits;
}

}  // namespace

// Cuts from the first quote to the last, so quotes in between stay in the text. In X = "ab" the
// quotes are at 4 and 7, which leaves 7 - 4 - 1 = 2 characters. With a single quote the rest of
// the line is taken, and with none the whole line, line end included in both cases.
std::string parse_quoted(const std::string& line, int32_t line_number) {
  std::string text;
  const size_t first = line.find('"');
  if (first == std::string::npos) {
    text = line;
  } else {
    const size_t last = line.rfind('"');
    text = last == first ? line.substr(first + 1) : line.substr(first + 1, last - first - 1);
  }
  if (text.empty()) {
    fatal_error(exit_code::empty_quoted_text,
                strprintf("\nBLAD w wycinaniu z cudzyslowiow w linii #: %d %s\n\n", line_number,
                          line.c_str()));
  }
  return text;
}

void check_saved_text(const std::string& text, int32_t line_number) {
  // A text of exactly saved_text_max bytes still passes.
  if (text.size() <= saved_text_max) return;
  fatal_error(exit_code::saved_text_too_long,
              strprintf("BLAD: Tekst dluzszy niz %zu znakow w linii #%d", saved_text_max, line_number));
}

std::string parse_saved_text(const std::string& line, int32_t line_number) {
  std::string text = parse_quoted(line, line_number);
  check_saved_text(text, line_number);
  return text;
}

// Reads the first number after the first '=', skipping whatever stands between them: "HIT POINTS =
// 20" gives 20. A missing '=' or number gives -1, which a caller cannot tell from a written -1.
// Digits must follow the minus sign directly, otherwise the result is 0.
int32_t parse_int(const std::string& line) {
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return -1;
  size_t at = line.find_first_of("-0123456789", equals + 1);
  if (at == std::string::npos) return -1;
  const bool negative = line[at] == '-';
  if (negative) ++at;
  // Saturates at the 32-bit limits instead of wrapping.
  const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                 : int64_t{std::numeric_limits<int32_t>::max()};
  int64_t value = 0;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
    value = value * 10 + (line[at] - '0');
    // Clamping after every digit also keeps the 64-bit value from overflowing, however many digits
    // follow: 9999999999 ends as 2147483647.
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// Anything without the word FALSE is true, an empty value included. The lower-case test serves
// lines that were not upper-cased.
bool parse_bool(const std::string& line) {
  return !contains(line, "FALSE") && !contains(line, "false");
}

// Looks in the global definitions, so the categories must be loaded first. The match is exact and
// the name keeps the letter case of the line passed in: a key line asks for a name in capitals.
int32_t parse_category(const std::string& line, int32_t line_number) {
  const std::string name = parse_quoted(line, line_number);
  const auto found = definitions.category_ids.find(name);
  if (found != definitions.category_ids.end()) return found->second;
  fatal_error(exit_code::unknown_category,
              strprintf("\nNieznana kategoria w linii #%d:\n%s\n", line_number, line.c_str()));
}

int32_t parse_skill(const std::string& line, int32_t line_number) {
  if (const WORD_VALUE* hit = first_word_in(line, skill_words)) return hit->value;
  fatal_error(exit_code::unknown_skill,
              strprintf("\nNieznany skill w linii #%d:\n%s\n", line_number, line.c_str()));
}

int32_t parse_resist(const std::string& line, int32_t line_number) {
  if (const WORD_VALUE* hit = first_word_in(line, resist_words)) return hit->value;
  fatal_error(exit_code::unknown_resist,
              strprintf("\nNieznany resist w linii #%d:\n%s\n", line_number, line.c_str()));
}

int32_t parse_feature(const std::string& line, int32_t line_number) {
  if (const WORD_VALUE* hit = first_word_in(line, feature_words)) return hit->value;
  fatal_error(exit_code::unknown_feature,
              strprintf("\nNieznana specjalna wlasciwosc w linii #%d:\n%s\n", line_number,
                        line.c_str()));
}

// 0 stands for "nothing found" here, which works because every restriction has a nonzero bit.
int32_t parse_ai_restriction(const std::string& line) {
  const int32_t bits = bits_in(line, ai_restriction_words);
  if (bits != 0) return bits;
  fatal_error(exit_code::unknown_ai_restriction,
              strprintf("BLAD: Nie znane ograniczenie AI w %s.\n", line.c_str()));
}

int32_t parse_group(const std::string& line, int32_t line_number) {
  if (const WORD_VALUE* hit = first_word_in(line, group_words)) return hit->value;
  fatal_error(exit_code::unknown_group,
              strprintf("\nNieznana grupa w linii #%d:\n%s\n", line_number, line.c_str()));
}

// Several modes may share a line: FIRE SINGLE with FIRE BURST gives 0x1 | 0x8 = 0x9. A line
// without a known mode ends the program.
int32_t parse_fire_mode(const std::string& line, int32_t line_number) {
  const int32_t bits = bits_in(line, fire_mode_words);
  if (bits != 0) return bits;
  fatal_error(exit_code::bad_fire_mode,
              strprintf("\nBLAD trybach strzelania w linii #%d\n\n", line_number));
}

int32_t parse_purpose(const std::string& line, int32_t line_number) {
  if (const WORD_VALUE* hit = first_word_in(line, purpose_words)) return hit->value;
  fatal_error(exit_code::unknown_purpose,
              strprintf("\nBLAD Nieznane przeznaczenie w linii #%d\n\n", line_number));
}

// Unlike the other word parsers it accepts a line with no known word and returns 0. EXPLOSIVE and
// SMOKE together give 0x4 | 0x8 = 0xC.
int32_t parse_effect_flags(const std::string& line) { return bits_in(line, property_words); }
