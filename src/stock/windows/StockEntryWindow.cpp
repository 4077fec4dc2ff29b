/*
 * Builds the stock entry form as a view over its card logic: header boxes, a grid of VisibleRows
 * by Columns line edits, command buttons and three hidden popups. Every box is entered in refs as
 * a Ref of box, cell and screen row, and one event filter serves them all. Key presses go to
 * StockKeys::press and user edits to the logic's setters. After a change, sync redraws every box,
 * label and popup from the logic and moves the focus to the logic's cursor box. Two timers run for
 * the window's life: the autosave tick and a once-a-second button refresh.
 */
#include "stock/windows/StockEntryWindow.h"

#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "printing/PortPrintoutWriter.h"
#include "stock/StockKeys.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportPreviewWindow.h"
#include "widgets/ScreenReportOutput.h"
#include "widgets/SheetColours.h"
#include "widgets/SingleDecimalPoint.h"
#include "widgets/WidgetLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using WidgetLook::colour;
using WidgetLook::setTextIfChanged;
using WidgetLook::windowFocusChange;

namespace {

// One grid column: the card cell it edits, the object-name prefix of its boxes (the row number is
// appended), its heading, a key filter installed only when not null, and whether
// SingleDecimalPoint allows just one point.
struct Column {
    CardCell cell;
    const char* name;
    const char* heading;
    KeyFilterEdit::Filter filter;
    bool onePoint;
    // The widest text the cell shows; the name's column takes the room the others leave.
    const char* widest;
};

// Screen order: the cells in the order Enter walks them, then the computed net.
const std::array<Column, StockEntryWindow::Columns>& columns() {
    using C = CardCell;
    // Built once on first use; the order here is the grid's left-to-right order and the index
    // makeGrid, display and columnOf use for cells[r][c].
    static const std::array<Column, StockEntryWindow::Columns> list = {{
        {C::Code, "code", "Code", nullptr, false, "WWW00000"},
        {C::Name, "name", "Name", nullptr, false, "PANADOL EXTRA 500MG TABLETS"},
        {C::Batch, "batch", "Batch No", nullptr, false, "B00000000"},
        {C::Cmp, "cmp", "Cmp", nullptr, false, "000"},
        {C::Retail, "retail", "Retail", KeyFilters::decimal, true, "00000.00"},
        {C::CpDis, "cpdis", "Cp Dis", KeyFilters::decimal, true, "00.00"},
        {C::TP, "tp", "TP", KeyFilters::decimal, true, "00000.00"},
        {C::Stock, "stock", "Stock", KeyFilters::checkedNumber, false, "0000"},
        {C::Bon, "bon", "Bon", KeyFilters::checkedNumber, false, "000"},
        {C::LUnt, "lunt", "LUnt", KeyFilters::checkedNumber, false, "000"},
        {C::STax, "stax", "STax", KeyFilters::decimal, true, "000.00"},
        {C::Disc, "disc", "Disc", KeyFilters::signedDecimal, true, "-00.00"},
        {C::UNT, "unt", "UNT", KeyFilters::checkedNumber, false, "000"},
        {C::ExpDate, "exp", "ExpDate", KeyFilters::signedDecimal, true, "Mar-2027"},
        {C::Net, "net", "Net Total", nullptr, false, "000000.00"},
    }};
    return list;
}

// A line edit's frame and text margins on both sides.
constexpr int CellMargins = 12;

// Linear search of the column table; a cell absent from it maps to column 0 (Code) rather than to
// an index outside cells.
int columnOf(CardCell cell) {
    for (int i = 0; i < StockEntryWindow::Columns; ++i)
        if (columns()[size_t(i)].cell == cell)
            return i;
    return 0;
}

} // namespace

StockEntryWindow::StockEntryWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), logic(session),
      reports(std::make_unique<ScreenReportOutput>(this, session.kept().currentPrinter)),
      posting(session), copy(session), dataCheck(session),
      autosaveTick(session, "The unsaved list was not kept") {
    setObjectName("StockEntryWindow");
    setWindowTitle("Stock Entry  Form");
    setAutoFillBackground(true);
    // Hands the logic the address of the window's own posting member, which lives as long as the
    // window does.
    logic.setPosting(&posting);
    // A printer that blocks holds up the port's own thread, not the form.
    posting.setWriting(PortPrintoutWriter::onThreads(this));
    // reports is owned by the window through its unique_ptr, so the raw pointer passed here stays
    // valid while the window exists.
    posting.setReports(reports.get());

    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel("STOCK ADDITION FORM", this);
    // The event filter recognises the heading by this object name, not by pointer, so renaming it
    // would stop the click that shows expiries.
    heading->setObjectName("heading");
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    // A click on the heading shows the lines' expiries.
    heading->installEventFilter(this);
    root->addWidget(heading);
    root->addWidget(makeHeader());
    // The grid alone gets the stretch factor, so extra height goes to it and not to the header,
    // legend or buttons.
    root->addWidget(makeGrid(), 1);
    auto* legend = new QLabel("F9 Delete Row    F12 New    Esc Close Search    F4 Save / Print    "
                              "F5 Save    F10 Undo Changes in a row",
                              this);
    root->addWidget(legend);
    root->addWidget(makeCommands());

    // The popups are children of the window, not of the grid, so display can lay them over the
    // grid with setGeometry; each starts hidden.
    picker = new QListWidget(this);
    picker->setObjectName("itemPicker");
    // A fixed-width font keeps the picker's heading row and its item rows, which display adds as
    // plain strings, aligned character by character.
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    picker->setFont(fixed);
    picker->hide();
    pickList = new QListWidget(this);
    pickList->setObjectName("pickList");
    pickList->hide();
    monthPicker = new QDateEdit(this);
    monthPicker->setObjectName("monthPicker");
    monthPicker->setDisplayFormat("MMM-yyyy");
    monthPicker->hide();
    // The popups share the boxes' event filter and ref table, so their keys also go through
    // keyPressed and StockKeys::press.
    for (QObject* watched : std::initializer_list<QObject*>{picker, pickList, monthPicker})
        watched->installEventFilter(this);
    refs.insert(picker, {CardBox::ItemPicker});
    // One list widget serves both lists; it starts tagged as PartyList, and display retags it with
    // whichever list the logic has open.
    refs.insert(pickList, {CardBox::PartyList});
    refs.insert(monthPicker, {CardBox::MonthPicker});

    autosaveTimer = new QTimer(this);
    // On every IntervalMs tick the card is copied through autosaveTick; that copy is what Last
    // Unsaved Entries and << bring back.
    connect(autosaveTimer, &QTimer::timeout, this, &StockEntryWindow::autosave);
    autosaveTimer->start(CardAutosave::IntervalMs);
    buttonTimer = new QTimer(this);
    // Once a second, while the card has at least one line, Last Unsaved Entries is turned off and
    // Save and Print on; with no lines the buttons are left as they are.
    connect(buttonTimer, &QTimer::timeout, this, [this] {
        if (logic.lineCount() == 0)
            return;
        unsavedButton->setEnabled(false);
        saveButton->setEnabled(true);
        printButton->setEnabled(true);
    });
    buttonTimer->start(1000);

    // The card is opened before the purchase-from list is filled from it and before the first sync
    // draws it.
    logic.open();
    purchaseFrom->addItems(logic.filterEntries());
    // Last Unsaved Entries starts enabled only when copy reports a kept copy.
    unsavedButton->setEnabled(copy.available());
    applyColours();
    sync();
}

// textEdited fires only for the user's own typing, not for setText, so display writing the logic's
// text back into a box never loops into typed().
QLineEdit* StockEntryWindow::headerBox(const QString& name, CardBox box) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->installEventFilter(this);
    refs.insert(edit, {box});
    connect(edit, &QLineEdit::textEdited, this,
            [this, box](const QString& text) { typed({box}, text); });
    return edit;
}

QWidget* StockEntryWindow::makeHeader() {
    auto* header = new QWidget(this);
    auto* layout = new QGridLayout(header);
    auto label = [header](const QString& name, const QString& text = {}) {
        auto* made = new QLabel(text, header);
        made->setObjectName(name);
        return made;
    };
    partyBox = headerBox("partyCodeBox", CardBox::PartyCode);
    paidBox = headerBox("paidBox", CardBox::Paid);
    // The paid amount takes decimal keys and at most one point.
    KeyFilterEdit::install(paidBox, KeyFilters::decimal);
    SingleDecimalPoint::install(paidBox);
    loadBox = headerBox("loadCardBox", CardBox::LoadCard);
    partyName = label("partyName");
    payable = label("payable");
    balanceCaption = label("balanceCaption");
    balance = label("balance");
    cardNumber = label("cardNumber");
    lastCode = label("lastCode");
    itemCount = label("itemCount");
    total = label("total");
    company = label("company");
    stock = label("stockLabel");
    purchaseFrom = new QComboBox(header);
    purchaseFrom->setObjectName("purchaseFrom");
    // Reachable by mouse only, so Tab and the form's own focus moves never land on it.
    purchaseFrom->setFocusPolicy(Qt::ClickFocus);
    connect(purchaseFrom, &QComboBox::currentIndexChanged, this,
            [this](int index) { logic.chooseFilter(index); });
    search = new QLineEdit(header);
    search->setObjectName("searchBox");
    connect(search, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic.searchCompanies(text);
        // Blocking signals keeps the clear, which would report index -1, and the refill from
        // reaching chooseFilter.
        const QSignalBlocker blocker(purchaseFrom);
        purchaseFrom->clear();
        purchaseFrom->addItems(logic.filterEntries());
    });
    returnBox = new QCheckBox("Return Stock  (F7)", header);
    returnBox->setObjectName("returnBox");
    returnBox->setFocusPolicy(Qt::NoFocus);
    // clicked, unlike toggled, is not emitted by setChecked, so display ticking the box from the
    // logic does not call setReturn again.
    connect(returnBox, &QCheckBox::clicked, this, [this](bool on) { logic.setReturn(on); });

    // Three rows of nine grid columns: party and payment, card number and totals, then company,
    // stock and the purchase-from filter.
    layout->addWidget(label("partyCaption", "Party Code:"), 0, 0);
    layout->addWidget(partyBox, 0, 1);
    layout->addWidget(partyName, 0, 2, 1, 2);
    layout->addWidget(payable, 0, 4);
    layout->addWidget(balanceCaption, 0, 5);
    layout->addWidget(balance, 0, 6);
    layout->addWidget(label("paidCaption", "Paid:"), 0, 7);
    layout->addWidget(paidBox, 0, 8);
    layout->addWidget(label("loadCaption", "Load Card No:"), 1, 0);
    layout->addWidget(loadBox, 1, 1);
    layout->addWidget(cardNumber, 1, 2);
    layout->addWidget(label("lastCodeCaption", "Last Code"), 1, 3);
    layout->addWidget(lastCode, 1, 4);
    layout->addWidget(itemCount, 1, 5);
    layout->addWidget(label("totalCaption", "TOTAL:"), 1, 6);
    layout->addWidget(total, 1, 7);
    layout->addWidget(returnBox, 1, 8);
    layout->addWidget(label("companyCaption", "Company"), 2, 0);
    layout->addWidget(company, 2, 1, 1, 2);
    layout->addWidget(stock, 2, 3, 1, 2);
    layout->addWidget(label("fromCaption", "Purchase From:"), 2, 5);
    layout->addWidget(purchaseFrom, 2, 6);
    layout->addWidget(label("searchCaption", "Search"), 2, 7);
    layout->addWidget(search, 2, 8);
    return header;
}

// Row 0 of the layout holds the headings; layout rows 1 to VisibleRows hold the edits, kept in
// cells[r][c] with names such as stock2 for the Stock box of the third screen row.
QWidget* StockEntryWindow::makeGrid() {
    grid = new QWidget(this);
    grid->setObjectName("grid");
    grid->setAutoFillBackground(true);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(1);
    for (int c = 0; c < Columns; ++c) {
        auto* heading = new QLabel(columns()[size_t(c)].heading, grid);
        layout->addWidget(heading, 0, c);
    }
    // Each cell as wide as its widest text and its heading; the name takes what is left.
    const QFontMetrics metrics(font());
    // For Cmp, for example, the width is the larger of the advances of "000" and "Cmp", plus the
    // 12 pixels of CellMargins.
    auto widthOf = [&metrics](const Column& column) {
        return std::max(metrics.horizontalAdvance(column.widest),
                        metrics.horizontalAdvance(column.heading)) +
               CellMargins;
    };
    for (int r = 0; r < StockCard::VisibleRows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const Column& column = columns()[size_t(c)];
            auto* edit = new QLineEdit(grid);
            edit->setObjectName(QString(column.name) + QString::number(r));
            edit->setAutoFillBackground(true);
            if (column.filter)
                KeyFilterEdit::install(edit, column.filter);
            if (column.onePoint)
                SingleDecimalPoint::install(edit);
            edit->installEventFilter(this);
            // The row is the screen row, 0 to VisibleRows-1, the same numbering as
            // logic.cursorRow() and logic.rowLine().
            const Ref ref{CardBox::Cell, column.cell, r};
            refs.insert(edit, ref);
            connect(edit, &QLineEdit::textEdited, this,
                    [this, ref](const QString& text) { typed(ref, text); });
            // Only Name can grow; every other cell keeps its measured width, and the column
            // stretch below gives Name the remaining room.
            if (column.cell == CardCell::Name)
                edit->setMinimumWidth(widthOf(column));
            else
                edit->setFixedWidth(widthOf(column));
            layout->addWidget(edit, r + 1, c);
            cells[size_t(r)][size_t(c)] = edit;
        }
    }
    layout->setColumnStretch(columnOf(CardCell::Name), 1);
    return grid;
}

QWidget* StockEntryWindow::makeCommands() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    auto button = [row, layout](const QString& caption, const QString& name) {
        auto* made = new QPushButton(caption, row);
        made->setObjectName(name);
        // No button takes the focus, so a click leaves the cursor in its card box; the & access
        // keys still work.
        made->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(made);
        return made;
    };
    saveButton = button("&Save to Data Base", "saveButton");
    // Saving is followed by a sync so the labels, cells and cursor show the saved state.
    connect(saveButton, &QPushButton::clicked, this, [this] {
        logic.save();
        sync();
    });
    unsavedButton = button("&Last Unsaved Entries", "unsavedButton");
    // Last Unsaved Entries and << both restore the kept copy.
    connect(unsavedButton, &QPushButton::clicked, this, &StockEntryWindow::restore);
    auto* back = button("<<", "restoreButton");
    connect(back, &QPushButton::clicked, this, &StockEntryWindow::restore);
    printButton = button("&Print", "printButton");
    connect(printButton, &QPushButton::clicked, this, [this] { logic.print(); });
    checkButton = button("Data Chec&k", "dataCheckButton");
    connect(checkButton, &QPushButton::clicked, this, &StockEntryWindow::checkData);
    auto* close = button("&Close", "closeButton");
    connect(close, &QPushButton::clicked, this, &StockEntryWindow::closeForm);
    layout->addStretch(1);
    return row;
}

// Reads the colours from the database on each call; the window and grid backgrounds are set here,
// and the sheet and text colours are kept for paintCells.
void StockEntryWindow::applyColours() {
    const SheetColours colours =
        SheetColours::read(Database(session), SheetColours::stockEntryRows());
    colour(this, QPalette::Window, colours.window);
    colour(grid, QPalette::Window, colours.lines);
    cellColours = colours;
    paintCells();
}

// Runs on every display, so each palette is compared before it is set and a cell whose colours are
// unchanged is left alone.
void StockEntryWindow::paintCells() {
    using Look = StockCard::CellLook;
    for (int r = 0; r < StockCard::VisibleRows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            QLineEdit* edit = cells[size_t(r)][size_t(c)];
            const Look look = logic.cellLook(r, columns()[size_t(c)].cell);
            // The cursor's cell cyan with blue text; a stored line's Name, Stock and Disc
            // light green.
            const QColor base = look == Look::Cursor      ? QColor(Qt::cyan)
                                : look == Look::Committed ? QColor(0xC0, 0xFF, 0xC0)
                                                          : cellColours.sheet;
            const QColor text = look == Look::Cursor ? QColor(Qt::blue) : cellColours.text;
            if (edit->palette().color(QPalette::Base) != base)
                colour(edit, QPalette::Base, base);
            if (edit->palette().color(QPalette::Text) != text)
                colour(edit, QPalette::Text, text);
        }
    }
}

// ---- Commands

StockEntryWindow::~StockEntryWindow() = default;

// Starts a fresh card in the logic and redraws the form from it.
void StockEntryWindow::newCard() {
    logic.newCard();
    sync();
}

void StockEntryWindow::autosave() {
    // The copy is taken through autosaveTick, which was built with the text used when the list
    // could not be kept.
    autosaveTick.run([this] { copy.take(logic); });
}

void StockEntryWindow::restore() {
    // Redraws after restoring so the restored lines and totals show.
    copy.restore(logic);
    sync();
}

// The button is disabled and a wait cursor shown while the check runs; a SqlError becomes a
// warning naming the cause and the database's where().
void StockEntryWindow::checkData() {
    checkButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        dataCheck.run();
    } catch (const SqlError& error) {
        failure = QString("The data check stopped: %1 (%2).")
                      .arg(FailureCause::of(error), Database(session).where());
    }
    // The wait cursor is dropped before any message is shown, and announceComplete runs whether
    // the check finished or stopped.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        session.prompter().inform(failure, "Data Check", Prompter::Icon::Warning);
    dataCheck.announceComplete();
    checkButton->setEnabled(true);
    sync();
}

// Two checks guard leaving: a card with lines that are not saved asks first (Yes is the default),
// then the logic may refuse over the payment; either refusal keeps the form open.
void StockEntryWindow::closeForm() {
    if (logic.lineCount() > 0 && !logic.saved() &&
        !session.prompter().askYesNo("The list is not saved. Do you want to exit?", "NOT Saved",
                                     Prompter::Icon::Question, Prompter::Answer::Yes))
        return;
    if (!logic.confirmLeavingPayment())
        return;
    frame()->close();
    Q_EMIT exitChosen();
}

// Walks up the parents to the nearest QMdiSubWindow, matched by class name, so closing removes the
// sub-window around the form; outside one, the form itself is closed.
QWidget* StockEntryWindow::frame() {
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget())
        if (outer->inherits("QMdiSubWindow"))
            return outer;
    return this;
}

// ---- Events

bool StockEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched->objectName() == "heading") {
        if (event->type() == QEvent::MouseButtonPress)
            logic.showExpiries();
        // The click is only watched; the heading still gets the event.
        return QWidget::eventFilter(watched, event);
    }
    const auto found = refs.constFind(watched);
    // Widgets not in refs, such as the search box and the buttons, are left to Qt.
    if (found == refs.constEnd())
        return QWidget::eventFilter(watched, event);
    const Ref ref = *found;
    if (event->type() == QEvent::KeyPress)
        return keyPressed(ref, static_cast<QKeyEvent*>(event));
    // Focus arriving while sync itself moves it, or from the window's own activation as
    // windowFocusChange reports it, is not treated as a move by the user.
    if (event->type() == QEvent::FocusIn && !syncing &&
        !windowFocusChange(*static_cast<QFocusEvent*>(event))) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The box is at the cursor when it is the logic's focus box and, for a cell, also on the
        // cursor's column and row.
        const bool atCursor = ref.box == logic.focus() &&
                              (ref.box != CardBox::Cell ||
                               (ref.cell == logic.focusCell() && ref.row == logic.cursorRow()));
        if (!atCursor && reason != Qt::MouseFocusReason) {
            // Focus moved by anything but a click (the main window showing the form and
            // passing the focus on, Tab) is not the shop keeper's choice of a box: it goes
            // back to the card's cursor, unless another window has taken it meanwhile.
            QTimer::singleShot(0, this, [this] {
                if (isAncestorOf(QApplication::focusWidget()))
                    sync();
            });
        } else if (!atCursor) {
            // A click takes the cursor to that column of the current line.
            QTimer::singleShot(0, this, [this, ref] {
                logic.focusOn(ref.box, ref.cell);
                sync();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool StockEntryWindow::keyPressed(const Ref& ref, QKeyEvent* key) {
    // Only the month picker sends text, its date in ISO form such as 2027-03-01; every other box
    // sends an empty string.
    const QString typed =
        ref.box == CardBox::MonthPicker ? monthPicker->date().toString(Qt::ISODate) : QString();
    // Ignored lets the box handle the key itself, Swallowed eats it without a redraw, and Handled
    // eats it and syncs.
    switch (StockKeys::press(logic, ref.box, ref.cell, key->key(), key->modifiers(), typed)) {
    case StockKeys::Outcome::Ignored:
        return false;
    case StockKeys::Outcome::Swallowed:
        return true;
    case StockKeys::Outcome::Handled:
        break;
    }
    sync();
    return true;
}

void StockEntryWindow::typed(const Ref& ref, const QString& text) {
    switch (ref.box) {
    case CardBox::PartyCode:
        logic.setPartyCodeText(text);
        break;
    case CardBox::Paid:
        logic.setPaidText(text);
        break;
    case CardBox::LoadCard:
        logic.setLoadCardText(text);
        break;
    case CardBox::Cell:
        // A cell's edit reaches the logic only while the logic's focus is a cell and the box is on
        // the cursor row; any other edit is not stored, and the next display writes the line's own
        // text back.
        if (logic.focus() == CardBox::Cell && ref.row == logic.cursorRow())
            logic.setText(ref.cell, text);
        break;
    // The popups hold no typed text.
    default:
        break;
    }
}

// ---- Showing the card

void StockEntryWindow::sync() {
    // The flag tells the event filter that the FocusIn events display causes are the form's own.
    syncing = true;
    display(true);
    syncing = false;
}

void StockEntryWindow::display(bool withFocus) {
    // The boxes the user types in go through setTextIfChanged; the labels are set outright.
    setTextIfChanged(partyBox, logic.partyCodeText());
    setTextIfChanged(paidBox, logic.paidText());
    setTextIfChanged(loadBox, logic.loadCardText());
    partyName->setText(logic.partyName());
    payable->setText(QString::number(logic.payable()));
    balanceCaption->setText(logic.balanceCaption());
    balance->setText(QString::number(logic.shownBalance()));
    cardNumber->setText(logic.cardNumberText());
    lastCode->setText(logic.lastCodeText());
    itemCount->setText(logic.itemCountText());
    total->setText(logic.totalText());
    company->setText(logic.companyLabel());
    stock->setText(logic.stockLabel());
    returnBox->setChecked(logic.returnTicked());
    // Each screen row shows the line the logic maps to it; Net is always read-only, and on the
    // cursor row Cmp and UNT are read-only while the logic locks them.
    for (int r = 0; r < StockCard::VisibleRows; ++r) {
        const CardLine& line = logic.rowLine(r);
        const bool cursorRow = r == logic.cursorRow();
        for (int c = 0; c < Columns; ++c) {
            const Column& column = columns()[size_t(c)];
            QLineEdit* edit = cells[size_t(r)][size_t(c)];
            setTextIfChanged(edit, line[column.cell]);
            edit->setEnabled(logic.rowEnabled(r));
            edit->setReadOnly(
                column.cell == CardCell::Net ||
                (cursorRow && column.cell == CardCell::Cmp && logic.companyLocked()) ||
                (cursorRow && column.cell == CardCell::UNT && logic.unitsLocked()));
        }
    }
    // Painted after the texts, since the cell looks depend on the same cursor and lines.
    paintCells();

    // Row 0 is the heading, then items from pickerTop up to PickerRows of them; with pickerTop 10
    // and pickerCursor 12, the current row is 1 + 12 - 10 = 3, the third item shown.
    const bool pickerOpen = logic.focus() == CardBox::ItemPicker;
    if (pickerOpen) {
        picker->clear();
        picker->addItem(StockCard::pickerHeading());
        const auto& items = logic.pickerItems();
        for (int i = logic.pickerTop();
             i < std::min<int>(int(items.size()), logic.pickerTop() + StockCard::PickerRows); ++i)
            picker->addItem(StockCard::pickerRowText(items[i]));
        picker->setCurrentRow(1 + logic.pickerCursor() - logic.pickerTop());
        // Laid over the grid, 30 pixels below its top, as wide as the grid and 220 high.
        picker->setGeometry(grid->x(), grid->y() + 30, grid->width(), 220);
        picker->raise();
    }
    picker->setVisible(pickerOpen);
    const bool listOpen =
        logic.focus() == CardBox::PartyList || logic.focus() == CardBox::CompanyList;
    if (listOpen) {
        refs[pickList].box = logic.focus();
        // Refilled only when the entry count changes; otherwise the items stay and only the
        // current row moves.
        if (pickList->count() != logic.listEntries().size()) {
            pickList->clear();
            pickList->addItems(logic.listEntries());
        }
        pickList->setCurrentRow(logic.listCursor());
        pickList->setGeometry(grid->x() + 40, grid->y(), 400, 200);
        pickList->raise();
    } else {
        // A closed list is emptied, so the next opening always refills it.
        pickList->clear();
    }
    pickList->setVisible(listOpen);
    const bool monthOpen = logic.focus() == CardBox::MonthPicker;
    // Placed over the ExpDate cell of the cursor row; max(0, …) keeps the index in range when the
    // cursor row is -1.
    if (monthOpen) {
        monthPicker->setDate(logic.monthPickerValue());
        const QLineEdit* expiry =
            cells[size_t(std::max(0, logic.cursorRow()))][size_t(columnOf(CardCell::ExpDate))];
        monthPicker->setGeometry(QRect(expiry->mapTo(this, QPoint(0, 0)), QSize(120, 26)));
        monthPicker->raise();
    }
    monthPicker->setVisible(monthOpen);

    if (!withFocus)
        return;
    // target is null when the cursor row is off the screen, and a disabled box is never given the
    // focus.
    QWidget* target = widgetFor(logic.focus(), logic.focusCell());
    if (!target || !target->isEnabled())
        return;
    if (!isVisible()) {
        // Not shown yet: the box becomes the one the form gives the focus to when it is.
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!target->isVisible())
        return;
    // Setting the focus only when it differs avoids an extra FocusIn for the box already holding
    // it.
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
    // The box's text is selected when the logic asks for it, so the next key replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(target); edit && logic.focusSelected())
        edit->selectAll();
}

QWidget* StockEntryWindow::widgetFor(CardBox box, CardCell cell) const {
    switch (box) {
    case CardBox::PartyCode:
        return partyBox;
    case CardBox::Paid:
        return paidBox;
    case CardBox::LoadCard:
        return loadBox;
    case CardBox::ItemPicker:
        return picker;
    case CardBox::PartyList:
    case CardBox::CompanyList:
        return pickList;
    case CardBox::MonthPicker:
        return monthPicker;
    case CardBox::Cell:
        break;
    }
    // A cursor row outside 0 to VisibleRows-1 has no box, and the caller gets null.
    const int row = logic.cursorRow();
    if (row < 0 || row >= StockCard::VisibleRows)
        return nullptr;
    return cells[size_t(row)][size_t(columnOf(cell))];
}
