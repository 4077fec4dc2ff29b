/*
 * Builds the "Sale Man" window from two frames. The entry frame saves, clears and deletes salesmen
 * through Salesmen and lists them in a grid; clicking a row copies it back into the boxes. The
 * record frame gathers the ticked filters into a SalesmanSaleTyped snapshot. SalesmanSaleRecord
 * either accepts the snapshot and returns filters for SalesmanReport, or names a field to focus.
 * The builders must run before the constructor fills the boxes, because they are what set the
 * widget pointers.
 */
#include "reports/windows/SalesmanWindow.h"

#include "base/KeyFilters.h"
#include "reports/SalesmanReport.h"
#include "widgets/GridFiller.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportWindow.h"
#include "widgets/WindowFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serial hidden; number, name and address as the list was designed, in twips.
const QList<int> SalesmanGridWidths{0, GridFiller::pixels(600), GridFiller::pixels(2000),
                                    GridFiller::pixels(3000)};

// A width of 0 or less leaves the box without a maximum width.
QLineEdit* salesmanBox(QWidget* parent, const QString& objectName, int width = 0) {
    auto* made = new QLineEdit(parent);
    made->setObjectName(objectName);
    if (width > 0)
        made->setMaximumWidth(width);
    return made;
}

QPushButton* salesmanButton(QWidget* parent, const QString& caption) {
    return new QPushButton(caption, parent);
}

QDateEdit* salesmanDateBox(QWidget* parent, const QString& objectName) {
    auto* made = new QDateEdit(parent);
    made->setObjectName(objectName);
    made->setDisplayFormat("dd-MMM-yyyy");
    made->setCalendarPopup(true);
    return made;
}

QComboBox* salesmanList(QWidget* parent, const QString& objectName) {
    auto* made = new QComboBox(parent);
    made->setObjectName(objectName);
    // Typing into the lists is ignored: only an entry can be chosen.
    made->setEditable(false);
    made->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    made->setMinimumWidth(220);
    return made;
}

// An empty list has current index -1 and gives nothing. Otherwise the code is the item data stored
// by fillEntries, read as a long long, and the text is the shown caption.
std::optional<SalesmanListEntry> chosenEntry(const QComboBox* list) {
    if (list->currentIndex() < 0)
        return std::nullopt;
    return SalesmanListEntry{list->currentData().toLongLong(), list->currentText()};
}

} // namespace

SalesmanWindow::SalesmanWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), salesmen(session), record(session) {
    setWindowTitle("Sale Man");
    auto* column = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    frames->addWidget(buildEntry(), 1);
    frames->addWidget(buildRecord(), 1);
    column->addLayout(frames, 1);
    auto* closeRow = new QHBoxLayout;
    auto* closeButton = salesmanButton(this, "Close");
    connect(closeButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton);
    column->addLayout(closeRow);

    // This runs after buildEntry and buildRecord, since every box written here is created by them.
    const SalesmanSaleRecord::Opening opening = record.opening();
    dateFrom->setDate(opening.dateFrom);
    dateTo->setDate(opening.dateTo);
    invoiceFrom->setText(opening.invoiceFrom);
    invoiceTo->setText(opening.invoiceTo);
    // If no next number is given, the number box stays empty.
    if (const std::optional<long long> next = salesmen.nextNumber())
        number->setText(QString::number(*next));
    refreshGrid();
    fillEntries(area, record.areas());
    fillEntries(company, record.companies());
    // Both group lists get the same entries and start on the first, so the range spans a single
    // group until one end is changed.
    for (QComboBox* list : {groupFrom, groupTo}) {
        list->addItems(SalesmanSaleRecord::groups());
        list->setCurrentIndex(0);
    }
    setFocusProxy(number);
}

QWidget* SalesmanWindow::buildEntry() {
    auto* frame = new QGroupBox("Sales man Entry", this);
    auto* column = new QVBoxLayout(frame);
    auto* boxes = new QGridLayout;
    number = salesmanBox(frame, "salesmanId", 120);
    name = salesmanBox(frame, "name");
    address = salesmanBox(frame, "address");
    // Only decimal keys reach the number box, and the invoice boxes in buildRecord get the same
    // filter.
    KeyFilterEdit::install(number, KeyFilters::decimal);
    const QList<std::pair<QString, QLineEdit*>> fields{
        {"Salesman ID", number}, {"Name", name}, {"Address", address}};
    for (int i = 0; i < fields.size(); ++i) {
        auto* label = new QLabel(fields[i].first, frame);
        label->setBuddy(fields[i].second);
        boxes->addWidget(label, i, 0);
        boxes->addWidget(fields[i].second, i, 1);
    }
    column->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    saveButton = salesmanButton(frame, "&Save");
    clearButton = salesmanButton(frame, "Clear");
    auto* deleteButton = salesmanButton(frame, "&Delete");
    for (QPushButton* button : {saveButton, clearButton, deleteButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { clearEntry(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { remove(); });

    grid = new QTableWidget(frame);
    grid->setObjectName("salesmen");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(grid, 1);
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) { copyRow(row); });

    // Enter moves along the entry: the number looks up the salesman and fills the name and
    // address, the name jumps to the address, and the address jumps to Save.
    connect(number, &QLineEdit::returnPressed, this, [this] { findTyped(); });
    connect(name, &QLineEdit::returnPressed, this, [this] { address->setFocus(); });
    connect(address, &QLineEdit::returnPressed, this, [this] { saveButton->setFocus(); });
    return frame;
}

QGroupBox* SalesmanWindow::filterFrame(const QString& tick, const QString& title, QWidget* parent,
                                       QCheckBox*& check) {
    // The box's object name is "by" plus its caption, for example "byDate". The frame stays
    // disabled until the box is ticked and follows every later toggle.
    check = new QCheckBox(tick, parent);
    check->setObjectName("by" + tick);
    auto* frame = new QGroupBox(title, parent);
    frame->setEnabled(false);
    connect(check, &QCheckBox::toggled, frame, &QWidget::setEnabled);
    return frame;
}

QWidget* SalesmanWindow::buildRecord() {
    auto* frame = new QGroupBox("Sale Record", this);
    auto* rows = new QGridLayout(frame);
    const auto fromTo = [](QGroupBox* box, QWidget* from, QWidget* to) {
        auto* line = new QHBoxLayout(box);
        for (auto [caption, widget] : {std::pair{"From:", from}, std::pair{"To:", to}}) {
            auto* label = new QLabel(caption, box);
            label->setBuddy(widget);
            line->addWidget(label);
            line->addWidget(widget);
        }
        line->addStretch(1);
    };
    const auto single = [](QGroupBox* box, QWidget* widget) {
        auto* line = new QHBoxLayout(box);
        line->addWidget(widget);
        line->addStretch(1);
    };

    QGroupBox* dates = filterFrame("Date", "Date Range", frame, byDate);
    dateFrom = salesmanDateBox(dates, "dateFrom");
    dateTo = salesmanDateBox(dates, "dateTo");
    fromTo(dates, dateFrom, dateTo);

    QGroupBox* invoices = filterFrame("Invoice", "Invoice Range", frame, byInvoice);
    invoiceFrom = salesmanBox(invoices, "invoiceFrom", 120);
    invoiceTo = salesmanBox(invoices, "invoiceTo", 120);
    for (QLineEdit* box : {invoiceFrom, invoiceTo})
        KeyFilterEdit::install(box, KeyFilters::decimal);
    fromTo(invoices, invoiceFrom, invoiceTo);

    QGroupBox* areas = filterFrame("Area", "Area", frame, byArea);
    area = salesmanList(areas, "area");
    single(areas, area);

    QGroupBox* companies = filterFrame("Company", "Company", frame, byCompany);
    company = salesmanList(companies, "company");
    single(companies, company);

    QGroupBox* groups = filterFrame("Group", "Group Range", frame, byGroup);
    groupFrom = salesmanList(groups, "groupFrom");
    groupTo = salesmanList(groups, "groupTo");
    for (QComboBox* list : {groupFrom, groupTo})
        list->setMinimumWidth(60);
    fromTo(groups, groupFrom, groupTo);

    // Rows run in this order, box in column 0 and frame in column 1. With five filters, the report
    // button sits in row 5 and row 6 takes the spare height.
    const QList<std::pair<QCheckBox*, QGroupBox*>> filters{{byDate, dates},
                                                           {byInvoice, invoices},
                                                           {byArea, areas},
                                                           {byCompany, companies},
                                                           {byGroup, groups}};
    for (int i = 0; i < filters.size(); ++i) {
        rows->addWidget(filters[i].first, i, 0);
        rows->addWidget(filters[i].second, i, 1);
    }
    reportButton = salesmanButton(frame, "Show &Report");
    connect(reportButton, &QPushButton::clicked, this, [this] { showReport(); });
    rows->addWidget(reportButton, static_cast<int>(filters.size()), 1, Qt::AlignLeft);
    rows->setColumnStretch(1, 1);
    rows->setRowStretch(static_cast<int>(filters.size()) + 1, 1);

    connect(invoiceFrom, &QLineEdit::returnPressed, this, [this] { invoiceTo->setFocus(); });
    connect(invoiceTo, &QLineEdit::returnPressed, this, [this] { reportButton->setFocus(); });
    return frame;
}

void SalesmanWindow::fillEntries(QComboBox* list, const QList<SalesmanListEntry>& entries) {
    // An empty list leaves the combo box without entries, so chosenEntry reports nothing for it.
    if (entries.isEmpty())
        return;
    for (const SalesmanListEntry& entry : entries)
        list->addItem(entry.text, entry.code);
    list->setCurrentIndex(0);
}

void SalesmanWindow::refreshGrid() {
    const std::optional<GridContent> content = salesmen.list();
    // When the list cannot be read, the grid keeps its earlier rows.
    if (!content)
        return;
    GridFiller::show(grid, *content, SalesmanGridWidths);
    // The designed widths at least, wider where a name or an address needs it.
    for (int column = 1; column < grid->columnCount(); ++column) {
        const int designed = grid->columnWidth(column);
        grid->resizeColumnToContents(column);
        grid->setColumnWidth(column, std::max(designed, grid->columnWidth(column)));
    }
}

void SalesmanWindow::findTyped() {
    // The name and address are cleared first, so an unknown number leaves them empty rather than
    // showing the previous salesman.
    name->clear();
    address->clear();
    if (const std::optional<SalesmanRecord> found = salesmen.find(number->text())) {
        name->setText(found->name);
        address->setText(found->address);
    }
    name->setFocus();
}

void SalesmanWindow::copyRow(int row) {
    // A missing cell reads as empty text. Columns 1 to 3 hold number, name and address, matching
    // SalesmanGridWidths.
    const auto cell = [this, row](int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    };
    number->setText(cell(1));
    name->setText(cell(2));
    address->setText(cell(3));
}

void SalesmanWindow::save() {
    switch (salesmen.save(number->text(), name->text(), address->text())) {
    // Only a successful save reloads the grid. A bad number is selected for retyping, and the
    // remaining outcomes leave the boxes as they were.
    case Salesmen::Saved::Saved:
        refreshGrid();
        clearButton->setFocus();
        return;
    case Salesmen::Saved::BadNumber:
        number->setFocus();
        number->selectAll();
        return;
    case Salesmen::Saved::Nothing:
    case Salesmen::Saved::Failed:
        return;
    }
}

void SalesmanWindow::clearEntry() {
    // With no next number, the number box keeps whatever it held.
    if (const std::optional<long long> next = salesmen.nextNumber())
        number->setText(QString::number(*next));
    name->clear();
    address->clear();
    name->setFocus();
}

void SalesmanWindow::remove() {
    // The grid is reloaded only when the delete actually happened.
    if (salesmen.remove(number->text()) == Salesmen::Deleted::Deleted)
        refreshGrid();
}

SalesmanSaleTyped SalesmanWindow::typed() const {
    // The snapshot reads every filter value whether or not its box is ticked. The ticks are passed
    // along so SalesmanSaleRecord can decide which values apply.
    SalesmanSaleTyped shown;
    shown.salesman = number->text();
    shown.byDate = byDate->isChecked();
    shown.dateFrom = dateFrom->date();
    shown.dateTo = dateTo->date();
    shown.byInvoice = byInvoice->isChecked();
    shown.invoiceFrom = invoiceFrom->text();
    shown.invoiceTo = invoiceTo->text();
    shown.byArea = byArea->isChecked();
    shown.area = chosenEntry(area);
    shown.byCompany = byCompany->isChecked();
    shown.company = chosenEntry(company);
    shown.byGroup = byGroup->isChecked();
    shown.groupFrom = groupFrom->currentText();
    shown.groupTo = groupTo->currentText();
    return shown;
}

void SalesmanWindow::focusField(SalesmanSaleRecord::Field field) {
    using Field = SalesmanSaleRecord::Field;
    // Any field other than the four named ones falls through to the company list.
    QWidget* box = field == Field::Salesman      ? static_cast<QWidget*>(number)
                   : field == Field::InvoiceFrom ? invoiceFrom
                   : field == Field::InvoiceTo   ? invoiceTo
                   : field == Field::Area        ? static_cast<QWidget*>(area)
                                                 : company;
    box->setFocus();
    // Only line edits get their text selected; combo boxes just take focus.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
}

void SalesmanWindow::showReport() {
    const SalesmanSaleRecord::Shown shown = record.show(typed());
    // A snapshot that gives no filters opens nothing, and at most moves the cursor to the field
    // that was named.
    if (!shown.filters) {
        if (shown.focus)
            focusField(*shown.focus);
        return;
    }
    ReportDescription description = SalesmanReport::description(*shown.filters);
    // The default parameters are copied out before the description is moved into
    // ReportWindow::open, because the description cannot be read once it has been moved.
    const ReportParameters parameters = description.defaults;
    reportWindow = ReportWindow::open(this, session, std::move(description), parameters);
}
