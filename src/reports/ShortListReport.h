#pragma once

#include "printing/ReportDescription.h"

// `SLTStock`, the short-listed items: every item whose stock has come down to its minimum
// quantity or below, by name, with its trade price, stock and purchase price.
class ShortListReport {
public:
    static constexpr const char* Name = "SLTStock";
    static constexpr const char* Title = "Short Listed Items";

    static ReportDescription description();
};
