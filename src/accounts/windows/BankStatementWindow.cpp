/*
 * Runs the bank statement window: a bank frame with a combo box, the current balance and an
 * editable bank list; tabs for deposits, withdrawals and a summary; and Print and Exit.
 * BankStatement holds the data and the rules; the window passes it the typed values and shows what
 * comes back. Each change ends in showAll, which rebuilds the banks, the movement grids, the next
 * number and the summary with `showing` set, so the currentIndexChanged and cellChanged signals
 * raised by the refill are ignored. Keys in the entry boxes go through the event filter and
 * entryKey, and the focus moves as BankStatement's Outcome says.
 */
#include "accounts/windows/BankStatementWindow.h"

#include "accounts/BankStatementReport.h"
#include "accounts/windows/BankEntryPage.h"
#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "widgets/GridFiller.h"
#include "widgets/ReportWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// These indexes follow the addTab order in the constructor.
constexpr int DepositTab = 0;
constexpr int WithdrawalTab = 1;
constexpr int SummaryTab = 2;

// The bank list's columns.
constexpr int NumberColumn = 0;
constexpr int NameColumn = 1;
constexpr int AccountColumn = 2;

QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

BankStatementWindow::BankStatementWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), statement(session) {
    setObjectName("BankStatementWindow");
    setWindowTitle("Bank Statement");

    heading = new QLabel(this);
    heading->setObjectName("bankHeading");
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    heading->setFont(big);

    tabs = new QTabWidget(this);
    tabs->setObjectName("bankTabs");
    depositPage = new BankEntryPage("deposit", tabs);
    withdrawalPage = new BankEntryPage("withdrawal", tabs);
    tabs->addTab(depositPage, "&Deposites");
    tabs->addTab(withdrawalPage, "&With drawal");
    tabs->addTab(makeSummaryPage(), "&Summary");
    // The date is formatted once, when the window is built.
    const QString dated =
        "Dated : " + FormatPattern::apply(session.clock().today(), "mmm dd, yyyy");
    for (BankEntryPage* page : {depositPage, withdrawalPage}) {
        page->dated->setText(dated);
        for (QWidget* control :
             std::initializer_list<QWidget*>{page->number, page->details, page->amount, page->save})
            control->installEventFilter(this);
        // The page is captured, so one save routine serves both tabs.
        connect(page->save, &QPushButton::clicked, this, [this, page] { save(page); });
    }
    connect(tabs, &QTabWidget::currentChanged, this, &BankStatementWindow::tabChanged);

    auto* right = new QVBoxLayout;
    right->addWidget(heading);
    right->addWidget(tabs, 1);

    auto* printButton = new QPushButton("&Print Statement", this);
    printButton->setObjectName("printStatement");
    connect(printButton, &QPushButton::clicked, this, &BankStatementWindow::printStatement);
    auto* exitButton = new QPushButton("&Exit", this);
    connect(exitButton, &QPushButton::clicked, this, &BankStatementWindow::closeWindow);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(printButton);
    bottom->addWidget(exitButton);

    auto* sides = new QHBoxLayout;
    sides->addWidget(makeBankFrame());
    sides->addLayout(right, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(sides, 1);
    page->addLayout(bottom);

    // The statement is refreshed before showAll reads it.
    statement.refresh();
    showAll();
    setFocusProxy(depositPage->details);
    // Not shown yet: the box becomes the one the window gives the focus to when it is.
    depositPage->details->setFocus(Qt::OtherFocusReason);
}

QWidget* BankStatementWindow::makeBankFrame() {
    auto* frame = new QGroupBox("Bank Basic", this);
    frame->setFixedWidth(400);
    bankBox = new QComboBox(frame);
    bankBox->setObjectName("bankBox");
    // The combo box is not editable, and the event filter also drops typed letters.
    bankBox->setEditable(false);
    bankBox->installEventFilter(this);
    // This fires while showBanks clears and refills the box; the `showing` flag makes bankChosen
    // ignore those changes.
    connect(bankBox, &QComboBox::currentIndexChanged, this, &BankStatementWindow::bankChosen);
    balanceLabel = new QLabel(frame);
    balanceLabel->setObjectName("currentBalance");
    balanceLabel->setFrameShape(QFrame::Panel);
    balanceLabel->setFrameShadow(QFrame::Sunken);
    balanceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* listFrame = new QGroupBox("Bank List", frame);
    bankGrid = new QTableWidget(listFrame);
    bankGrid->setObjectName("bankGrid");
    bankGrid->verticalHeader()->hide();
    bankGrid->setColumnCount(3);
    bankGrid->setHorizontalHeaderLabels({"No", "Name", "Acc No"});
    bankGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    bankGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    bankGrid->setColumnWidth(NumberColumn, 40);
    bankGrid->setColumnWidth(NameColumn, 170);
    bankGrid->horizontalHeader()->setStretchLastSection(true);
    connect(bankGrid, &QTableWidget::cellChanged, this, &BankStatementWindow::bankCellChanged);
    auto* removeButton = new QPushButton("Re&move Bank", listFrame);
    removeButton->setObjectName("removeBank");
    connect(removeButton, &QPushButton::clicked, this, &BankStatementWindow::removeBank);
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(
        new QLabel("Add / Remove Bank (type a new bank in the last row)", listFrame));
    listLayout->addWidget(bankGrid, 1);
    listLayout->addWidget(removeButton, 0, Qt::AlignRight);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(new QLabel("Bank Name", frame));
    layout->addWidget(bankBox);
    layout->addWidget(new QLabel("Current Balance", frame));
    layout->addWidget(balanceLabel);
    layout->addWidget(listFrame, 1);
    return frame;
}

QWidget* BankStatementWindow::makeSummaryPage() {
    auto* page = new QWidget(tabs);
    summaryList = new QListWidget(page);
    summaryList->setObjectName("summaryList");
    // A monospaced font keeps the columns of the summary lines aligned; the style hint picks
    // another monospaced font when this family is missing.
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::Monospace);
    summaryList->setFont(fixed);
    totalLabel = new QLabel(page);
    totalLabel->setObjectName("totalBalance");
    QFont bold = totalLabel->font();
    bold.setBold(true);
    totalLabel->setFont(bold);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(summaryList, 1);
    layout->addWidget(totalLabel);
    return page;
}

void BankStatementWindow::showAll() {
    showing = true;
    showBanks();
    showMovements();
    // Both entry tabs get the same next movement number.
    const QString next = QString::number(statement.nextNumber());
    for (BankEntryPage* page : {depositPage, withdrawalPage})
        page->number->setText(next);
    summaryList->clear();
    summaryList->addItems(statement.summaryLines());
    totalLabel->setText(statement.totalLine());
    showing = false;
}

void BankStatementWindow::showBanks() {
    bankBox->clear();
    const QList<BankAccount>& banks = statement.banks();
    const std::optional<BankAccount> chosen = statement.chosenBank();
    // With no banks, a placeholder item with no data is shown; bankChosen ignores it because its
    // data is invalid.
    if (banks.isEmpty())
        bankBox->addItem("Bank Not Found");
    for (const BankAccount& bank : banks) {
        bankBox->addItem(BankStatement::listEntry(bank), bank.number);
        // The statement's chosen bank is selected. If none matches, the box stays on the first
        // item added, and the heading takes whatever text is current.
        if (chosen && chosen->number == bank.number)
            bankBox->setCurrentIndex(bankBox->count() - 1);
    }
    heading->setText(bankBox->currentText());
    balanceLabel->setText(Rounding::formatted(statement.currentBalance(), 2));

    const bool editable = statement.banksEditable();
    // In editable mode one empty row is added at the end; a name typed there adds a bank.
    bankGrid->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                       : QAbstractItemView::NoEditTriggers);
    // The last row is empty: a name typed there adds a bank.
    bankGrid->setRowCount(static_cast<int>(banks.size()) + (editable ? 1 : 0));
    for (int row = 0; row < bankGrid->rowCount(); ++row) {
        const bool isBank = row < banks.size();
        bankGrid->setItem(row, NumberColumn,
                          cell(isBank ? QString::number(banks[row].number) : "*", false));
        bankGrid->setItem(row, NameColumn, cell(isBank ? banks[row].name : QString(), editable));
        bankGrid->setItem(row, AccountColumn,
                          cell(isBank ? banks[row].accountNumber : QString(), editable));
    }
}

void BankStatementWindow::showMovements() {
    using Kind = BankStatement::Kind;
    for (BankEntryPage* page : {depositPage, withdrawalPage}) {
        const Kind kind = page == depositPage ? Kind::Deposit : Kind::Withdrawal;
        // The grids take their widths from this list; column 2 is then centred and column 4 right
        // aligned.
        GridFiller::show(page->grid, statement.movementGrid(kind), {60, 130, 120, 330, 130});
        for (int row = 0; row < page->grid->rowCount(); ++row) {
            page->grid->item(row, 2)->setTextAlignment(Qt::AlignCenter);
            page->grid->item(row, 4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

// On the summary tab there is no entry page, so this returns nullptr.
BankEntryPage* BankStatementWindow::currentPage() const {
    if (tabs->currentIndex() == DepositTab)
        return depositPage;
    if (tabs->currentIndex() == WithdrawalTab)
        return withdrawalPage;
    return nullptr;
}

// Any tab other than withdrawals counts as deposits, the summary tab included.
BankStatement::Kind BankStatementWindow::currentKind() const {
    return tabs->currentIndex() == WithdrawalTab ? BankStatement::Kind::Withdrawal
                                                 : BankStatement::Kind::Deposit;
}

void BankStatementWindow::bankChosen(int index) {
    if (showing)
        return;
    const QVariant number = bankBox->itemData(index);
    if (!number.isValid())
        return;
    statement.chooseBank(number.toLongLong());
    showAll();
    // After another bank is chosen, the focus returns to the details of the open entry tab, if one
    // is open.
    if (BankEntryPage* page = currentPage())
        page->details->setFocus();
}

void BankStatementWindow::tabChanged(int index) {
    if (index == SummaryTab) {
        setFocusProxy(nullptr);
        summaryList->setFocus();
        return;
    }
    // Only the two entry tabs reach here, so currentPage() is not null.
    setFocusProxy(currentPage()->details);
    currentPage()->details->setFocus();
}

void BankStatementWindow::bankCellChanged(int row, int column) {
    if (showing || column == NumberColumn)
        return;
    const QString name =
        bankGrid->item(row, NameColumn) ? bankGrid->item(row, NameColumn)->text() : QString();
    const QString account =
        bankGrid->item(row, AccountColumn) ? bankGrid->item(row, AccountColumn)->text() : QString();
    // Grid rows match statement.banks() by position; the bank's number is read now, before a
    // refill can change the rows.
    const QList<BankAccount>& banks = statement.banks();
    // Refilled once the grid has finished with its editor.
    if (row >= banks.size()) {
        // A new row without a name adds nothing.
        if (name.trimmed().isEmpty())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, name, account] {
                statement.addBank(name, account);
                showAll();
            },
            Qt::QueuedConnection);
        return;
    }
    const long long number = banks[row].number;
    QMetaObject::invokeMethod(
        this,
        [this, number, name, account] {
            statement.changeBank(number, name, account);
            showAll();
        },
        Qt::QueuedConnection);
}

void BankStatementWindow::removeBank() {
    const int row = bankGrid->currentRow();
    // With no current row, or with the empty last row current, nothing is removed.
    if (row < 0 || row >= statement.banks().size())
        return;
    statement.removeBank(statement.banks()[row].number);
    showAll();
}

void BankStatementWindow::printStatement() {
    const std::optional<BankAccount> bank = statement.chosenBank();
    // With no chosen bank, the report gets number 0 and an empty name.
    ReportDescription description = BankStatementReport::description(
        bank ? bank->number : 0, bank ? bank->name : QString(), session.clock().today());
    const ReportParameters parameters = description.defaults;
    // The report opens with its description's default parameters, and the window keeps a handle to
    // it.
    report = ReportWindow::open(this, session, std::move(description), parameters);
}

void BankStatementWindow::closeWindow() {
    // Inside the main window's workspace the frame around it is what closes.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void BankStatementWindow::lookUp(BankEntryPage* page) {
    const std::optional<BankStatement::Entry> found =
        statement.lookUp(currentKind(), page->number->text());
    // A number that finds nothing sends the focus back to the number box with its text selected.
    if (!found) {
        moveTo(page, BankStatement::Box::Number);
        return;
    }
    page->number->setText(found->number);
    page->details->setText(found->details);
    page->amount->setText(found->amount);
    moveTo(page, BankStatement::Box::Details);
}

void BankStatementWindow::checkAmount(BankEntryPage* page) {
    const BankStatement::Outcome outcome = statement.checkAmount(
        currentKind(), {page->number->text(), page->details->text(), page->amount->text()});
    moveTo(page, outcome.focus);
}

void BankStatementWindow::save(BankEntryPage* page) {
    const BankStatement::Outcome outcome = statement.save(
        currentKind(), {page->number->text(), page->details->text(), page->amount->text()});
    // The outcome can open the number box for typing; a finished save clears the entry and shows
    // everything again, and the focus moves last.
    if (outcome.numberEditable)
        page->number->setReadOnly(false);
    if (outcome.done) {
        clearEntry(page);
        showAll();
    }
    moveTo(page, outcome.focus);
}

void BankStatementWindow::clearEntry(BankEntryPage* page) {
    page->details->clear();
    page->amount->clear();
    // After a save, the number box is locked again until it is double-clicked.
    page->number->setReadOnly(true);
}

void BankStatementWindow::moveTo(BankEntryPage* page, BankStatement::Box box) {
    using Box = BankStatement::Box;
    switch (box) {
    case Box::Stay:
        return;
    case Box::BankList:
        bankBox->setFocus();
        return;
    case Box::Number:
        page->number->setFocus();
        page->number->selectAll();
        return;
    case Box::Details:
        page->details->setFocus();
        return;
    case Box::Amount:
        page->amount->setFocus();
        page->amount->selectAll();
        return;
    case Box::Save:
        page->save->setFocus();
        return;
    }
}

bool BankStatementWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bankBox && event->type() == QEvent::KeyPress) {
        // The bank list takes no typing: a typed letter would pick another bank by its text.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Printable keys without Ctrl or Alt are swallowed; arrows and accelerators still work.
        return !key->text().isEmpty() && key->text()[0].isPrint() &&
               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
    for (BankEntryPage* page : {depositPage, withdrawalPage}) {
        if (event->type() == QEvent::MouseButtonDblClick && watched == page->number) {
            // A double click opens the number for typing, and closes it again.
            page->number->setReadOnly(!page->number->isReadOnly());
            return true;
        }
        // Both pages are tried; entryKey returns false when the watched widget is not one of that
        // page's controls.
        if (event->type() == QEvent::KeyPress &&
            entryKey(page, watched, static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Enter in No looks the movement up, in Details moves to Amount, in Amount checks it. Right
// and Left move between No, Details, Amount and "&Save" from the ends of a box's text, so the
// keys still move the cursor inside a text.
bool BankStatementWindow::entryKey(BankEntryPage* page, QObject* watched, int key) {
    const std::array<QWidget*, 4> order{page->number, page->details, page->amount, page->save};
    const auto at = std::find(order.begin(), order.end(), watched);
    if (at == order.end())
        return false;
    // The Save button is not a line edit, so `box` is null for it and the cursor checks below do
    // not apply.
    auto* box = qobject_cast<QLineEdit*>(watched);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == page->number)
            lookUp(page);
        else if (watched == page->details)
            moveTo(page, BankStatement::Box::Amount);
        else if (watched == page->amount)
            checkAmount(page);
        else
            return false; // "&Save" presses itself
        return true;
    case Qt::Key_Right:
        // Right moves on when the cursor is at the end of the text, or when the box is read-only.
        // Because the locked number box is read-only, Right always moves from it to the details.
        // From Save there is nothing to the right, so the key passes on.
        if (at + 1 == order.end() ||
            (box && !box->isReadOnly() && box->cursorPosition() < box->text().size()))
            return false;
        (*(at + 1))->setFocus();
        return true;
    case Qt::Key_Left:
        // Left moves back when the cursor is at the start of the text, or from a read-only box or
        // the Save button; in the number box it passes on.
        if (at == order.begin() || (box && !box->isReadOnly() && box->cursorPosition() > 0))
            return false;
        (*(at - 1))->setFocus();
        return true;
    default:
        return false;
    }
}
