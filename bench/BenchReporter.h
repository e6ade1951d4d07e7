#pragma once
// The console reporter of our benchmark programs, which also keeps each
// run's real time per iteration (ms) by its name ("Name/arg/iterations:N"),
// so main() can print the ratios the goals are set in.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vantor::bench {

class TimesByName : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace vantor::bench
