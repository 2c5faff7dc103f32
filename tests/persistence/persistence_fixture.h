// A clean world for the save-file tests: the persistence services wired, a
// temporary working directory with save/ in it, a player name, empty save
// tables, and helpers that write an object into memory and read it back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/tosave.h"
#include "persistence/save_format.h"
#include "persistence/save_set.h"
#include "persistence/services.h"
#include "tests/support/world_fixture.h"

class PersistenceTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    register_persistence_services();
    dir = enter_temp_dir();
    std::filesystem::create_directory("save");
    player_name = "Tester";
    reset_load_tables();
    saved_objects.clear();
    save_file = nullptr;
    set_save_step_hook(nullptr);
  }
  void TearDown() override {
    // A test that stopped a save mid-pass leaves its set open.
    if (save_set_open()) {
      begin_save_set();
      commit_save_set();
    }
    set_save_step_hook(nullptr);
    reset_load_tables();
    saved_objects.clear();
    save_file = nullptr;
    player_name.clear();
    WorldTest::TearDown();
  }

  // The record the object writes, with the save pass ended after it.
  static SAVE_STREAM save_to_stream(TOSAVE& object) {
    SAVE_STREAM stream;
    SAVE_FILE_SCOPE scope(stream);
    object.save();
    end_save_pass();
    return stream;
  }

  // Reads the stream into an object the caller made (the reader knows the
  // class), then resolves the references read.
  static void load_from_stream(SAVE_STREAM& stream, TOSAVE& object) {
    stream.position = 0;
    SAVE_FILE_SCOPE scope(stream);
    object.load();
    update_pointers();
  }

  // Reads one object through the factory, as a list element is read.
  static TOSAVE* load_through_factory(SAVE_STREAM& stream, OBJECT_FAMILY family) {
    stream.position = 0;
    SAVE_FILE_SCOPE scope(stream);
    TOSAVE* object = load_list_element(family);
    update_pointers();
    return object;
  }

  // Files on the disk, bypassing the save set.
  static void write_file(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }
  static void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    write_file(path, std::string(bytes.begin(), bytes.end()));
  }
  // nullopt when the file does not open.
  static std::optional<std::string> file_contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::vector<uint8_t> file_bytes(const std::string& path) {
    const std::string content = file_contents(path).value_or("");
    return {content.begin(), content.end()};
  }
  // The names in save/, sorted.
  static std::vector<std::string> save_dir_names() {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("save", ignored)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir;
};

// Builds expected file bytes the way the format lays them out.
class BYTES {
 public:
  BYTES& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  BYTES& byte(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  BYTES& str(const std::string& s) {
    i32(static_cast<int32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  BYTES& header(const std::string& class_name, uint32_t number) {
    return str(class_name).i32(static_cast<int32_t>(number));
  }
  BYTES& raw(const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  std::vector<uint8_t> bytes;
};
