#pragma once

#include "printing/ReportDescription.h"

// `StkSmry`, the stock summary: every item's name in capitals with its stock, three pairs to a
// printed line, the first column filled top to bottom, then the second, then the third (of n
// items the first column takes n/3 plus the remainder, the others n/3 each). Set out in memory
// from one read, so two counters never share a work table, and however few the items.
class StockSummaryReport {
public:
    static constexpr const char* Name = "StkSmry";
    static constexpr const char* Title = "STOCK SUMMARY REPORT";

    // All items, or only those whose stock is not 0 (negative stock is listed).
    static ReportDescription description(bool presentOnly);
    static ReportStatement statement(bool presentOnly);
    // The items read (code, name, quantity) set out as rows of Part1, N1, Part2, N2, Part3, N3.
    static ReportData arrange(const ReportData& items);
};
