/*
 * Shows, for a chosen date, either the buyers of that day with a day total or the open balances,
 * and prints from that list with P or O. `refresh()` reads the data through `InvoiceRecord` and
 * fills the grid with `GridFiller`. It runs on construction, on each date change, on a click of
 * either option, and on any mouse press on the date widgets. `print()` builds a new
 * `InvoiceRecordPrinting` on each call, using the session's printer ports, the current
 * `ReportOutput` and port writing on threads. `output` points at the owned screen output unless
 * `setReportOutput` supplies another.
 */
#include "reports/windows/InvoiceRecordWindow.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "printing/PortPrintoutWriter.h"
#include "printing/PrinterPorts.h"
#include "widgets/GridFiller.h"
#include "widgets/ReportPreviewWindow.h"
#include "widgets/ScreenReportOutput.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Index of the amount column in either list. `refresh()` right-aligns its cells after each fill.
constexpr int RecordAmountColumn = 4;

} // namespace

// `screenOutput` is declared before `output`, so it already exists when `output` takes its
// pointer.
InvoiceRecordWindow::InvoiceRecordWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), record(session),
      screenOutput(std::make_unique<ScreenReportOutput>(this, session.kept().currentPrinter)),
      output(screenOutput.get()) {
    setWindowTitle("Saily Sale");
    auto* column = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* dateLabel = new QLabel("Date :", this);
    dateEdit = new QDateEdit(this);
    dateEdit->setObjectName("date");
    dateEdit->setDisplayFormat("dd - MMM - yyyy");
    dateEdit->setCalendarPopup(true);
    dateLabel->setBuddy(dateEdit);
    top->addWidget(dateLabel);
    top->addWidget(dateEdit);
    auto* options = new QGroupBox(this);
    auto* optionRow = new QHBoxLayout(options);
    buyersChoice = new QRadioButton("Invoice Rec", options);
    balancesChoice = new QRadioButton("Prev Balance", options);
    optionRow->addWidget(buyersChoice);
    optionRow->addWidget(balancesChoice);
    top->addWidget(options);
    auto* hints = new QVBoxLayout;
    hints->addWidget(new QLabel("Click P to print for Dot Matrix", this));
    hints->addWidget(new QLabel("Click \"O\"  to print for thermal Printer", this));
    top->addLayout(hints);
    top->addStretch(1);
    column->addLayout(top);

    grid = new QTableWidget(this);
    grid->setObjectName("list");
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(grid, 1);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel("Total :", this));
    total = new QLabel(this);
    total->setObjectName("total");
    total->setMinimumWidth(GridFiller::pixels(2500));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalRow->addWidget(total);
    column->addLayout(totalRow);

    // The date and option are set before their signals are connected, so no refresh fires here.
    // The single `refresh()` below fills the list once.
    dateEdit->setDate(session.clock().today());
    buyersChoice->setChecked(true);
    connect(dateEdit, &QDateEdit::dateChanged, this, [this] { refresh(); });
    for (QRadioButton* choice : {buyersChoice, balancesChoice})
        connect(choice, &QRadioButton::clicked, this, [this] { refresh(); });
    // A click on the date shows its list again, as a new date does.
    dateEdit->installEventFilter(this);
    // Clicks on the date's text land on the inner line edit, so that widget is watched too.
    // `findChild` returns null if there is no such child, and that case is skipped.
    if (auto* text = dateEdit->findChild<QLineEdit*>())
        text->installEventFilter(this);
    grid->installEventFilter(this);
    refresh();
    grid->setFocus();
}

InvoiceRecordWindow::~InvoiceRecordWindow() = default;

void InvoiceRecordWindow::setReportOutput(ReportOutput* given) {
    // Passing null restores the owned screen output.
    output = given ? given : screenOutput.get();
}

QDate InvoiceRecordWindow::date() const {
    return dateEdit->date();
}

bool InvoiceRecordWindow::showingBuyers() const {
    return buyersChoice->isChecked();
}

QString InvoiceRecordWindow::totalText() const {
    return total->text();
}

void InvoiceRecordWindow::refresh() {
    try {
        if (showingBuyers()) {
            GridFiller::show(grid, record.buyers(date()),
                             GridFiller::pixels(InvoiceRecord::buyerWidths()));
            // The total label is filled only in the buyers view.
            total->setText(record.dayTotal(date()));
        } else {
            const std::optional<GridContent> balances = record.openBalanceList(date());
            if (!balances)
                return; // nobody bought that day: the list stays as it is
            GridFiller::show(grid, *balances,
                             GridFiller::pixels(InvoiceRecord::openBalanceWidths()));
            // The balances view has no total, so the label is emptied.
            total->clear();
        }
    } catch (const SqlError& error) {
        session.prompter().inform(
            QString("The invoices of the day could not be read from %1: %2")
                .arg(session.dataLocation().describe(), FailureCause::of(error)),
            InvoiceRecordPrinting::Title, Prompter::Icon::Warning);
        return;
    }
    // `item` is null for missing cells, and those cells are skipped.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (QTableWidgetItem* item = grid->item(row, RecordAmountColumn))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The cursor goes to row 0, column 1, which is the column `chosenAccount()` reads.
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 1);
}

long long InvoiceRecordWindow::chosenAccount() const {
    // With no current row it falls back to row 0. For example, a cell reading "1024" gives 1024,
    // and a missing cell or non-numeric text gives -1.
    const int row = grid->currentRow() >= 0 ? grid->currentRow() : 0;
    const QTableWidgetItem* item = grid->item(row, 1);
    if (!item)
        return -1;
    bool ok = false;
    const long long account = item->text().toLongLong(&ok);
    return ok ? account : -1;
}

void InvoiceRecordWindow::print(InvoiceRecordPrinting::Printer printer) {
    // The port factory captures the session by reference, so the window pointer is not captured in
    // it. The ports are obtained through the factory rather than passed in.
    Session& own = session;
    InvoiceRecordPrinting printing(
        session, [&own] { return PrinterPorts::forSession(own); }, *output);
    printing.setWriting(PortPrintoutWriter::onThreads(this));
    if (showingBuyers()) {
        const long long account = chosenAccount();
        // A negative account, meaning no usable row or an unreadable cell, prints nothing and
        // shows no message.
        if (account >= 0)
            printing.printCustomerDay(account, date(), printer);
    } else {
        printing.printOpenBalances(date(), printer);
    }
    // The grid gets the focus back whatever the printout did.
    grid->setFocus();
}

bool InvoiceRecordWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key counts as plain when neither Ctrl nor Alt is held. Shift is not checked, so p and
        // P both match `Key_P`.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && key->key() == Qt::Key_Right) {
            dateEdit->setFocus();
            return true;
        }
        if (plain && key->key() == Qt::Key_P) {
            print(InvoiceRecordPrinting::Printer::DotMatrix);
            return true;
        }
        if (plain && key->key() == Qt::Key_O) {
            print(InvoiceRecordPrinting::Printer::Thermal);
            return true;
        }
    } else if (watched != grid && event->type() == QEvent::MouseButtonPress) {
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}
