#pragma once

#include "printing/ReportPeriod.h"
#include "reports/DailySaleView.h"

#include <QList>
#include <QStringList>

class Database;
class Session;

// The daily sale summary of today, this month or a range of dates: each sale invoice and
// each invoice with goods back, with their profits, and the figures of sales and returns
// summed line by line. Every duration is a range of dates, read through the invoices' date
// index in one statement that groups the lines by invoice: both grids and the figures come
// from that one pass.
class DailySaleSummary {
public:
    static constexpr auto MessageTitle = "Daily Sale";

    explicit DailySaleSummary(Session& session) : session(session) {}

    // Reads a duration whole; every run counts as the shop keeper's activity (the idle
    // counter starts again). Errors pass to the caller as SqlError.
    DailySaleView read(const ReportPeriod& period) const;
    // The same on any connection to the shop (a worker's), leaving the idle counter alone.
    static DailySaleView readFrom(const Database& db, const ReportPeriod& period);
    // A duration's title, headings, widths and amount columns, without rows: what the window
    // shows while it reads.
    static DailySaleView emptyView(const ReportPeriod& period);

    static QString title(const ReportPeriod& period);
    // Today as the window's date line shows it ("March 15, 2026").
    static QString dateLine(const QDate& today);
    // The figures alone, from every line of the period's invoices, each read and counted by
    // SaleFigures::add.
    static SaleFigures figures(const Database& db, const ReportPeriod& period);

    // The figure lines under the grids.
    static QString grossSaleText(const SaleFigures& figures);
    static QString grossProfitText(const SaleFigures& figures);
    static QString returnSaleText(const SaleFigures& figures);
    static QString returnProfitText(const SaleFigures& figures);
    // The summary box: "Gross", "Return" and "Net", each with its sale and profit.
    static QList<QStringList> summaryRows(const SaleFigures& figures);

private:
    Session& session;
};
