#pragma once

#include "printing/ReportDescription.h"

#include <QDate>

// The expiry report: the batches of `Expiry` whose date falls in one calendar month, of items
// still in `stock`, by item name, and after them every batch kept without an expiry date, its
// date reading `NoDate`, each with what it holds now ("On Hand"); the choice `OnHandOnly` keeps
// those that hold some. The month is the parameters' period; reading writes nothing.
class ExpiryReport {
public:
    static constexpr const char* NoDate = "No expiry date";
    // How far ahead the month starts when the window opens.
    static constexpr int MonthsAhead = 6;
    // The parameters' choice that keeps only the batches still on hand.
    static constexpr int OnHandOnly = 1;

    // The whole calendar month of `day`.
    static ReportParameters monthOf(const QDate& day);
    // The month the window offers first: six months from `today`.
    static ReportParameters firstMonth(const QDate& today);
    // The month as the window and the printout show it: "Mar-2027".
    static QString monthText(const ReportParameters& parameters);

    static ReportStatement statement(const ReportParameters& parameters);
    static ReportDescription description();
};
