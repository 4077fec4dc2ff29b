/*
 * Builds a sale report window with six filters, a paged list, two reports and the net totals. The
 * filters use the `SaleRangeBoxes` pairs, three combo lists and an item code, and each tick
 * enables its own frame. `typed()` gathers every box, and `request()` lets
 * `SaleReportCommands::check` decide and moves the cursor to any box it names. "Show List" pages
 * the grid and starts a `ReportRead` for the totals, which replaces any earlier one, and
 * `totalsRead` fills the labels when that read finishes. `fillLists()` runs last in the
 * constructor and fills the boxes and lists from `opening()`.
 */
#include "reports/windows/SaleReportWindow.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "reports/windows/SaleRangeBoxes.h"
#include "widgets/GridFiller.h"
#include "widgets/PagedGrid.h"
#include "widgets/ReportRead.h"

#include <QCheckBox>
#include <QComboBox>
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

// The list's columns in twips, the serial hidden: wide enough for a date, an invoice number of
// six figures, a long item name and amounts of lakhs.
const QList<int> SaleColumnTwips{0, 1200, 900, 1100, 3600, 800, 800, 900, 1200, 1300};

// Gives nothing when the list has no current entry. Otherwise it pairs the entry's stored code,
// read as a number, with its shown text.
std::optional<SaleReportEntry> chosenSaleEntry(const QComboBox* list) {
    if (list->currentIndex() < 0)
        return std::nullopt;
    return SaleReportEntry{list->currentData().toLongLong(), list->currentText()};
}

// Entries are appended, not replaced. When there is at least one entry, the first one is selected.
void fillSaleEntries(QComboBox* list, const QList<SaleReportEntry>& entries) {
    for (const SaleReportEntry& entry : entries)
        list->addItem(entry.text, entry.code);
    if (!entries.isEmpty())
        list->setCurrentIndex(0);
}

} // namespace

SaleReportWindow::SaleReportWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), saleCommands(session) {
    setWindowTitle(Caption);
    auto* column = new QVBoxLayout(this);
    // `buildFilters` must run before the focus proxy is set, because `byDate` is null until it
    // does.
    column->addWidget(buildFilters());
    column->addWidget(buildButtons());
    // The window opens on its first filter, the period's tick.
    setFocusProxy(byDate);

    table = new QTableWidget(this);
    table->setObjectName("saleGrid");
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The first of the converted widths is 0, which hides the serial column.
    pages = new PagedGrid(table, SaleReportCommands::PageRows, GridFiller::pixels(SaleColumnTwips));
    column->addWidget(table, 1);

    auto* totalsRow = new QHBoxLayout;
    totalsRow->addStretch(1);
    // The labels read "0.00" until a totals read completes.
    netAmount = new QLabel("0.00", this);
    netAmount->setObjectName("netAmountTotal");
    netProfit = new QLabel("0.00", this);
    netProfit->setObjectName("netProfit");
    for (QLabel* value : {netAmount, netProfit}) {
        value->setMinimumWidth(120);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
    }
    totalsRow->addWidget(new QLabel("Net Amount Total :", this));
    totalsRow->addWidget(netAmount);
    totalsRow->addSpacing(24);
    totalsRow->addWidget(new QLabel("Net Profit :", this));
    totalsRow->addWidget(netProfit);
    column->addLayout(totalsRow);

    fillLists();
}

SaleReportWindow::~SaleReportWindow() = default;

// The frame starts disabled and follows the tick from then on. Every filter built this way
// therefore starts unticked with its boxes greyed.
QCheckBox* SaleReportWindow::addFilter(QWidget* parent, const QString& caption, QWidget* frame) {
    auto* box = new QCheckBox(caption, parent);
    frame->setEnabled(false);
    connect(box, &QCheckBox::toggled, frame, &QWidget::setEnabled);
    return box;
}

QWidget* SaleReportWindow::buildFilters() {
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
    // The invoice range starts at 1; its end is set later by `fillLists()` to the last invoice.
    invoiceFrom->setText("1");

    areas = new QComboBox(panel);
    companies = new QComboBox(panel);
    customers = new QComboBox(panel);
    areas->setObjectName("areaList");
    companies->setObjectName("companyList");
    customers->setObjectName("customerList");
    for (QComboBox* list : {areas, companies, customers}) {
        list->setEditable(false);
        list->setMinimumWidth(260);
    }

    auto* item = new QFrame(panel);
    auto* itemRow = new QHBoxLayout(item);
    itemRow->setContentsMargins(0, 0, 0, 0);
    itemCode = new QLineEdit(item);
    itemCode->setObjectName("itemCode");
    itemCode->setMaximumWidth(140);
    itemName = new QLabel(item);
    itemName->setObjectName("itemName");
    itemName->setMinimumWidth(260);
    itemRow->addWidget(itemCode);
    itemRow->addWidget(itemName, 1);
    connect(itemCode, &QLineEdit::textChanged, this,
            [this](const QString& code) { itemName->setText(saleCommands.itemName(code)); });

    byDate = addFilter(panel, "Date", dates);
    byInvoice = addFilter(panel, "Invoice", invoices);
    byArea = addFilter(panel, "Area", areas);
    byCompany = addFilter(panel, "Company", companies);
    byCustomer = addFilter(panel, "Customer", customers);
    byItem = addFilter(panel, "Item", item);
    // "Salesman" is disabled and not kept as a member, so `typed()` never reads it.
    auto* bySalesman = new QCheckBox("Salesman", panel);
    bySalesman->setEnabled(false);
    withProfit = new QCheckBox("With Profit", panel);

    // Two columns of filters, so the grid keeps most of the height.
    const QList<std::pair<QCheckBox*, QWidget*>> left{
        {byDate, dates}, {byInvoice, invoices}, {byItem, item}};
    const QList<std::pair<QCheckBox*, QWidget*>> right{
        {byArea, areas}, {byCompany, companies}, {byCustomer, customers}};
    // `left` and `right` both hold three entries, so they fill rows 0 to 2. Row 3 then takes
    // "Salesman" and "With Profit".
    for (int row = 0; row < left.size(); ++row) {
        grid->addWidget(left[row].first, row, 0);
        grid->addWidget(left[row].second, row, 1);
        grid->addWidget(right[row].first, row, 2);
        grid->addWidget(right[row].second, row, 3);
    }
    grid->addWidget(bySalesman, 3, 0);
    grid->addWidget(withProfit, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

QWidget* SaleReportWindow::buildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* show = new QPushButton("Show List", row);
    auto* first = new QPushButton("Report 1", row);
    auto* second = new QPushButton("Report 2", row);
    layout->addWidget(show);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch(1);
    connect(show, &QPushButton::clicked, this, [this] { showList(); });
    // "Report 1" passes `false` and "Report 2" passes `true` to `showReport`.
    connect(first, &QPushButton::clicked, this, [this] { showReport(false); });
    connect(second, &QPushButton::clicked, this, [this] { showReport(true); });
    return row;
}

void SaleReportWindow::fillLists() {
    const SaleReportCommands::Opening opening = saleCommands.opening();
    dateFrom->setDate(opening.from);
    dateTo->setDate(opening.to);
    invoiceTo->setText(QString::number(opening.lastInvoice));
    fillSaleEntries(areas, opening.areas);
    fillSaleEntries(companies, opening.companies);
    fillSaleEntries(customers, opening.customers);
}

SaleReportCommands::Typed SaleReportWindow::typed() const {
    // Each filter's tick and value are copied together. An unticked filter still sends its value,
    // leaving the choice to `check()`.
    SaleReportCommands::Typed made;
    made.byDate = byDate->isChecked();
    made.from = dateFrom->date();
    made.to = dateTo->date();
    made.byInvoice = byInvoice->isChecked();
    made.invoiceFrom = invoiceFrom->text();
    made.invoiceTo = invoiceTo->text();
    made.byArea = byArea->isChecked();
    made.area = chosenSaleEntry(areas);
    made.byCompany = byCompany->isChecked();
    made.company = chosenSaleEntry(companies);
    made.byCustomer = byCustomer->isChecked();
    made.customer = chosenSaleEntry(customers);
    made.byItem = byItem->isChecked();
    made.itemCode = itemCode->text();
    made.withProfit = withProfit->isChecked();
    return made;
}

std::optional<SaleReportRequest> SaleReportWindow::request() {
    const SaleReportCommands::Checked checked = saleCommands.check(typed());
    using Focus = SaleReportCommands::Focus;
    // Any focus that `check()` names is applied before the request is returned, whatever the
    // request holds.
    switch (checked.focus) {
    case Focus::InvoiceFrom:
        invoiceFrom->setFocus();
        break;
    case Focus::InvoiceTo:
        invoiceTo->setFocus();
        break;
    case Focus::Area:
        areas->setFocus();
        break;
    case Focus::Company:
        companies->setFocus();
        break;
    case Focus::Customer:
        customers->setFocus();
        break;
    case Focus::None:
        break;
    }
    return checked.request;
}

void SaleReportWindow::showList() {
    const std::optional<SaleReportRequest> asked = request();
    if (!asked)
        return;
    // The checked request is copied into the lambda, so later pages keep the filters as they were
    // at the click.
    pages->show([this, chosen = *asked](int offset) { return saleCommands.page(chosen, offset); });

    // The totals read every line: on a thread of their own, so the first page shows at once.
    netAmount->clear();
    // Both totals stay blank until the new read reports back.
    netProfit->clear();
    const ReportDescription read = SaleReportCommands::totalsRead(asked->filter);
    // Replacing the pointer deletes any earlier read object, and its connections go with it, so
    // only the latest list's totals arrive.
    totals = std::make_unique<ReportRead>(session, read, read.defaults);
    connect(totals.get(), &ReportRead::done, this, &SaleReportWindow::totalsRead);
    // On failure the cause is shown as a warning under the window's caption, and the totals stay
    // blank.
    connect(totals.get(), &ReportRead::failed, this, [this](const QString& cause) {
        session.prompter().inform(cause, Caption, Prompter::Icon::Warning);
    });
    totals->start();
}

bool SaleReportWindow::readingTotals() const {
    // This is false before the first "Show List" and once the current read has stopped running.
    return totals && totals->running();
}

void SaleReportWindow::totalsRead(const ReportResult& rows) {
    // `totalsOf` turns the read rows into the two texts shown.
    const SaleReportCommands::Totals read = SaleReportCommands::totalsOf(rows);
    netAmount->setText(read.netAmount);
    netProfit->setText(read.netProfit);
}

void SaleReportWindow::showReport(bool second) {
    const std::optional<SaleReportRequest> asked = request();
    if (!asked)
        return;
    const ReportDescription report =
        second ? saleCommands.secondReport(*asked) : saleCommands.firstReport(*asked);
    // The window is held in a `QPointer`, so `lastReport()` becomes null after that window is
    // destroyed.
    reportWindow = ReportWindow::open(this, session, report, report.defaults);
}
