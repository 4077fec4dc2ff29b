#pragma once

#include "printing/ReportDescription.h"

// "Check the Books": every place where the shop's tables tell two stories, with both figures,
// the difference and where to look; shown, printed and exported through the report window.
// An empty report means the books agree.
class BooksCheckReport {
public:
    static constexpr const char* Name = "BooksCheck";
    static constexpr const char* Title = "Check the Books";

    static ReportDescription description();
};
