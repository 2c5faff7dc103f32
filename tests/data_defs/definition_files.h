// A fixture for the definition readers: an empty registry, and data files
// written from string literals into a fresh temporary directory.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "data_defs/definitions.h"
#include "tests/support/test_world.h"
#include "world/map.h"

class DefinitionFilesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    definitions.clear();
  }
  void TearDown() override {
    definitions.clear();
    map_services.find_terrain = nullptr;
    EngineTest::TearDown();
  }

  // Writes the bytes as they stand (no line-end translation) under the
  // temporary directory, which becomes the working directory.
  void write_file(const std::string& path, const std::string& bytes) {
    const std::filesystem::path root = enter_temp_dir();
    const std::filesystem::path full = root / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << bytes;
  }

  // Writes the file, runs the reader and returns what it printed.
  template <typename Reader>
  std::string read_file(const std::string& path, const std::string& bytes, Reader&& reader) {
    write_file(path, bytes);
    testing::internal::CaptureStdout();
    reader();
    return testing::internal::GetCapturedStdout();
  }

  // Writes the file and returns the fatal error the reader ended with.
  template <typename Reader>
  FatalReport read_file_fails(const std::string& path, const std::string& bytes, Reader&& reader) {
    write_file(path, bytes);
    return expect_fatal(reader);
  }
};
