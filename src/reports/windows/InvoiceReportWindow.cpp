/*
 * Builds an invoice report window: a filter panel made from `SaleRangeBoxes` with "Date" and
 * "Invoice" ticks, two buttons and a paged grid. The boxes are then filled from
 * `InvoiceReportCommands::opening`. Both buttons first call `filter()`, which gathers the boxes
 * into a `Typed`, lets `check()` decide, moves the cursor to any invoice box it names, and yields
 * either a `SaleReportFilter` or nothing. "Show List" gives `PagedGrid` a function that fetches
 * the page at an offset. "Report" builds a description from the filter and opens a report window,
 * which is kept in a `QPointer`.
 */
#include "reports/windows/InvoiceReportWindow.h"

#include "reports/windows/SaleRangeBoxes.h"
#include "widgets/GridFiller.h"
#include "widgets/PagedGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The list's columns in twips, the serial hidden: wide enough for the date written out, a
// customer's name and address.
const QList<int> InvoiceColumnTwips{0, 1000, 1600, 900, 3200, 3000, 1300};

} // namespace

InvoiceReportWindow::InvoiceReportWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), invoiceCommands(session) {
    setWindowTitle(Caption);
    auto* column = new QVBoxLayout(this);
    column->addWidget(buildFilters());

    auto* buttons = new QHBoxLayout;
    auto* show = new QPushButton("Show List", this);
    auto* report = new QPushButton("Report", this);
    buttons->addWidget(show);
    buttons->addWidget(report);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, [this] { showList(); });
    connect(report, &QPushButton::clicked, this, [this] { showReport(); });

    table = new QTableWidget(this);
    table->setObjectName("invoiceGrid");
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The column widths are converted from twips to pixels. The first width is 0, which hides the
    // serial column.
    pages = new PagedGrid(table, InvoiceReportCommands::PageRows,
                          GridFiller::pixels(InvoiceColumnTwips));
    column->addWidget(table, 1);

    // These lines rely on `buildFilters` having already set `dateFrom`, `dateTo`, `invoiceFrom`
    // and `invoiceTo`.
    const InvoiceReportCommands::Opening opening = invoiceCommands.opening();
    dateFrom->setDate(opening.from);
    dateTo->setDate(opening.to);
    invoiceFrom->setText(QString::number(opening.invoiceFrom));
    // The end box takes the last invoice number, and the start box takes the opening's own
    // `invoiceFrom`.
    invoiceTo->setText(QString::number(opening.lastInvoice));
}

QWidget* InvoiceReportWindow::buildFilters() {
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);

    const SaleRangeBoxes range = SaleRangeBoxes::make(panel);
    QFrame* dates = range.dates;
    QFrame* invoices = range.invoices;
    dateFrom = range.dateFrom;
    dateTo = range.dateTo;
    invoiceFrom = range.invoiceFrom;
    invoiceTo = range.invoiceTo;

    byDate = new QCheckBox("Date", panel);
    byInvoice = new QCheckBox("Invoice", panel);
    // Each tick enables or disables its frame. Both start ticked, so both frames start enabled.
    connect(byDate, &QCheckBox::toggled, dates, &QWidget::setEnabled);
    connect(byInvoice, &QCheckBox::toggled, invoices, &QWidget::setEnabled);
    byDate->setChecked(true);
    byInvoice->setChecked(true);
    grid->addWidget(byDate, 0, 0);
    grid->addWidget(dates, 0, 1);
    grid->addWidget(byInvoice, 1, 0);
    grid->addWidget(invoices, 1, 1);
    grid->setColumnStretch(1, 1);
    return panel;
}

std::optional<SaleReportFilter> InvoiceReportWindow::filter() {
    InvoiceReportCommands::Typed typed;
    typed.byDate = byDate->isChecked();
    typed.from = dateFrom->date();
    typed.to = dateTo->date();
    typed.byInvoice = byInvoice->isChecked();
    typed.invoiceFrom = invoiceFrom->text();
    typed.invoiceTo = invoiceTo->text();
    const InvoiceReportCommands::Checked checked = invoiceCommands.check(typed);
    // Only the two invoice boxes can receive the cursor here. Any other focus value leaves the
    // cursor where it is.
    if (checked.focus == InvoiceReportCommands::Focus::InvoiceFrom)
        invoiceFrom->setFocus();
    else if (checked.focus == InvoiceReportCommands::Focus::InvoiceTo)
        invoiceTo->setFocus();
    return checked.filter;
}

void InvoiceReportWindow::showList() {
    const std::optional<SaleReportFilter> chosen = filter();
    if (!chosen)
        return;
    // The checked filter is copied into the lambda, so later pages use the filter as it was at the
    // click, even if the boxes change afterwards.
    pages->show(
        [this, asked = *chosen](int offset) { return invoiceCommands.page(asked, offset); });
}

void InvoiceReportWindow::showReport() {
    const std::optional<SaleReportFilter> chosen = filter();
    if (!chosen)
        return;
    // The description is built from the filter alone, with no reference to this window.
    const ReportDescription report = InvoiceReportCommands::report(*chosen);
    reportWindow = ReportWindow::open(this, session, report, report.defaults);
}
