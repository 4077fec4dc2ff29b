#pragma once

#include "reports/SaleReportCommands.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class PagedGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ReportRead;
class Session;

// The sale report window ("Sale Report"): the boxes "Date", "Invoice", "Area", "Company",
// "Customer" and "Item", each ticked to filter by its frame ("Salesman" stays off), "With
// Profit", and the commands "Show List" (the invoice lines a page at a time as the grid
// scrolls, the two totals read beside them), "Report 1" and "Report 2". The rules are
// `SaleReportCommands`'; the window holds the boxes.
class SaleReportWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* Caption = "Sale Report";

    explicit SaleReportWindow(Session& session, QWidget* parent = nullptr);
    ~SaleReportWindow() override;

    SaleReportCommands& commands() { return saleCommands; }
    QTableWidget* grid() const { return table; }
    // The totals' read is running.
    bool readingTotals() const;
    // The report window "Report 1" or "Report 2" opened last, while it is open.
    ReportWindow* lastReport() const { return reportWindow; }

    void showList();
    void showReport(bool second);

private:
    QWidget* buildFilters();
    QWidget* buildButtons();
    QCheckBox* addFilter(QWidget* parent, const QString& caption, QWidget* frame);
    void fillLists();
    SaleReportCommands::Typed typed() const;
    std::optional<SaleReportRequest> request();
    void totalsRead(const ReportResult& rows);

    Session& session;
    SaleReportCommands saleCommands;
    QCheckBox* byDate = nullptr;
    QCheckBox* byInvoice = nullptr;
    QCheckBox* byArea = nullptr;
    QCheckBox* byCompany = nullptr;
    QCheckBox* byCustomer = nullptr;
    QCheckBox* byItem = nullptr;
    QCheckBox* withProfit = nullptr;
    QDateEdit* dateFrom = nullptr;
    QDateEdit* dateTo = nullptr;
    QLineEdit* invoiceFrom = nullptr;
    QLineEdit* invoiceTo = nullptr;
    QComboBox* areas = nullptr;
    QComboBox* companies = nullptr;
    QComboBox* customers = nullptr;
    QLineEdit* itemCode = nullptr;
    QLabel* itemName = nullptr;
    QTableWidget* table = nullptr;
    PagedGrid* pages = nullptr;
    QLabel* netAmount = nullptr;
    QLabel* netProfit = nullptr;
    std::unique_ptr<ReportRead> totals;
    QPointer<ReportWindow> reportWindow;
};
