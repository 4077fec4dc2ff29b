// Building the invoice sheet window: its header, rows, lists and figures.
#include "invoicing/windows/InvoiceSheetWindow.h"

#include "base/KeyFilters.h"
#include "invoicing/windows/ItemInformationPanel.h"
#include "invoicing/windows/LookupListView.h"
#include "invoicing/windows/QuickAddFrame.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/SingleDecimalPoint.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QStringList Headings{"CODE", "ITEM NAME", "", "RETAIL", "QTY", "S.TAX", "DISC", "NET AMOUNT"};

QLabel* label(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* made = new QLabel(text, parent);
    made->setObjectName(name);
    return made;
}

} // namespace

// Makes a box for a single field outside the eleven rows: the header boxes, and also the discount
// and recovery boxes. Its parent is the window itself, and the layout that later takes the box
// reparents it. The row -1 in its BoxRef marks it as not belonging to any row.
QLineEdit* InvoiceSheetWindow::headerBox(SheetBox box, const QString& name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    watch(edit, box, -1);
    return edit;
}

// Records the BoxRef under this box in refs, so eventFilter can map the watched object back to its
// sheet box and row. textEdited fires only for the user's own edits, not for setText, so sync can
// fill the boxes without calling typed again.
void InvoiceSheetWindow::watch(QLineEdit* edit, SheetBox box, int row) {
    const BoxRef ref{box, row};
    refs.insert(edit, ref);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this,
            [this, ref](const QString& text) { typed(ref, text); });
}

// Builds the header and the "Previous Ref" frame. This window also filters the header widget
// itself, the three captions and the date line, so eventFilter receives their events as well as
// those of the boxes.
QWidget* InvoiceSheetWindow::makeHeader() {
    auto* header = new QWidget(this);
    header->setObjectName("header");
    header->installEventFilter(this);
    accountCaption = label(header, "accountCaption", "Acc No");
    nameCaption = label(header, "nameCaption", "Name");
    addressCaption = label(header, "addressCaption", "Address");
    for (QLabel* caption : {accountCaption, nameCaption, addressCaption})
        caption->installEventFilter(this);
    accountBox = headerBox(SheetBox::Account, "accountBox");
    nameBox = headerBox(SheetBox::CustomerName, "customerNameBox");
    nameBox->setAutoFillBackground(true);
    formBox = headerBox(SheetBox::Form, "formBox");
    // The form number takes digits only.
    KeyFilterEdit::install(formBox, &KeyFilters::digitsOnly);
    addressLine = label(header, "addressLine");
    dateLine = label(header, "dateLine");
    dateLine->installEventFilter(this);
    timeLine = label(header, "timeLine");
    numberLine = label(header, "invoiceNumberLine");
    // The return box takes no focus, so a click leaves the cursor in its box. clicked fires only
    // on a user click, and each click toggles the sheet's return state before showing it again.
    returnBox = new QCheckBox("Return Invoice (F7)", header);
    returnBox->setObjectName("returnBox");
    returnBox->setFocusPolicy(Qt::NoFocus);
    connect(returnBox, &QCheckBox::clicked, this, [this] {
        logic.toggleReturn();
        sync();
    });
    localSaleLine = label(header, "localSaleLine");
    savedMarker = label(header, "savedMarker");
    rowIndicator = label(header, "rowIndicator");
    // The picker's parent is the window, not the header, and as a Qt::Popup it opens as its own
    // top-level window. It stays hidden until something shows it. A click on a day sets the
    // invoice date, closes the picker and shows the sheet again.
    datePicker = new QCalendarWidget(this);
    datePicker->setObjectName("datePicker");
    datePicker->setWindowFlags(Qt::Popup);
    datePicker->hide();
    connect(datePicker, &QCalendarWidget::clicked, this, [this](const QDate& date) {
        logic.setInvoiceDate(date);
        datePicker->hide();
        sync();
    });

    previousFrame = new QGroupBox("Previous Ref", header);
    previousFrame->setAutoFillBackground(true);
    passwordBox = headerBox(SheetBox::Password, "passwordBox");
    passwordBox->setEchoMode(QLineEdit::Password);
    loadNumberBox = headerBox(SheetBox::LoadNumber, "loadNumberBox");
    // An invoice number here has at most seven characters. The box starts disabled.
    loadNumberBox->setMaxLength(7);
    loadNumberBox->setEnabled(false);
    loadNumberBox->setToolTip("[Press End]   Enter Number of the invoice which you want to work "
                              "with  but invoice of only today can be worked with.");
    balanceCaption = label(previousFrame, "balanceCaption");
    balanceValue = label(previousFrame, "balanceValue");
    auto* previous = new QGridLayout(previousFrame);
    previous->addWidget(passwordBox, 0, 0);
    previous->addWidget(new QLabel("Load Invoice No:", previousFrame), 0, 1);
    previous->addWidget(loadNumberBox, 0, 2);
    previous->addWidget(balanceCaption, 1, 0, 1, 2);
    previous->addWidget(balanceValue, 1, 2);

    // Lays out the header on three rows. The "Previous Ref" frame spans all three rows in column
    // 7, and column 3 takes the spare width, which widens the name box and the address line
    // spanning it.
    auto* grid = new QGridLayout(header);
    grid->addWidget(accountCaption, 0, 0);
    grid->addWidget(accountBox, 0, 1);
    grid->addWidget(nameCaption, 0, 2);
    grid->addWidget(nameBox, 0, 3);
    grid->addWidget(new QLabel("Form No", header), 0, 4);
    grid->addWidget(formBox, 0, 5);
    grid->addWidget(addressCaption, 1, 0);
    grid->addWidget(addressLine, 1, 1, 1, 3);
    grid->addWidget(dateLine, 1, 4);
    grid->addWidget(timeLine, 1, 5);
    grid->addWidget(numberLine, 2, 0, 1, 2);
    grid->addWidget(returnBox, 2, 2, 1, 2);
    grid->addWidget(localSaleLine, 2, 4);
    grid->addWidget(savedMarker, 2, 5);
    grid->addWidget(rowIndicator, 2, 6);
    grid->addWidget(previousFrame, 0, 7, 3, 1);
    grid->setColumnStretch(3, 1);
    return header;
}

// Builds the eleven rows of boxes, the lookup list, the formula list and the quick-add frame, all
// inside one holder. Reserving VisibleRows up front means the vector never reallocates while the
// rows are added.
QWidget* InvoiceSheetWindow::makeRows() {
    auto* holder = new QWidget(this);
    rowsArea = new QWidget(holder);
    rowsArea->setObjectName("rowsArea");
    rowsArea->setAutoFillBackground(true);
    auto* grid = new QGridLayout(rowsArea);
    grid->setSpacing(1);
    for (int column = 0; column < Headings.size(); ++column)
        grid->addWidget(label(rowsArea, QString(), Headings[column]), 0, column);
    rows.reserve(InvoiceSheet::VisibleRows);
    for (int r = 0; r < InvoiceSheet::VisibleRows; ++r) {
        // Each row is built on the same grid, at grid row r + 1, below the headings.
        rows.emplace_back(rowsArea, grid, r + 1, r);
        const SheetRowBoxes& row = rows.back();
        for (const SheetBox box : SheetRowBoxes::Order) {
            QLineEdit* edit = row.box(box);
            // Tax and Net are never watched. They get no event filter and no typed call, and they
            // are left out of the tab order below.
            if (box == SheetBox::Tax || box == SheetBox::Net)
                continue;
            watch(edit, box, r);
            // Price and discount take decimals with at most one point, and quantity takes a
            // checked number. Code and name have no key filter.
            if (box == SheetBox::Price || box == SheetBox::Discount) {
                KeyFilterEdit::install(edit, &KeyFilters::decimal);
                SingleDecimalPoint::install(edit);
            } else if (box == SheetBox::Quantity) {
                KeyFilterEdit::install(edit, &KeyFilters::checkedNumber);
            }
        }
        // Tab runs code, name, price, quantity, discount along a row.
        setTabOrder(row.box(SheetBox::Code), row.box(SheetBox::Name));
        setTabOrder(row.box(SheetBox::Name), row.box(SheetBox::Price));
        setTabOrder(row.box(SheetBox::Price), row.box(SheetBox::Quantity));
        setTabOrder(row.box(SheetBox::Quantity), row.box(SheetBox::Discount));
    }
    // Column 1, the item names, takes the spare width.
    grid->setColumnStretch(1, 1);

    listView = new LookupListView(holder);
    // In the lookup list, each BoxRef carries the list's shown row, not a sheet row. The stock
    // column takes digits only, cost and sale take decimals, and the code column is unfiltered.
    for (int r = 0; r < LookupList::VisibleRows; ++r) {
        for (const SheetBox box :
             {SheetBox::ListCode, SheetBox::ListCost, SheetBox::ListSale, SheetBox::ListStock}) {
            QLineEdit* edit = listView->box(box, r);
            watch(edit, box, r);
            if (box != SheetBox::ListCode)
                KeyFilterEdit::install(edit, box == SheetBox::ListStock ? &KeyFilters::digitsOnly
                                                                        : &KeyFilters::decimal);
        }
    }
    formulaList = new QListWidget(holder);
    formulaList->setObjectName("formulaList");
    formulaList->installEventFilter(this);
    formulaList->hide();
    quickAdd = new QuickAddFrame(session, holder);
    // When quick-add closes, the cursor goes back to the code box of the sheet.
    connect(quickAdd, &QuickAddFrame::closed, this, [this] {
        logic.setFocus(SheetBox::Code);
        sync();
    });

    // The lists open over the rows.
    auto* layers = new QGridLayout(holder);
    layers->setContentsMargins(0, 0, 0, 0);
    // All four widgets share cell (0, 0) of the holder. They are sibling widgets created in this
    // order, so each one paints above those made before it, and the lists cover the rows whenever
    // they are shown.
    layers->addWidget(rowsArea, 0, 0, Qt::AlignTop);
    layers->addWidget(listView, 0, 0, Qt::AlignTop);
    layers->addWidget(formulaList, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    layers->addWidget(quickAdd, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return holder;
}

// The & in each radio label gives it an Alt+1 or Alt+2 shortcut. Only the rupees option is
// filtered by this window. Clicking an option sets the sheet's overall discount mode, then shows
// the sheet again.
QGroupBox* InvoiceSheetWindow::makeDiscountFrame() {
    discountFrame = new QGroupBox("Discount  (Over All)", this);
    discountFrame->setAutoFillBackground(true);
    percentOption = new QRadioButton("&1 Percent", discountFrame);
    percentOption->setObjectName("percentOption");
    rupeesOption = new QRadioButton("&2  Rupees", discountFrame);
    rupeesOption->setObjectName("rupeesOption");
    rupeesOption->installEventFilter(this);
    percentBox = headerBox(SheetBox::Percent, "percentBox");
    amountBox = headerBox(SheetBox::Amount, "amountBox");
    for (QLineEdit* box : {percentBox, amountBox}) {
        // Both boxes take at most five characters and accept decimals. Unlike the row boxes, they
        // have no single-decimal-point guard.
        box->setMaxLength(5);
        KeyFilterEdit::install(box, &KeyFilters::decimal);
    }
    connect(percentOption, &QRadioButton::clicked, this, [this] {
        logic.chooseDiscount(OverallDiscount::Mode::Percent);
        sync();
    });
    connect(rupeesOption, &QRadioButton::clicked, this, [this] {
        logic.chooseDiscount(OverallDiscount::Mode::Rupees);
        sync();
    });
    auto* grid = new QGridLayout(discountFrame);
    grid->addWidget(percentOption, 0, 0);
    grid->addWidget(percentBox, 0, 1);
    grid->addWidget(rupeesOption, 1, 0);
    grid->addWidget(amountBox, 1, 1);
    return discountFrame;
}

// Builds the bottom strip, left to right: the discount frame, the totals, a stretch, the data
// check button at the bottom, then the recovery column. The totals and recovery layouts have no
// parent until addLayout adopts them.
QWidget* InvoiceSheetWindow::makeFigures() {
    auto* figures = new QWidget(this);
    grossLine = label(figures, "grossLine");
    discountLine = label(figures, "totalDiscountLine");
    trackLine = label(figures, "trackLine");
    netLine = label(figures, "netAmountLine");
    recoveryBox = headerBox(SheetBox::Recovery, "recoveryBox");
    recoveryBox->setAutoFillBackground(true);
    // Recovery takes a checked number, like a row's quantity.
    KeyFilterEdit::install(recoveryBox, &KeyFilters::checkedNumber);
    newBalanceLine = label(figures, "newBalanceLine");
    saveThisButton = new QPushButton("Save This", figures);
    saveThisButton->setObjectName("saveThisButton");
    connect(saveThisButton, &QPushButton::clicked, this, [this] {
        // Saves through the sheet, then shows whatever the sheet holds after the save.
        logic.saveThis();
        sync();
    });

    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel("Gross Amount", figures), 0, 0);
    totals->addWidget(grossLine, 0, 1);
    totals->addWidget(new QLabel("Total Discount", figures), 1, 0);
    totals->addWidget(discountLine, 1, 1);
    totals->addWidget(trackLine, 2, 0, 1, 2);
    totals->addWidget(new QLabel("Net Amount", figures), 3, 0);
    totals->addWidget(netLine, 3, 1);
    auto* recovery = new QGridLayout;
    recovery->addWidget(recoveryBox, 0, 0, 1, 2);
    recovery->addWidget(new QLabel("New Bal", figures), 1, 0);
    recovery->addWidget(newBalanceLine, 1, 1);
    recovery->addWidget(saveThisButton, 2, 0, 1, 2);

    dataCheckButton = new QPushButton("Data Chec&king", figures);
    dataCheckButton->setObjectName("dataCheckButton");
    // With no focus, a click on the button leaves the cursor in its box.
    dataCheckButton->setFocusPolicy(Qt::NoFocus);
    connect(dataCheckButton, &QPushButton::clicked, this, &InvoiceSheetWindow::checkData);

    auto* layout = new QHBoxLayout(figures);
    layout->addWidget(makeDiscountFrame());
    layout->addLayout(totals);
    layout->addStretch();
    layout->addWidget(dataCheckButton, 0, Qt::AlignBottom);
    layout->addLayout(recovery);
    return figures;
}
