// The real game in an 80 x 25 pseudo-terminal, typed at through a fixed
// script of keys on the first maze: the bytes it writes to the terminal per
// key and the processor time it spends per key. Goals: a step writes at
// most 1,500 bytes, a key that changes nothing writes none, and a key costs
// under 1 ms of processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_pty.h"

namespace {

namespace fs = std::filesystem;

constexpr int step_rounds = 40;  // four steps each: south, north, east, west
constexpr int idle_keys = 40;
// A key the game has no binding for: the hero acts again at once and the
// screen stays as it was.
constexpr char idle_key = 'z';
// North of the start cell lies the border: a message and no step.
constexpr int blocked_keys = 20;
constexpr char blocked_key = '8';

// The shipped data, but a hero who survives any number of bites, so that
// the script always runs to its end on the first maze.
fs::path make_game_dir() {
  std::string pattern = (fs::temp_directory_path() / "blastdelve-terminal-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const fs::path dir = pattern;
  fs::copy(fs::path(BLASTDELVE_SOURCE_DIR) / "data", dir / "data");
  const fs::path monsters = dir / "data" / "monsters.def";
  std::ostringstream text;
  text << std::ifstream(monsters).rdbuf();
  std::string defs = text.str();
  const size_t hero = defs.find("NAZWA = \"Player Combat\"");
  const std::string lives = "HIT POINTS = 3";
  const size_t at = defs.find(lives, hero);
  if (hero == std::string::npos || at == std::string::npos) std::abort();
  defs.replace(at, lives.size(), "HIT POINTS = 1000");
  std::ofstream(monsters, std::ios::trunc) << defs;
  return dir;
}

struct Figures {
  long total = 0;
  long most = 0;
  int keys = 0;
  void add(long bytes) {
    total += bytes;
    most = std::max(most, bytes);
    ++keys;
  }
  double mean() const { return keys ? static_cast<double>(total) / keys : 0; }
};

void BM_FirstMazeInATerminal(benchmark::State& state) {
  const fs::path dir = make_game_dir();
  Figures steps, idle, blocked;
  double step_cpu_us = 0, idle_cpu_us = 0;
  for (auto _ : state) {
    GameInPty game(BLASTDELVE_BINARY, dir, "Bench");
    game.settle();  // the intro
    game.key(' ');  // the first maze
    const uint64_t before_steps = game.cpu_ns();
    for (int round = 0; round < step_rounds; ++round) {
      for (char k : {'2', '8', '6', '4'}) steps.add(game.key(k));
    }
    const uint64_t before_idle = game.cpu_ns();
    for (int i = 0; i < idle_keys; ++i) idle.add(game.key(idle_key));
    const uint64_t after = game.cpu_ns();
    step_cpu_us = (before_idle - before_steps) / 1000.0 / (4 * step_rounds);
    idle_cpu_us = (after - before_idle) / 1000.0 / idle_keys;
    for (int i = 0; i < blocked_keys; ++i) blocked.add(game.key(blocked_key));
    // Quit without saving, and the key that leaves the death screen.
    for (char k : {'Q', 'y', 'x'}) game.key(k);
    if (!game.finish()) state.SkipWithError("the game did not end");
  }
  state.counters["step_bytes"] = steps.mean();
  state.counters["step_bytes_most"] = static_cast<double>(steps.most);
  state.counters["idle_bytes"] = idle.mean();
  state.counters["idle_bytes_most"] = static_cast<double>(idle.most);
  state.counters["blocked_bytes"] = blocked.mean();
  state.counters["step_cpu_us"] = step_cpu_us;
  state.counters["idle_cpu_us"] = idle_cpu_us;
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}
BENCHMARK(BM_FirstMazeInATerminal)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
