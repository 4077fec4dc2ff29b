/*
 * Shows one saved invoice at a time: its header, a fixed window of its lines, its totals and
 * profit, plus a balance summary printout for a range of codes. Each command on the view logic
 * goes through run, which reports a database failure and then always calls refresh, and refresh
 * rebuilds every widget from the logic. Key presses in the number box and the table are caught by
 * eventFilter and passed to numberKey and rowKey, whose keys turn into calls on the logic. The
 * constructor marks the window open in the session, and closeEvent clears the mark.
 */
#include "invoicing/windows/InvoiceViewWindow.h"

#include "base/Clock.h"
#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "invoicing/InvoiceBalanceSummary.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceReports.h"
#include "printing/PortPrintoutWriter.h"
#include "printing/PrinterPorts.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportPreviewWindow.h"
#include "widgets/ScreenReportOutput.h"
#include "widgets/SheetColours.h"
#include "widgets/WidgetLook.h"
#include "widgets/WindowFrame.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString viewMoney(double value) {
    return Rounding::formatted(value, 2);
}

QLineEdit* lockedBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

// Order matters here. build must come before applyColours, which colours the table. open runs
// through run, so a failed read is reported and the empty view is still shown. The from and to
// boxes are filled only after open. Returns made by the logic are passed on as returnPosted.
InvoiceViewWindow::InvoiceViewWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), logic(session),
      reportOutput(std::make_unique<ScreenReportOutput>(this, session.kept().currentPrinter)),
      reports(std::make_unique<InvoiceReports>(session, *reportOutput)) {
    setObjectName("InvoiceViewWindow");
    setWindowTitle("Invoice Details");
    // The window's colour (settings row 25) fills the whole view, not only the row boxes.
    setAutoFillBackground(true);
    session.setWindowOpen(WindowFlag, true);
    build();
    applyColours();
    logic.setOnReturned([this](const InvoiceSaved& result) { Q_EMIT returnPosted(result); });
    run([this] { logic.open(); });
    fromBox->setText(QString::number(logic.fromNumber()));
    toBox->setText(QString::number(logic.toNumber()));
    // Giving focus to the window puts the cursor in the number box.
    setFocusProxy(numberBox);
}

InvoiceViewWindow::~InvoiceViewWindow() = default;

void InvoiceViewWindow::build() {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("INVOICE VIEW", this);
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    auto* header = new QGridLayout;
    account = lockedBox("account", this);
    customer = lockedBox("customer", this);
    addressBox = lockedBox("address", this);
    dateBox = lockedBox("date", this);
    // Wide enough for the longest day the box shows, "30 - September - 2026", with its frame.
    dateBox->setMinimumWidth(dateBox->fontMetrics().horizontalAdvance("30 - September - 0000") +
                             16);
    numberBox = new QLineEdit(this);
    numberBox->setObjectName("number");
    // Nine characters at most. No key filter is installed here, but the window sees its keys
    // first.
    numberBox->setMaxLength(9);
    numberBox->installEventFilter(this);
    numberLabel = new QLabel(this);
    numberLabel->setObjectName("numberLabel");
    header->addWidget(new QLabel("Acc No", this), 0, 0);
    header->addWidget(account, 0, 1);
    header->addWidget(customer, 0, 2);
    header->addWidget(new QLabel("Address", this), 1, 0);
    header->addWidget(addressBox, 1, 1, 1, 2);
    header->addWidget(dateBox, 0, 3);
    header->addWidget(new QLabel("Enter Invoice No", this), 0, 4);
    header->addWidget(numberBox, 0, 5);
    header->addWidget(new QLabel("Invoice Number :", this), 1, 4);
    header->addWidget(numberLabel, 1, 5);
    header->setColumnStretch(2, 3);
    layout->addLayout(header);

    // A fixed RowCount rows by eight columns that the user cannot edit. A click or move selects a
    // whole row, one at a time.
    rows = new QTableWidget(InvoiceView::RowCount, 8, this);
    rows->setObjectName("rows");
    rows->setHorizontalHeaderLabels(
        {"Code", "Item Name", "S.T.P", "QTY", "Ex.D", "DISC", "S.TAX", "Net"});
    rows->verticalHeader()->hide();
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab and Shift+Tab leave the rows for the next and previous box, as everywhere else.
    rows->setTabKeyNavigation(false);
    rows->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    rows->setColumnWidth(0, 110);
    for (int column = 2; column < 8; ++column)
        rows->setColumnWidth(column, 100);
    rows->installEventFilter(this);
    // A click anywhere puts the cursor back on the cursor line.
    connect(rows, &QTableWidget::cellClicked, this,
            [this] { rows->setCurrentCell(logic.cursorRow(), 0); });
    layout->addWidget(rows, 1);

    auto* footer = new QGridLayout;
    lineCount = new QLabel(this);
    lineCount->setObjectName("lineCount");
    grossLabel = new QLabel(this);
    grossLabel->setObjectName("gross");
    discountLabel = new QLabel(this);
    discountLabel->setObjectName("extraDiscount");
    netLabel = new QLabel(this);
    netLabel->setObjectName("net");
    profitLabel = new QLabel(this);
    profitLabel->setObjectName("profit");
    itemLabel = new QLabel(this);
    itemLabel->setObjectName("itemProfit");
    // These three take mouse presses through eventFilter, which shows or hides the profit lines.
    for (QWidget* clickable : {static_cast<QWidget*>(profitLabel), static_cast<QWidget*>(itemLabel),
                               static_cast<QWidget*>(dateBox)})
        clickable->installEventFilter(this);
    footer->addWidget(new QLabel("TOTAL :", this), 0, 0);
    footer->addWidget(lineCount, 0, 1);
    footer->addWidget(new QLabel("Gross Amount", this), 0, 2);
    footer->addWidget(grossLabel, 0, 3);
    footer->addWidget(new QLabel("Extra Discount", this), 1, 2);
    footer->addWidget(discountLabel, 1, 3);
    footer->addWidget(new QLabel("Net Amount", this), 2, 2);
    footer->addWidget(netLabel, 2, 3);
    footer->addWidget(profitLabel, 1, 0, 1, 2);
    footer->addWidget(itemLabel, 2, 0, 1, 2);
    const QList<QPair<QString, QString>> legend{
        {"R", "Return"}, {"Ctrl+i", "Invoice"}, {"F4", " Print"}, {"F9", "Return Whole Invoice"}};
    // Puts each key and its meaning on its own footer row, in columns 4 and 5.
    for (int i = 0; i < legend.size(); ++i) {
        footer->addWidget(new QLabel(legend[i].first, this), i, 4);
        footer->addWidget(new QLabel(legend[i].second, this), i, 5);
    }
    auto* balance = new QGroupBox("Invoice Balance", this);
    auto* balanceLayout = new QGridLayout(balance);
    fromBox = new QLineEdit(balance);
    fromBox->setObjectName("from");
    toBox = new QLineEdit(balance);
    toBox->setObjectName("to");
    // Enter in "From" moves the cursor to "To", and Enter in "To" keeps it there, so the print
    // button is never pressed from the keyboard this way.
    KeyFilterEdit::install(fromBox, KeyFilters::digitsOnly);
    KeyFilterEdit::install(toBox, KeyFilters::digitsOnly);
    connect(fromBox, &QLineEdit::returnPressed, toBox, [this] { toBox->setFocus(); });
    connect(toBox, &QLineEdit::returnPressed, toBox, [this] { toBox->setFocus(); });
    balanceButton = new QPushButton("Print Balance", balance);
    balanceButton->setObjectName("printBalance");
    connect(balanceButton, &QPushButton::clicked, this, &InvoiceViewWindow::printBalance);
    balanceLayout->addWidget(new QLabel("From Code #", balance), 0, 0);
    balanceLayout->addWidget(fromBox, 0, 1);
    balanceLayout->addWidget(new QLabel("To Code #", balance), 1, 0);
    balanceLayout->addWidget(toBox, 1, 1);
    balanceLayout->addWidget(balanceButton, 2, 0, 1, 2);
    footer->addWidget(balance, 0, 6, 4, 1);
    closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("close");
    connect(closeButton, &QPushButton::clicked, this, &InvoiceViewWindow::exit);
    footer->addWidget(closeButton, 3, 7);
    layout->addLayout(footer);
}

void InvoiceViewWindow::applyColours() {
    try {
        const SheetColours colours =
            SheetColours::read(Database(session), SheetColours::invoiceViewRows());
        WidgetLook::colour(this, QPalette::Window, colours.window);
        WidgetLook::colour(rows, QPalette::Base, colours.sheet);
        WidgetLook::colour(rows, QPalette::Text, colours.text);
        // The table's grid line colour is taken from its style sheet, not its palette, so it is
        // set through the style sheet.
        rows->setStyleSheet(
            QString("QTableWidget { gridline-color: %1; }").arg(colours.lines.name()));
    } catch (const SqlError&) {
        // The colours of a settings row that cannot be read stay the program's own.
    }
}

// refresh runs even after a failure, so the widgets show whatever state the logic kept.
void InvoiceViewWindow::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const SqlError& error) {
        session.prompter().inform("The invoice could not be read: " + FailureCause::of(error),
                                  "Invoice View", Prompter::Icon::Warning);
    }
    refresh();
}

void InvoiceViewWindow::refresh() {
    account->setText(QString::number(logic.account()));
    customer->setText(logic.customerName());
    addressBox->setText(logic.address());
    // The C locale keeps the month names the same whatever the system language.
    dateBox->setText(QLocale::c().toString(logic.date(), "dd - MMMM - yyyy"));
    numberBox->setText(QString::number(logic.number()));
    numberLabel->setText(QString::number(logic.number()));
    const QList<InvoiceView::Line>& lines = logic.lines();
    for (int row = 0; row < InvoiceView::RowCount; ++row) {
        const int index = logic.topLine() + row;
        const bool shown = index < lines.size();
        QStringList texts(8);
        if (shown) {
            const InvoiceView::Line& line = lines[index];
            texts = {line.code,
                     line.name.left(30),
                     viewMoney(line.price),
                     QString::number(line.quantity),
                     viewMoney(line.share),
                     QString::number(line.discount),
                     viewMoney(line.tax),
                     viewMoney(line.net)};
        }
        for (int column = 0; column < 8; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // Only the code cell of a filled row can be selected. Empty rows and the other columns
            // are only enabled.
            item->setFlags(column == 0 && shown ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                : Qt::ItemIsEnabled);
            rows->setItem(row, column, item);
        }
    }
    // The cursor line is set only when there is something to stand on.
    if (!lines.isEmpty())
        rows->setCurrentCell(logic.cursorRow(), 0);
    lineCount->setText(QString::number(lines.size()));
    grossLabel->setText(viewMoney(logic.gross()));
    discountLabel->setText(viewMoney(logic.extraDiscount()));
    netLabel->setText(viewMoney(logic.net()));
    profitLabel->setText("Profit : " + viewMoney(logic.profit()));
    itemLabel->setText("This Item : " + viewMoney(logic.itemProfit()));
}

// Mouse presses are never consumed; they only show or hide the profit lines. A key press is
// swallowed when numberKey or rowKey takes it.
bool InvoiceViewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The profit lines hide at a click on either and show again at a click on the date.
        if (watched == profitLabel || watched == itemLabel) {
            profitLabel->hide();
            itemLabel->hide();
        } else if (watched == dateBox) {
            profitLabel->show();
            itemLabel->show();
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == numberBox && numberKey(key))
            return true;
        if (watched == rows && rowKey(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Keys from the number box. Any key this method does not take returns false, so it reaches the box
// as ordinary typing.
bool InvoiceViewWindow::numberKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        run([this] {
            // The cursor moves to the rows only when the typed number was shown and has lines.
            if (logic.showTyped(numberBox->text()) && !logic.lines().isEmpty())
                rows->setFocus();
        });
        return true;
    case Qt::Key_Down:
        // Down and Up step to the next and the previous invoice.
        run([this] { logic.next(); });
        return true;
    case Qt::Key_Up:
        run([this] { logic.previous(); });
        return true;
    case Qt::Key_Escape:
        // Escape only closes the window; F1 goes through exit, which also emits exitChosen.
        WindowFrame::close(this);
        return true;
    case Qt::Key_F4:
        reprint();
        return true;
    case Qt::Key_F1:
        exit();
        return true;
    case Qt::Key_F9:
        run([this] { logic.returnWhole(); });
        return true;
    default:
        return false;
    }
}

// Keys from the table. Every key except Tab and Backtab is consumed.
bool InvoiceViewWindow::rowKey(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_Down:
        // R returns the item on the cursor line, whatever the modifiers.
        run([this] { logic.moveDown(); });
        return true;
    case Qt::Key_Up:
        // Up from the first row goes back to the number, ready for another.
        if (logic.cursorLine() == 0) {
            toNumber({});
            return true;
        }
        run([this] { logic.moveUp(); });
        return true;
    case Qt::Key_R:
        run([this] { logic.returnItem(); });
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Escape:
    case Qt::Key_F1:
    case Qt::Key_F4:
    case Qt::Key_F9:
        // The view's keys do from the rows what they do from the number.
        return numberKey(key);
    default:
        // A digit starts another invoice number; any other key is dropped, the rows being
        // locked.
        if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event.modifiers() & Qt::ControlModifier))
            toNumber(event.text());
        return true;
    }
}

// With nothing typed, all of the number is selected, so the next key replaces it. Otherwise the
// text is replaced by what was typed.
void InvoiceViewWindow::toNumber(const QString& typed) {
    numberBox->setFocus(Qt::OtherFocusReason);
    if (typed.isEmpty()) {
        numberBox->selectAll();
        return;
    }
    numberBox->setText(typed);
}

// Prints the invoice now in the view. The printer ports are looked up each time the printout asks
// for them, and the text goes out through a writer that runs on threads.
void InvoiceViewWindow::reprint() {
    InvoicePrintout printout(
        session, [this] { return PrinterPorts::forSession(session); }, reports.get());
    printout.setTextWriter(PortPrintoutWriter::onThreads(this));
    printout.print(logic.number());
}

// Both codes must be whole numbers, or a warning is shown and nothing is read. The summary covers
// today's invoices between the two codes. An empty result is reported, and nothing is printed.
void InvoiceViewWindow::printBalance() {
    const std::optional<long long> from = InvoiceView::wholeNumber(fromBox->text());
    const std::optional<long long> to = InvoiceView::wholeNumber(toBox->text());
    if (!from || !to) {
        session.prompter().inform(InvoiceView::wholeNumberText(), InvoiceView::wholeNumberTitle(),
                                  Prompter::Icon::Warning);
        return;
    }
    const QDate today = session.clock().today();
    QList<InvoiceBalanceSummary::Row> found;
    try {
        found = InvoiceBalanceSummary::read(Database(session), today, *from, *to);
    } catch (const SqlError& error) {
        session.prompter().inform("The invoices could not be read: " + FailureCause::of(error),
                                  "Invoice Balance", Prompter::Icon::Warning);
        return;
    }
    if (found.isEmpty()) {
        session.prompter().inform(InvoiceBalanceSummary::noRecordText(),
                                  InvoiceBalanceSummary::noRecordTitle());
        return;
    }
    PortPrintout printout{PrinterPorts::forSession(session),
                          InvoiceBalanceSummary::text(found, today)};
    // The print callback keeps the session, not this window. It reports only a failure; a printout
    // that succeeds is not announced.
    Session& said = session;
    PortPrintoutWriter::onThreads(this)(
        std::move(printout), [&said](std::optional<QString> failure) {
            if (failure)
                said.prompter().inform("The balance summary could not be printed. " + *failure,
                                       "Invoice Balance", Prompter::Icon::Warning);
        });
}

// Unlike Escape, this also tells the owner the user chose to leave.
void InvoiceViewWindow::exit() {
    WindowFrame::close(this);
    Q_EMIT exitChosen();
}

void InvoiceViewWindow::closeEvent(QCloseEvent* event) {
    // Clears the open mark set in the constructor.
    session.setWindowOpen(WindowFlag, false);
    QWidget::closeEvent(event);
}
