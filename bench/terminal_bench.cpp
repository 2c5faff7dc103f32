// The real game in an 80 x 25 pseudo-terminal, typed at through a fixed
// script of keys on the first maze: the bytes it writes to the terminal per
// key, its write calls and the processor time it spends per key. The bytes
// are played on a model of the terminal, so that the steps' bytes can be
// set against their changed-cell limit: for every cell that looks
// different after a step, a cursor move to it, its character and its
// colour. The last lines printed are the figures of all steps together.
// Goals: the steps send at most 1.3 x their limit, each in one write; a
// key that changes nothing writes none; a key costs under 1 ms of
// processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_pty.h"
#include "tests/support/terminal_model.h"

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

// The changed-cell limit from one screen to the next, in bytes: for every
// cell that looks different, "ESC [ row ; col H", then the character and
// its colour, a byte each as the shadow screen holds them.
long changed_cell_limit(const TerminalModel::Screen& before, const TerminalModel::Screen& after) {
  long bytes = 0;
  for (int row = 0; row < TerminalModel::rows; ++row) {
    for (int col = 0; col < TerminalModel::cols; ++col) {
      const int i = row * TerminalModel::cols + col;
      if (before[i].looks_like(after[i])) continue;
      bytes += 4 + static_cast<long>(std::to_string(row + 1).size() + std::to_string(col + 1).size()) + 2;
    }
  }
  return bytes;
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

// Every step of every run, for the closing lines. A step that changes
// nothing (into a wall, with the same message) sends nothing and makes
// no write: the writes are counted over the steps that sent anything.
struct StepTotals {
  long bytes = 0;
  long limit = 0;
  int steps = 0;
  uint64_t writes = 0;
  int steps_sending = 0;
} all_steps;

void BM_FirstMazeInATerminal(benchmark::State& state) {
  const fs::path dir = make_game_dir();
  Figures steps, idle, blocked;
  double step_cpu_us = 0, idle_cpu_us = 0;
  for (auto _ : state) {
    GameInPty game(BLASTDELVE_BINARY, dir, "Bench");
    TerminalModel terminal;
    const auto typed = [&](char k) {
      const long bytes = game.key(k);
      terminal.feed(game.output());
      return bytes;
    };
    game.settle();  // the intro
    terminal.feed(game.output());
    typed(' ');  // the first maze
    const uint64_t before_steps = game.cpu_ns();
    for (int round = 0; round < step_rounds; ++round) {
      for (char k : {'2', '8', '6', '4'}) {
        const TerminalModel::Screen before = terminal.screen();
        const long bytes = typed(k);
        steps.add(bytes);
        all_steps.bytes += bytes;
        all_steps.limit += changed_cell_limit(before, terminal.screen());
        ++all_steps.steps;
        if (bytes > 0) {
          all_steps.writes += game.writes();
          ++all_steps.steps_sending;
        }
      }
    }
    const uint64_t before_idle = game.cpu_ns();
    for (int i = 0; i < idle_keys; ++i) idle.add(typed(idle_key));
    const uint64_t after = game.cpu_ns();
    step_cpu_us = (before_idle - before_steps) / 1000.0 / (4 * step_rounds);
    idle_cpu_us = (after - before_idle) / 1000.0 / idle_keys;
    for (int i = 0; i < blocked_keys; ++i) blocked.add(typed(blocked_key));
    if (!terminal.unknown().empty()) state.SkipWithError(("unknown terminal codes: " + terminal.unknown()).c_str());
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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (all_steps.limit == 0 || all_steps.steps_sending == 0) return 0;
  const double steps = all_steps.steps;
  std::printf("terminal bytes per step: %.1f\n", static_cast<double>(all_steps.bytes) / steps);
  std::printf("terminal changed-cell limit per step: %.1f\n", static_cast<double>(all_steps.limit) / steps);
  std::printf("terminal ratio (bytes / changed-cell limit): %.3f\n",
              static_cast<double>(all_steps.bytes) / static_cast<double>(all_steps.limit));
  std::printf("terminal writes per step: %.2f\n",
              static_cast<double>(all_steps.writes) / static_cast<double>(all_steps.steps_sending));
  return 0;
}
