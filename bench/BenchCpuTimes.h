#pragma once
// A console reporter that also keeps each benchmark's CPU time (in the benchmark's unit), for
// the ratios a program prints at the end: the median where runs are repeated
// (--benchmark_repetitions), else the one run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

class CpuTimesReporter : public benchmark::ConsoleReporter {
public:
    CpuTimesReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && !medians_.count(name)) {
                cpu_[name] = run.GetAdjustedCPUTime();
                for (const auto& [key, value] : run.counters)
                    counters_[name][key] = value.value;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = true;
                cpu_[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

protected:
    // The CPU time of the benchmark named exactly name; -1 when it did not run.
    double cpu(const std::string& name) const {
        const auto found = cpu_.find(name);
        return found == cpu_.end() ? -1 : found->second;
    }
    // The same for the first benchmark whose name begins with prefix.
    double cpuOfFirst(const std::string& prefix) const {
        for (const auto& [name, time] : cpu_)
            if (name.rfind(prefix, 0) == 0)
                return time;
        return -1;
    }

    // The counter key of the benchmark named exactly name (its last run); -1 when it has none.
    double counter(const std::string& name, const std::string& key) const {
        const auto found = counters_.find(name);
        if (found == counters_.end())
            return -1;
        const auto value = found->second.find(key);
        return value == found->second.end() ? -1 : value->second;
    }

private:
    std::map<std::string, double> cpu_;
    std::map<std::string, std::map<std::string, double>> counters_;
    std::map<std::string, bool> medians_;
};
