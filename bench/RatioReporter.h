#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// The console report, followed by what the goals are judged on: each routine's time over its
// floor's, in real and in CPU time, and for a benchmark run at several sizes, its time at the
// largest over its time at the smallest. The floor is the same writes run back to back: the
// benchmark of the same name and arguments with "FloorBackToBack" added, else with "Floor"
// added. Where both run, the "Floor" one pauses as the routine pauses (for the typing of a
// sheet); its ratio follows as extra information, never as the one judged.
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
                figure.median = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            } else if (run.run_type == Run::RT_Iteration) {
                figure.total.real += run.GetAdjustedRealTime();
                figure.total.cpu += run.GetAdjustedCPUTime();
                ++figure.runs;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (figures.empty())
            return;
        std::ostream& out = GetOutputStream();
        out << "\nRatios of time per iteration, over the floor run back to back\n";
        for (const Figure& figure : figures) {
            const Figure* backToBack = find(figure.function + "FloorBackToBack", figure.args);
            const Figure* paused =
                backToBack != nullptr ? find(figure.function + "Floor", figure.args) : nullptr;
            const Figure* floor =
                backToBack != nullptr ? backToBack : find(figure.function + "Floor", figure.args);
            if (floor == nullptr)
                continue;
            const Times time = figure.time();
            const Times floorTime = floor->time();
            char text[240];
            int used = std::snprintf(text, sizeof text, "  %-46s %6.2f x floor (CPU %.2f x)",
                                     (figure.function + '/' + figure.args).c_str(),
                                     time.real / floorTime.real, time.cpu / floorTime.cpu);
            if (paused != nullptr && used > 0 && used < int(sizeof text))
                std::snprintf(text + used, sizeof text - used, ";  %.2f x the floor paused alike",
                              time.real / paused->time().real);
            out << text << '\n';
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
                            "x flat", largest->time().real / smallest->time().real);
        }
    }

private:
    struct Times {
        double real = 0;
        double cpu = 0;
    };

    struct Figure {
        std::string function;
        std::string args;
        Times total;
        int runs = 0;
        Times median;
        Times time() const {
            return median.real > 0 ? median : Times{total.real / runs, total.cpu / runs};
        }
    };

    Figure& figureOf(const std::string& function, const std::string& args) {
        for (Figure& figure : figures)
            if (figure.function == function && figure.args == args)
                return figure;
        figures.push_back(Figure{function, args, {}, 0, {}});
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
