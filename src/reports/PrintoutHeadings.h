#pragma once

#include <QString>

class Session;

// The shop's heading lines of a text printout, and whether they print: the "Invoice
// &Headings" switch at "&Print".
struct PrintoutHeadings {
    bool print = false;
    QString company;
    QString address;
    QString telephone;

    // As the switch and the settings rows stand. Errors pass to the caller as SqlError.
    static PrintoutHeadings of(Session& session);
};
