#pragma once

#include "reports/InvoiceReportCommands.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class PagedGrid;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;
class Session;

// The invoice report window ("Sale Report", from "&Invoice Report"): the boxes "Date" and
// "Invoice", both ticked on opening, "Show List" (the invoices' lines a page at a time as the
// grid scrolls) and "Report" (`rptInvSummary` in the report window). The rules are
// `InvoiceReportCommands`'.
class InvoiceReportWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* Caption = "Sale Report";

    explicit InvoiceReportWindow(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return table; }
    ReportWindow* lastReport() const { return reportWindow; }

    void showList();
    void showReport();

private:
    QWidget* buildFilters();
    std::optional<SaleReportFilter> filter();

    Session& session;
    InvoiceReportCommands invoiceCommands;
    QCheckBox* byDate = nullptr;
    QCheckBox* byInvoice = nullptr;
    QDateEdit* dateFrom = nullptr;
    QDateEdit* dateTo = nullptr;
    QLineEdit* invoiceFrom = nullptr;
    QLineEdit* invoiceTo = nullptr;
    QTableWidget* table = nullptr;
    PagedGrid* pages = nullptr;
    QPointer<ReportWindow> reportWindow;
};
