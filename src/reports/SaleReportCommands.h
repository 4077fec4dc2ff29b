#pragma once

#include "data/GridContent.h"
#include "printing/ReportDescription.h"
#include "reports/SaleReportEntry.h"
#include "reports/SaleReportRequest.h"

#include <QDate>
#include <optional>

class Session;

// The sale report window's rules without a screen: what it shows on opening, the item's name
// for a typed code, the request that the ticked boxes make (a typed invoice number that is no
// whole number is said, and nothing runs), the list a page at a time, its two totals and the
// two printed reports. Every message goes through the session's prompter.
class SaleReportCommands {
public:
    static constexpr const char* Title = "Sale Report";
    static constexpr int PageRows = 200;

    struct Opening {
        QDate from; // the month's first day
        QDate to;   // today
        long long lastInvoice = 0;
        QList<SaleReportEntry> areas;
        QList<SaleReportEntry> companies;
        QList<SaleReportEntry> customers;
    };

    // The window's boxes as they stand; a list's choice is empty when nothing is chosen.
    struct Typed {
        bool byDate = false;
        QDate from;
        QDate to;
        bool byInvoice = false;
        QString invoiceFrom;
        QString invoiceTo;
        bool byArea = false;
        std::optional<SaleReportEntry> area;
        bool byCompany = false;
        std::optional<SaleReportEntry> company;
        bool byCustomer = false;
        std::optional<SaleReportEntry> customer;
        bool byItem = false;
        QString itemCode;
        bool withProfit = false;
    };

    enum class Focus { None, InvoiceFrom, InvoiceTo, Area, Company, Customer };
    struct Checked {
        std::optional<SaleReportRequest> request;
        Focus focus = Focus::None;
    };

    struct Totals {
        QString netAmount = QStringLiteral("0.00");
        QString netProfit = QStringLiteral("0.00");
    };

    explicit SaleReportCommands(Session& session);

    // A list that can not be read is said and stays empty.
    Opening opening() const;
    // The item's name in stock; empty when no item has the code or the read fails.
    QString itemName(const QString& code) const;
    Checked check(const Typed& typed) const;

    // The page of the list from `offset`; a failed read is said and gives no rows.
    GridContent page(const SaleReportRequest& request, int offset) const;
    Totals totals(const SaleReportFilter& filter) const;
    // The totals as a one-row report, for a read on a thread of its own.
    static ReportDescription totalsRead(const SaleReportFilter& filter);
    static Totals totalsOf(const ReportResult& rows);

    ReportDescription firstReport(const SaleReportRequest& request) const;
    ReportDescription secondReport(const SaleReportRequest& request) const;

    void sayFailure(const QString& what, const QString& cause) const;

private:
    Session& session;
};
