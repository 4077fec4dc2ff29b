#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// The console report, followed by what the goals are judged on: each routine's time over its
// floor's (the benchmark of the same name with "Floor" added, same arguments), and for a
// benchmark run at several sizes, its time at the largest over its time at the smallest.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    explicit RatioReporter(bool colour) : ConsoleReporter(colour ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            Figure& figure = figureOf(run.run_name.function_name, run.run_name.args);
            // With repetitions, their median: a burst of someone else's disk writes spoils
            // one repetition, not the figure. Without, the one run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                figure.median = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                figure.total += run.GetAdjustedRealTime();
                ++figure.runs;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (figures.empty())
            return;
        std::ostream& out = GetOutputStream();
        out << "\nRatios of real time per iteration\n";
        for (const Figure& figure : figures) {
            const Figure* floor = find(figure.function + "Floor", figure.args);
            if (floor != nullptr)
                out << line(figure.function + '/' + figure.args, "x floor",
                            figure.time() / floor->time());
        }
        std::vector<std::string> sized;
        for (const Figure& figure : figures) {
            if (std::find(sized.begin(), sized.end(), figure.function) != sized.end())
                continue;
            sized.push_back(figure.function);
            const Figure* smallest = &figure;
            const Figure* largest = &figure;
            for (const Figure& other : figures) {
                if (other.function != figure.function)
                    continue;
                if (size(other.args) < size(smallest->args))
                    smallest = &other;
                if (size(other.args) > size(largest->args))
                    largest = &other;
            }
            if (smallest != largest)
                out << line(figure.function + ' ' + largest->args + " vs " + smallest->args,
                            "x flat", largest->time() / smallest->time());
        }
    }

private:
    struct Figure {
        std::string function;
        std::string args;
        double total = 0;
        int runs = 0;
        double median = 0;
        double time() const { return median > 0 ? median : total / runs; }
    };

    Figure& figureOf(const std::string& function, const std::string& args) {
        for (Figure& figure : figures)
            if (figure.function == function && figure.args == args)
                return figure;
        figures.push_back({function, args});
        return figures.back();
    }

    const Figure* find(const std::string& function, const std::string& args) const {
        for (const Figure& figure : figures)
            if (figure.function == function && figure.args == args)
                return &figure;
        return nullptr;
    }

    // The number in "rows:10000"; 0 without one.
    static double size(const std::string& args) {
        const auto colon = args.rfind(':');
        return colon == std::string::npos ? 0 : std::atof(args.c_str() + colon + 1);
    }

    static std::string line(const std::string& name, const char* what, double ratio) {
        char text[160];
        std::snprintf(text, sizeof text, "  %-56s %6.2f %s\n", name.c_str(), ratio, what);
        return text;
    }

    std::vector<Figure> figures;
};
