#pragma once

#include "data/GridContent.h"
#include "printing/ReportDescription.h"
#include "reports/SaleReportFilter.h"

#include <QDate>
#include <optional>

class Session;

// The invoice report window's rules without a screen: what it shows on opening, the filter of
// its two boxes (a typed invoice number that is no whole number is said), the invoices' lines a
// page at a time, and the printed `rptInvSummary`. A line of a return invoice counts its amount
// against the sale; an invoice numbered 0 counts nothing.
class InvoiceReportCommands {
public:
    static constexpr const char* Title = "Sale Report";
    static constexpr int PageRows = 200;

    struct Opening {
        QDate from;                // the month's first day
        QDate to;                  // today
        long long invoiceFrom = 1; // today's first sale invoice, else 1
        long long lastInvoice = 0;
    };

    struct Typed {
        bool byDate = true;
        QDate from;
        QDate to;
        bool byInvoice = true;
        QString invoiceFrom;
        QString invoiceTo;
    };

    enum class Focus { None, InvoiceFrom, InvoiceTo };
    struct Checked {
        std::optional<SaleReportFilter> filter;
        Focus focus = Focus::None;
    };

    explicit InvoiceReportCommands(Session& session);

    Opening opening() const;
    Checked check(const Typed& typed) const;
    // A failed read is said and gives no rows.
    GridContent page(const SaleReportFilter& filter, int offset) const;
    static ReportStatement listPage(const SaleReportFilter& filter, int rows, int offset);
    // InvNo, Dat, AccNo, Name, Address, Net (unformatted), in invoice and line order.
    static ReportStatement reportRows(const SaleReportFilter& filter);
    static ReportDescription report(const SaleReportFilter& filter);
    // The range line: the dates' part, then the invoices' part.
    static QString rangeLine(const SaleReportFilter& filter);

private:
    Session& session;
};
