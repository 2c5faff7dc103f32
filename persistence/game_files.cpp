#include "persistence/game_files.h"

#include <memory>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <new>
#include <set>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/tosave.h"
#include "hero_player/hero.h"
#include "persistence/options_file.h"
#include "persistence/save_format.h"
#include "persistence/save_set.h"
#include "world/level.h"

namespace {

std::string save_path(const std::string& player, const std::string& extension) {
  return save_file_prefix(player) + extension;
}

// The whole file in the stream, read from its start.
bool read_into(const std::string& path, SAVE_STREAM& stream) {
  stream.position = 0;
  return read_whole_file(path, stream.bytes);
}

// A dead hero's file that stays behind is told of on the terminal.
void remove_or_report(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
  note_at_exit("Could not remove " + path + ": " + std::strerror(errno) + "\n");
}

struct HALF_READ_HERO_DELETER {
  void operator()(BOHATER* hero) const { delete_half_read(hero); }
};

}  // namespace

std::string hero_file_path(const std::string& player) { return save_path(player, "sav"); }
std::string options_file_path(const std::string& player) { return save_path(player, "opt"); }
std::string message_file_path(const std::string& player) { return save_path(player, "msg"); }
std::string unique_file_path(const std::string& player) { return save_path(player, "un"); }

std::string level_file_path(const std::string& player, const std::string& id) {
  const auto found = level.level_records.find(id);
  if (found == level.level_records.end()) {
    fatal_error(exit_code::unknown_level_id, strprintf("BLAD: NIEZNANE ID POZIOMU: %s", id.c_str()),
                false);
  }
  // The definitions' own id names the file, whatever string asked for it.
  return save_path(player, found->first);
}

void save_message_log() {
  SAVE_STREAM stream;
  {
    SAVE_FILE_SCOPE scope(stream);
    write_int(static_cast<int32_t>(message_buffer.history.size()));
    for (const std::string& entry : message_buffer.history) write_string(entry);
  }
  const std::string path = message_file_path(player_name);
  write_save_file(path, stream.bytes,
                  {exit_code::hero_file_not_created, "BLAD ZAPISU: Nie udane stworzenie pliku " + path});
}

void load_message_log() {
  const std::string path = message_file_path(player_name);
  SAVE_STREAM stream;
  if (!read_into(path, stream)) {
    fatal_error(exit_code::hero_file_not_created, "BLAD ODCZYTU: Nie udane otwarcie pliku " + path);
  }
  SAVE_FILE_SCOPE scope(stream);
  std::deque<std::string>& history = message_buffer.history;
  history.clear();
  int32_t count = 0;
  read_int(count);
  for (int32_t i = 0; i < count; ++i) {
    std::string entry;
    read_string(entry);
    history.push_back(std::move(entry));
    // Only the newest entries are kept, as the history itself keeps them.
    if (history.size() > MESSAGE_BUFFER::history_limit) history.pop_front();
  }
}

void save_unique_counter() {
  SAVE_STREAM stream;
  {
    SAVE_FILE_SCOPE scope(stream);
    write_uint(unique_counter);
  }
  write_save_file(unique_file_path(player_name), stream.bytes,
                  {exit_code::unique_file_not_created, "BLAD ZAPISU UniqueNumber"});
}

void load_unique_counter() {
  SAVE_STREAM stream;
  if (!read_into(unique_file_path(player_name), stream) || stream.bytes.size() < 4) {
    fatal_error(exit_code::unique_file_unreadable, "BLAD ODCZYTU UniqueNumber");
  }
  SAVE_FILE_SCOPE scope(stream);
  uint32_t stored = 0;
  read_int(stored);
  // The next object would wrap the counter to 0.
  if (stored == UINT32_MAX) unique_counter_exhausted();
  // Numbers up to 100 are never handed out: 0 means no object, and the
  // fixed numbers must stay free.
  unique_counter = stored < unique_counter_start ? unique_counter_start : stored;
}

BOHATER* load_player(const std::string& name) {
  const std::string path = hero_file_path(name);
  SAVE_STREAM stream;
  if (!read_into(path, stream)) {
    fatal_error(exit_code::hero_file_unreadable,
                strprintf("BLAD ODCZYTU: Nieudane otwarcie pliku %s\n", path.c_str()));
  }
  // Owned here until the whole hero is read: a load that stops half-way
  // (and is caught) must not leave him behind.
  std::unique_ptr<BOHATER, HALF_READ_HERO_DELETER> hero;
  {
    SAVE_FILE_SCOPE scope(stream);
    std::string first_class;
    uint32_t number = 0;
    read_string(first_class);
    read_int(number);
    if (first_class != "BOHATER") {
      fatal_error(exit_code::unexpected_save_string,
                  strprintf("BLAD ODCZYTU: Oczekiwany string BOHATER a nie %s\n", first_class.c_str()));
    }
    hero.reset(new (std::nothrow) BOHATER);
    if (!hero) fatal_error(exit_code::hero_not_created, "BLAD ODCZYTU: Nie udane stworzenie BOHATERA\n");
    // The hero reads his own header again; his load ends with the first
    // fix-up pass.
    stream.position = 0;
    hero->load();
  }
  load_options(options_file_path(name));
  load_message_log();
  return hero.release();
}

bool save_exists(const std::string& player) {
  std::vector<uint8_t> ignored;
  return read_whole_file(hero_file_path(player), ignored);
}

void delete_save_files(const std::string& player) {
  // Marker first: a death stopped half-way must never roll a set forward.
  remove_or_report(save_set_marker_path(player));
  // Without a marker, recovery only throws the temporaries away.
  recover_save_set(player);
  std::set<std::string> tried;
  const auto remove_once = [&tried](const std::string& path) {
    if (tried.insert(path).second) remove_or_report(path);
  };
  for (const char* extension : {"sav", "un", "opt", "msg"}) remove_once(save_path(player, extension));
  for (const auto& [id, record] : level.level_records) remove_once(save_path(player, id));
  // And whatever else carries the player's base (the files of levels the
  // definitions no longer have): nothing is left for a new game to pick up.
  for (const std::string& path : files_of_player(player)) remove_once(path);
}
