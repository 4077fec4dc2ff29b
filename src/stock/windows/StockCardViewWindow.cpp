/*
 * Shows one stock purchase card in a grid with a fixed number of rows, while `StockCardView`
 * (`logic`) holds the card's lines, the first shown line (`top`) and a cursor. `display` copies
 * all of the logic's texts into the labels and the rows, so every key, click or date change
 * updates `logic` first and then calls `display`. Enter in the number box looks a card up, and Up
 * or Down steps to the next or previous card. In the grid, the arrow keys move the cursor, and Up
 * at the top returns to the number box. Choosing a date shows by day. F7 ticks the returns box and
 * sends `purchaseReturnsChosen`, and "&Print" sends the card to `printout`.
 */
#include "stock/windows/StockCardViewWindow.h"

#include "base/Clock.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "printing/PortPrintoutWriter.h"
#include "printing/PrinterPorts.h"
#include "stock/PurchaseArithmetic.h"
#include "widgets/ReportPreviewWindow.h"
#include "widgets/ScreenReportOutput.h"
#include "widgets/SheetColours.h"
#include "widgets/WindowFrame.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Paint for the row at the logic's cursor, used only while the grid has focus.
const QColor CursorLineColour(0x00, 0xFF, 0x00);
const QColor CursorTextColour(0x00, 0x00, 0xFF);

// The order of the cells must match the grid's header columns. Only the retail price is
// reformatted as money from its typed value, and the other texts are shown as the logic gives
// them.
QStringList viewCells(const CardViewLine& line) {
    return {line.code,
            line.name,
            QString::number(line.company),
            PurchaseArithmetic::money(TypedNumber::valueOf(line.retail)),
            line.companyDiscount,
            line.price,
            QString::number(line.quantity),
            QString::number(line.bonus),
            line.tax,
            line.discount,
            line.total};
}

void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    // The widget's palette is copied and only one role is changed, so the other colours are kept.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

StockCardViewWindow::StockCardViewWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), logic(session),
      reports(std::make_unique<ScreenReportOutput>(this, session.kept().currentPrinter)),
      printout(session, [&session] { return PrinterPorts::forSession(session); }) {
    // The report output is owned by the window through `reports`, and `printout` only receives its
    // pointer.
    printout.setReports(reports.get());
    // A printer that blocks holds up the port's own thread, not the window.
    printout.setWriting(PortPrintoutWriter::onThreads(this));
    setObjectName("StockCardViewWindow");
    setWindowTitle("Stock Card");
    setAutoFillBackground(true);

    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel("STOCK PURCHASE VIEW", this);
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    root->addWidget(heading);

    auto* top = new QHBoxLayout;
    root->addLayout(top);
    top->addWidget(new QLabel("Enter Card No", this));
    number = new QLineEdit(this);
    number->setObjectName("numberBox");
    number->setMaxLength(9);
    // Wide enough for nine digits, the box's maximum length, plus 16 pixels of frame.
    number->setFixedWidth(fontMetrics().horizontalAdvance("000000000") + 16);
    number->installEventFilter(this);
    top->addWidget(number);
    returns = new QCheckBox("Show Perchase Return    (F7)", this);
    returns->setObjectName("returnBox");
    // Without focus, clicks leave the keyboard in the number box or the grid, where F7 and the
    // other keys are filtered.
    returns->setFocusPolicy(Qt::NoFocus);
    connect(returns, &QCheckBox::toggled, this, [this](bool ticked) { logic.setReturns(ticked); });
    top->addWidget(returns);
    top->addSpacing(20);
    top->addWidget(new QLabel("Enter Date", this));
    picker = new QDateEdit(this);
    picker->setObjectName("datePicker");
    picker->setCalendarPopup(true);
    picker->setDisplayFormat("dd-MM-yyyy");
    picker->installEventFilter(this);
    // A click on the date's text reaches the picker's own box.
    if (auto* text = picker->findChild<QLineEdit*>())
        text->installEventFilter(this);
    top->addWidget(picker);
    day = new QLabel(this);
    day->setObjectName("dayLabel");
    top->addWidget(day);
    top->addStretch(1);

    auto* labels = new QHBoxLayout;
    root->addLayout(labels);
    card = new QLabel("Card No : ", this);
    card->setObjectName("cardLabel");
    labels->addWidget(card);
    date = new QLabel(this);
    date->setObjectName("dateLabel");
    labels->addWidget(date);
    party = new QLabel(this);
    party->setObjectName("partyLabel");
    labels->addWidget(party, 1);

    // The grid has exactly `VisibleRows` rows and scrolls by the logic's `top`, not by its own
    // scroll bar, which is why that bar is turned off.
    lines = new QTableWidget(StockCardView::VisibleRows, ColumnCount, this);
    lines->setObjectName("cardGrid");
    lines->setHorizontalHeaderLabels({"Code", "Name", "Cmp", "Retail", "Cp Dis", "TP", "Stock",
                                      "Bon", "STax", "Disc", "Item Total"});
    lines->verticalHeader()->hide();
    lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines->setSelectionMode(QAbstractItemView::NoSelection);
    lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->installEventFilter(this);
    // Every cell gets an item up front, so `display` can always fetch one and set its text.
    for (int row = 0; row < StockCardView::VisibleRows; ++row)
        for (int column = 0; column < ColumnCount; ++column)
            lines->setItem(row, column, new QTableWidgetItem);
    connect(lines, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (logic.top() + row < logic.lines().size()) {
            logic.setCursor(logic.top() + row);
            display();
        }
        lines->setCurrentCell(row, CodeColumn);
    });
    root->addWidget(lines, 1);

    auto* bottom = new QHBoxLayout;
    root->addLayout(bottom);
    bottom->addWidget(new QLabel("Items :", this));
    count = new QLabel(this);
    count->setObjectName("countLabel");
    bottom->addWidget(count);
    bottom->addSpacing(20);
    bottom->addWidget(new QLabel("Total :", this));
    total = new QLabel(this);
    total->setObjectName("totalLabel");
    bottom->addWidget(total);
    bottom->addStretch(1);
    printButton = new QPushButton("&Print", this);
    printButton->setObjectName("printButton");
    printButton->setFocusPolicy(Qt::NoFocus);
    connect(printButton, &QPushButton::clicked, this, &StockCardViewWindow::printCard);
    bottom->addWidget(printButton);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("closeButton");
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &StockCardViewWindow::exit);
    bottom->addWidget(close);

    applyColours();
    sizeColumns();
    // Today's date is set before `dateChanged` is connected, so the opening date does not call
    // `showDate`; `logic.open()` fills the first view instead.
    picker->setDate(session.clock().today());
    connect(picker, &QDateEdit::dateChanged, this, [this](const QDate& chosen) {
        day->setText(StockCardView::dayText(chosen));
        logic.showDate(chosen);
        display();
    });
    logic.open();
    display();
}

void StockCardViewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus goes to the number box only on the first showing, so showing the window again keeps
    // wherever the focus was.
    if (!opened) {
        opened = true;
        number->setFocus();
    }
}

void StockCardViewWindow::applyColours() {
    try {
        const SheetColours colours =
            SheetColours::read(Database(session), SheetColours::stockCardRows());
        paintRole(this, QPalette::Window, colours.window);
        paintRole(lines, QPalette::Base, colours.sheet);
        paintRole(lines, QPalette::Text, colours.text);
        // The grid lines are coloured through a style sheet using the colour's name.
        lines->setStyleSheet(
            QString("QTableWidget { gridline-color: %1; }").arg(colours.lines.name()));
    } catch (const SqlError&) {
        // The colours stay the system's: nothing of the card depends on them.
    }
}

void StockCardViewWindow::sizeColumns() {
    const QFontMetrics metrics = lines->fontMetrics();
    const int pad = 18;
    // Sample texts, one for each column in header order. Each column is sized to the wider of its
    // sample and its heading, plus `pad`. For example, for "Cmp" the heading and the sample "000"
    // are compared. The name column's empty sample is never used.
    const QList<QString> widest = {"0000000", "",         "000",       "000000.00",
                                   "00.00",   "00000.00", "0000000",   "00000",
                                   "000.00",  "00.00",    "0000000.00"};
    for (int column = 0; column < ColumnCount; ++column) {
        if (column == NameColumn)
            continue;
        const QString heading = lines->horizontalHeaderItem(column)->text();
        const int width =
            qMax(metrics.horizontalAdvance(widest.at(column)), metrics.horizontalAdvance(heading)) +
            pad;
        lines->setColumnWidth(column, width);
    }
    // The name column takes the remaining width, starting at 30 'M's or at least 200 pixels.
    lines->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    lines->setColumnWidth(NameColumn, qMax(metrics.horizontalAdvance(QString(30, 'M')), 200));
}

void StockCardViewWindow::display() {
    card->setText(logic.cardLabel());
    date->setText(logic.dateText());
    party->setText(logic.partyLine());
    count->setText(logic.countText());
    total->setText(logic.totalText());
    const QList<CardViewLine>& shown = logic.lines();
    for (int row = 0; row < StockCardView::VisibleRows; ++row) {
        const int index = logic.top() + row;
        // Rows past the card's last line get an empty list, and `texts.value` then gives empty
        // strings, which blanks those rows.
        const QStringList texts = index < shown.size() ? viewCells(shown.at(index)) : QStringList();
        // The highlight depends on the grid's focus, which is why `eventFilter` redisplays when
        // the grid gains or loses focus.
        const bool atCursor = index < shown.size() && index == logic.cursor() && lines->hasFocus();
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem* item = lines->item(row, column);
            item->setText(texts.value(column));
            item->setBackground(atCursor ? QBrush(CursorLineColour) : QBrush());
            item->setForeground(atCursor ? QBrush(CursorTextColour) : QBrush());
        }
    }
}

void StockCardViewWindow::exit() {
    WindowFrame::close(this);
    Q_EMIT exitChosen();
}

StockCardViewWindow::~StockCardViewWindow() = default;

void StockCardViewWindow::printCard() {
    // With no lines shown, nothing is printed.
    if (logic.lines().isEmpty())
        return;
    // The print is marked as coming from the view or from its returns view, depending on the
    // returns box's setting in the logic.
    printout.print(logic.number(), logic.returns() ? CardPrintData::Origin::ViewReturn
                                                   : CardPrintData::Origin::View);
}

bool StockCardViewWindow::eventFilter(QObject* watched, QEvent* event) {
    // A press on the picker or on its inner text box empties the card and the number box, so a
    // date is always chosen from a blank view.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == picker || watched->parent() == picker)) {
        logic.clear();
        number->clear();
        display();
    }
    if (event->type() == QEvent::FocusIn && watched == lines) {
        display();
    } else if (event->type() == QEvent::FocusOut && watched == lines) {
        display();
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // F7 is caught in every filtered widget, not only in the number box.
    if (key == Qt::Key_F7) {
        returns->setChecked(true);
        Q_EMIT purchaseReturnsChosen();
        return true;
    }
    if (watched == number)
        return numberKey(key);
    if (watched == lines)
        return gridKey(key);
    return QWidget::eventFilter(watched, event);
}

bool StockCardViewWindow::numberKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The view is redrawn only when the logic accepted the number, but the text is always
        // selected, so the next digits replace it.
        if (logic.enterNumber(number->text()))
            display();
        number->selectAll();
        return true;
    case Qt::Key_Down:
        // Stepping writes the new card's number into the box, so the box always matches the card
        // shown.
        if (logic.next()) {
            number->setText(logic.numberText());
            display();
        }
        return true;
    case Qt::Key_Up:
        if (logic.previous()) {
            number->setText(logic.numberText());
            display();
        }
        return true;
    case Qt::Key_Escape:
        // Escape closes the window without sending `exitChosen`, unlike the "&Close" button.
        WindowFrame::close(this);
        return true;
    default:
        // Other keys, such as digits, pass through to the line edit.
        return false;
    }
}

bool StockCardViewWindow::gridKey(int key) {
    switch (key) {
    case Qt::Key_Down:
        logic.cursorDown();
        break;
    case Qt::Key_Up:
        // `cursorUp` failing is taken as the cursor being at the first line, so Up moves on to the
        // number box.
        if (!logic.cursorUp()) {
            number->setFocus();
            number->selectAll();
            return true;
        }
        break;
    default:
        return false;
    }
    display();
    // The current cell is the cursor's row on screen, which is its line index less `top`.
    lines->setCurrentCell(logic.cursor() - logic.top(), CodeColumn);
    return true;
}
