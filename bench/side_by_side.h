// Runs a benchmark program that times ours beside a peer library and prints
// the ratio of their medians. Both share the machine with whatever else
// runs: interleaved repetitions and their medians keep the ratio steady.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Keeps the median (or single) time of every run by name.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  SideBySideReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.str()] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration) {
        singles_[run.run_name.str()] = run.GetAdjustedRealTime();
      } else {
        continue;
      }
      for (const auto& [name, counter] : run.counters) counters_[run.run_name.str()][name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "<label>: <ours / theirs>" when both ran; each time is divided
  // by its count first (a ratio of costs per cloud, per creature...), or
  // by the run's own counter of that name when one is given.
  void print_ratio(const std::string& label, const std::string& ours, const std::string& theirs,
                   double ours_count = 1, double theirs_count = 1, const std::string& per_counter = "") const {
    if (!per_counter.empty()) {
      ours_count = counter_of(ours, per_counter);
      theirs_count = counter_of(theirs, per_counter);
      if (ours_count <= 0 || theirs_count <= 0) return;
    }
    const double a = time_of(ours) / ours_count;
    const double b = time_of(theirs) / theirs_count;
    if (a <= 0 || b <= 0) return;
    std::printf("%s: %.3f\n", label.c_str(), a / b);
  }

 private:
  double time_of(const std::string& name) const {
    if (auto found = medians_.find(name); found != medians_.end()) return found->second;
    if (auto found = singles_.find(name); found != singles_.end()) return found->second;
    return 0;
  }

  double counter_of(const std::string& run, const std::string& counter) const {
    const auto found = counters_.find(run);
    if (found == counters_.end()) return 0;
    const auto value = found->second.find(counter);
    return value == found->second.end() ? 0 : value->second;
  }

  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
  std::map<std::string, std::map<std::string, double>> counters_;
};

// (label, our benchmark's name, the peer's benchmark's name), and what
// each time is divided by before the ratio is taken: fixed counts, or the
// counter of that name each run reports.
struct RatioLine {
  std::string label, ours, theirs;
  double ours_count = 1, theirs_count = 1;
  std::string per_counter = "";
};

// The program's main: default flags first (the command line's come later
// and win), then the ratios.
inline int run_side_by_side(int argc, char** argv, std::vector<std::string> default_flags,
                            const std::vector<RatioLine>& ratios) {
  std::vector<char*> args = {argv[0]};
  for (std::string& flag : default_flags) args.push_back(flag.data());
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const RatioLine& line : ratios) {
    reporter.print_ratio(line.label, line.ours, line.theirs, line.ours_count, line.theirs_count, line.per_counter);
  }
  benchmark::Shutdown();
  return 0;
}
