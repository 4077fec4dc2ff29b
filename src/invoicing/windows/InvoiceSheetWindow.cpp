/*
 * Shows an InvoiceSheet (`logic`) as widgets and feeds keys, focus moves and typing back into it.
 * Every change goes into the logic first. sync then redraws everything from the logic with
 * showState and moves the cursor to the box the logic names with applyFocus. eventFilter finds
 * each watched box's BoxRef in `refs` and routes its key presses to keyPressed and its focus
 * changes to focusEntered and focusLeft. Focus changes from Qt are deferred through syncLater so
 * that they collapse into one sync. The `syncing` flag keeps focus events raised by sync itself
 * from moving the logic's cursor.
 */
#include "invoicing/windows/InvoiceSheetWindow.h"

#include "base/Clock.h"
#include "base/EnterKey.h"
#include "base/Session.h"
#include "data/Database.h"
#include "invoicing/DataCheck.h"
#include "invoicing/RowTexts.h"
#include "invoicing/SheetKeys.h"
#include "invoicing/windows/ItemInformationPanel.h"
#include "invoicing/windows/LookupListView.h"
#include "invoicing/windows/QuickAddFrame.h"
#include "widgets/SheetColours.h"

#include "widgets/WidgetLook.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using WidgetLook::colour;
using WidgetLook::setTextIfChanged;
using WidgetLook::windowFocusChange;

InvoiceSheetWindow::InvoiceSheetWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), logic(session) {
    setObjectName("InvoiceSheetWindow");
    setWindowTitle(sheetTitle);
    setAutoFillBackground(true);

    auto* middle = new QHBoxLayout;
    middle->addWidget(makeRows(), 1);
    panel = new ItemInformationPanel(this);
    panel->setFixedWidth(280);
    middle->addWidget(panel, 0, Qt::AlignTop);
    // A click on the panel's profit line hides the profits and closes the date picker.
    connect(panel, &ItemInformationPanel::profitLineClicked, this, [this] {
        setProfitVisible(false);
        datePicker->hide();
    });

    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader());
    root->addLayout(middle, 1);
    root->addWidget(makeFigures());

    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this,
            [this] { timeLine->setText(this->session.clock().now().toString("hh:mm:ss")); });
    clockTimer->start();
    timeLine->setText(session.clock().now().toString("hh:mm:ss"));

    // The panel starts with the profit visibility the logic holds, and the final sync brings every
    // box into line with the logic.
    panel->setProfitVisible(logic.profitShown());
    applyColours();
    sync();
}

InvoiceSheetWindow::~InvoiceSheetWindow() = default;

// ---- What the main window drives

void InvoiceSheetWindow::newInvoice() {
    // invoiceStarted is emitted only when the logic really started one; the host uses it to
    // restart its snapshot timer.
    const bool started = logic.newInvoice();
    sync();
    if (started)
        Q_EMIT invoiceStarted();
}

void InvoiceSheetWindow::setProfitVisible(bool visible) {
    // The logic and the panel are changed together so they never disagree about the profits.
    logic.setProfitShown(visible);
    panel->setProfitVisible(visible);
}

bool InvoiceSheetWindow::profitVisible() const {
    return logic.profitShown();
}

void InvoiceSheetWindow::setSheetTitle(const QString& title) {
    // The sheet title is what the window shows while there is no customer title.
    sheetTitle = title;
    showHeader();
}

void InvoiceSheetWindow::applyColours() {
    // The colours are read from the database on each call, so a call after they change picks them
    // up.
    const SheetColours colours = SheetColours::read(Database(session));
    colour(this, QPalette::Window, colours.window);
    for (QWidget* framed : std::initializer_list<QWidget*>{discountFrame, previousFrame, panel,
                                                           returnBox, percentOption, rupeesOption})
        colour(framed, QPalette::Window, colours.window);
    for (QLineEdit* box : {recoveryBox, nameBox})
        colour(box, QPalette::Base, colours.window);
    // Each line row applies its own colours, and the rows' area gets the lines colour.
    for (const SheetRowBoxes& row : rows)
        row.applyColours(colours);
    colour(rowsArea, QPalette::Window, colours.lines);
}

// ---- Events

bool InvoiceSheetWindow::eventFilter(QObject* watched, QEvent* event) {
    // `refs` maps each sheet box widget to the box and row it stands for; anything else falls to
    // the checks below.
    const auto found = refs.constFind(watched);
    if (found != refs.constEnd()) {
        const BoxRef ref = *found;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Whether the key is consumed is decided by keyPressed.
            return keyPressed(watched, ref, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            // Focus that comes or goes only because the whole window was activated or left does
            // not move the sheet's cursor.
            if (!windowFocusChange(*static_cast<QFocusEvent*>(event)))
                focusEntered(ref);
            break;
        case QEvent::FocusOut:
            if (!windowFocusChange(*static_cast<QFocusEvent*>(event)))
                focusLeft(ref);
            break;
        default:
            break;
        }
        // Focus events still go on to the default filter.
        return QWidget::eventFilter(watched, event);
    }
    if (watched == formulaList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter picks the formula on the list's current row.
        if (EnterKey::is(key)) {
            chooseFormula();
            return true;
        }
        // Any other key is given to the sheet as if pressed in the formula box, without modifiers;
        // keys it does not handle reach the list.
        if (SheetKeys::press(logic, SheetBox::Formulas, key, Qt::NoModifier) ==
            SheetKeys::Outcome::Handled) {
            sync();
            return true;
        }
        return false;
    }
    if (watched == rupeesOption && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        rupeesOption->setChecked(true);
        logic.chooseDiscount(OverallDiscount::Mode::Rupees);
        sync();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == dateLine) {
        // An amended invoice keeps its own date.
        if (!logic.loadedInvoice().active) {
            datePicker->setSelectedDate(logic.invoiceDate());
            datePicker->move(dateLine->mapToGlobal(QPoint(0, dateLine->height())));
            datePicker->show();
        }
        // The double click is always consumed, even for an amended invoice that shows no picker.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // These presses are not consumed; they pass on to the default filter below.
        if (watched == accountCaption || watched == nameCaption || watched == addressCaption)
            setProfitVisible(true);
        else if (watched->objectName() == "header")
            datePicker->hide();
    }
    return QWidget::eventFilter(watched, event);
}

bool InvoiceSheetWindow::keyPressed(QObject* watched, const BoxRef& ref, QKeyEvent* key) {
    // A box reached by a click or Tab is where the cursor is now.
    logic.focusOn(ref.box, ref.row);
    if (logic.focus() != ref.box) {
        sync();
        return true;
    }
    const auto* edit = qobject_cast<const QLineEdit*>(watched);
    const SheetKeys::Outcome outcome = SheetKeys::press(
        logic, ref.box, key->key(), key->modifiers(), edit ? edit->text() : QString());
    switch (outcome) {
    case SheetKeys::Outcome::Ignored:
        // An ignored key goes on to the widget itself, which is how ordinary typing reaches a box.
        return false;
    case SheetKeys::Outcome::Handled:
        break;
    case SheetKeys::Outcome::Minimise:
        // frame() is the sub-window when the sheet sits in the main window, otherwise its own
        // top-level window.
        frame()->showMinimized();
        Q_EMIT minimised();
        return true;
    case SheetKeys::Outcome::Maximise:
        frame()->showMaximized();
        return true;
    case SheetKeys::Outcome::AnotherSheet:
        Q_EMIT anotherSheetRequested();
        return true;
    case SheetKeys::Outcome::QuickAdd:
        quickAdd->open();
        return true;
    case SheetKeys::Outcome::InvoiceStarted:
        sync();
        Q_EMIT invoiceStarted();
        return true;
    }
    // Only Handled reaches here; every other outcome has already returned.
    sync();
    return true;
}

void InvoiceSheetWindow::focusEntered(const BoxRef& ref) {
    // Hiding or disabling boxes while the sheet is shown moves the cursor on its own; the
    // sheet says where it goes.
    if (syncing)
        return;
    // Nothing to do when the cursor already sits where the logic has it; for row boxes the row
    // must match too.
    if (ref.box == logic.focus() && (!isRowBox(ref.box) || ref.row == logic.cursorRow()))
        return;
    if (isListBox(ref.box)) {
        // Only the list's cursor row takes the cursor.
        syncLater();
        return;
    }
    // A click or Tab into another box moves the logic's cursor there, and the redraw follows once
    // the event loop is free.
    logic.focusOn(ref.box, ref.row);
    syncLater();
}

void InvoiceSheetWindow::focusLeft(const BoxRef& ref) {
    // A row the cursor has already left keeps what its line holds.
    if (isRowBox(ref.box) && ref.row != logic.cursorRow())
        return;
    switch (ref.box) {
    case SheetBox::Account:
        // Once the cursor has settled elsewhere: a move the sheet puts straight back (a Tab
        // it does not take, the frame's own focus moves as it opens) leaves the box alone.
        QTimer::singleShot(0, this, [this] {
            if (logic.focus() == SheetBox::Account)
                return;
            logic.leaveAccount();
            sync();
        });
        return;
    case SheetBox::Code:
        // Code, price, quantity and load-number boxes are settled at once and their texts redrawn;
        // the cursor is not moved here.
        logic.leaveCode();
        break;
    case SheetBox::Price:
        logic.leavePrice();
        break;
    case SheetBox::Quantity:
        logic.leaveQuantity();
        break;
    case SheetBox::LoadNumber:
        logic.leaveLoadNumberBox();
        break;
    case SheetBox::Percent:
        // After the cursor has settled: the totals put it back in a code box.
        QTimer::singleShot(0, this, [this] {
            logic.leavePercent();
            sync();
        });
        return;
    case SheetBox::Amount:
        QTimer::singleShot(0, this, [this] {
            logic.leaveAmount();
            sync();
        });
        return;
    default:
        return;
    }
    // Only the texts are redrawn; moving the cursor here would fight the focus change that is
    // still under way.
    showState();
}

void InvoiceSheetWindow::typed(const BoxRef& ref, const QString& text) {
    // Text from the lookup list, or from a row other than the cursor row, never reaches the logic.
    if (isListBox(ref.box) || (isRowBox(ref.box) && ref.row != logic.cursorRow()))
        return;
    logic.setText(ref.box, text);
}

void InvoiceSheetWindow::chooseFormula() {
    logic.chooseFormula(formulaList->currentRow());
    sync();
}

void InvoiceSheetWindow::checkData() {
    // With no data check attached by the host, the button does nothing.
    if (!dataCheck)
        return;
    // The check runs inside this call. The button stays disabled and the wait cursor stays up
    // until it returns, and the normal cursor is back before the completion message.
    dataCheckButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dataCheck->checkEveryItem();
    QApplication::restoreOverrideCursor();
    dataCheck->announceComplete();
    dataCheckButton->setEnabled(true);
    sync();
}

// ---- Showing the sheet

void InvoiceSheetWindow::sync() {
    // sync can be entered again from the focus changes it causes; only the outermost call clears
    // `syncing`.
    const bool outer = !syncing;
    syncing = true;
    showState();
    applyFocus();
    // Leaving the old box may have changed a text.
    showState();
    if (outer)
        syncing = false;
}

void InvoiceSheetWindow::syncLater() {
    // Several focus events in one turn of the event loop lead to a single sync.
    if (laterPending)
        return;
    laterPending = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before sync runs, so a focus change during this sync can schedule
        // another.
        laterPending = false;
        sync();
    });
}

void InvoiceSheetWindow::showState() {
    showHeader();
    // Each visible row shows its texts and is enabled or disabled as the logic says.
    for (int r = 0; r < InvoiceSheet::VisibleRows; ++r) {
        rows[size_t(r)].show(logic.rowTexts(r));
        rows[size_t(r)].setEnabled(logic.rowEnabled(r));
    }
    showFigures();
    listView->display(logic.lookupList());
    if (logic.formulaListOpen()) {
        // The list is rebuilt only when its entries change or it was hidden, so the row being
        // chosen is kept while it stays open; a rebuilt list starts on its first row.
        if (shownFormulas != logic.formulaEntries() || formulaList->isHidden()) {
            shownFormulas = logic.formulaEntries();
            formulaList->clear();
            formulaList->addItems(shownFormulas);
            formulaList->setCurrentRow(0);
        }
        formulaList->show();
        formulaList->raise();
    } else {
        formulaList->hide();
    }
}

void InvoiceSheetWindow::showHeader() {
    // An empty customer title falls back to the sheet's own title.
    setWindowTitle(logic.customerTitle().isEmpty() ? sheetTitle : logic.customerTitle());
    setTextIfChanged(accountBox, logic.text(SheetBox::Account));
    setTextIfChanged(nameBox, logic.text(SheetBox::CustomerName));
    setTextIfChanged(formBox, logic.text(SheetBox::Form));
    setTextIfChanged(passwordBox, logic.text(SheetBox::Password));
    setTextIfChanged(loadNumberBox, logic.text(SheetBox::LoadNumber));
    loadNumberBox->setEnabled(logic.loadNumberEnabled());
    addressLine->setText(logic.address());
    dateLine->setText(logic.dateText());
    numberLine->setText(logic.invoiceNumberText());
    returnBox->setChecked(logic.returnInvoice());
    balanceCaption->setText(logic.previousBalanceCaption());
    balanceValue->setText(logic.previousBalanceText());
    localSaleLine->setText("Local Sale: " + logic.localSaleText());
    // "S" in green means saved and "N" in red means changed; no marker shows nothing.
    switch (logic.marker()) {
    case InvoiceSheet::Marker::Saved:
        savedMarker->setText("S");
        colour(savedMarker, QPalette::WindowText, Qt::darkGreen);
        break;
    case InvoiceSheet::Marker::Changed:
        savedMarker->setText("N");
        colour(savedMarker, QPalette::WindowText, Qt::red);
        break;
    case InvoiceSheet::Marker::None:
        savedMarker->clear();
        break;
    }
    rowIndicator->setText(logic.rowIndicator());
}

void InvoiceSheetWindow::showFigures() {
    panel->display(logic.information());
    const InvoiceTotals::Figures& figures = logic.figures();
    panel->showProfits(logic.itemProfitText(), logic.itemProfitPositive(), logic.dayProfitText(),
                       figures.profitText(), figures.profitIsLoss());
    grossLine->setText(figures.grossText());
    discountLine->setText(figures.discountText());
    trackLine->setText(logic.saleTrackText());
    netLine->setText(figures.netAmountText());

    const OverallDiscount& discount = logic.overallDiscount();
    const bool percent = discount.mode == OverallDiscount::Mode::Percent;
    // The mode can be neither percent nor rupees, in which case both options are cleared and both
    // boxes disabled.
    const bool rupees = discount.mode == OverallDiscount::Mode::Rupees;
    // Neither option may be chosen, which exclusive buttons cannot show.
    for (QRadioButton* option : {percentOption, rupeesOption})
        option->setAutoExclusive(false);
    percentOption->setChecked(percent);
    rupeesOption->setChecked(rupees);
    // Exclusivity is turned back on so that clicking an option still clears the other.
    for (QRadioButton* option : {percentOption, rupeesOption})
        option->setAutoExclusive(true);
    // Only the box for the chosen mode can be typed in.
    percentBox->setEnabled(percent);
    amountBox->setEnabled(rupees);
    colour(percentOption, QPalette::WindowText, percent ? Qt::blue : Qt::black);
    colour(rupeesOption, QPalette::WindowText, rupees ? Qt::blue : Qt::black);
    setTextIfChanged(percentBox, discount.percentText);
    setTextIfChanged(amountBox, discount.amountText);

    setTextIfChanged(recoveryBox, logic.text(SheetBox::Recovery));
    newBalanceLine->setText(logic.newBalanceText());
    saveThisButton->setEnabled(logic.saveThisEnabled());
}

QWidget* InvoiceSheetWindow::widgetFor(SheetBox box) const {
    switch (box) {
    case SheetBox::Account:
        return accountBox;
    case SheetBox::CustomerName:
        return nameBox;
    case SheetBox::Form:
        return formBox;
    case SheetBox::Percent:
        return percentBox;
    case SheetBox::Amount:
        return amountBox;
    case SheetBox::Recovery:
        return recoveryBox;
    case SheetBox::Password:
        return passwordBox;
    case SheetBox::LoadNumber:
        return loadNumberBox;
    case SheetBox::Formulas:
        return formulaList;
    case SheetBox::ListCode:
    case SheetBox::ListCost:
    case SheetBox::ListSale:
    case SheetBox::ListStock: {
        const LookupList& list = logic.lookupList();
        // A list box is found by its row within the visible part of the list: cursor 12 with top
        // 10 is the third shown row.
        return listView->box(box, list.cursor() - list.top());
    }
    default:
        break;
    }
    // Every other box is in a line row; a cursor row outside the visible rows gives no widget.
    const int row = logic.cursorRow();
    if (row < 0 || row >= InvoiceSheet::VisibleRows)
        return nullptr;
    return rows[size_t(row)].box(box);
}

void InvoiceSheetWindow::applyFocus() {
    // The "Add Item" frame and the date picker keep the cursor while they are open.
    const QWidget* current = QApplication::focusWidget();
    if (quickAdd->isVisible() && current && quickAdd->isAncestorOf(current))
        return;
    QWidget* target = widgetFor(logic.focus());
    // With no widget, or a disabled one, the focus stays where it is.
    if (!target || !target->isEnabled())
        return;
    // setFocus is called only on a real change, so no extra focus events go back through
    // eventFilter.
    if (current != target)
        target->setFocus(Qt::OtherFocusReason);
    // When the logic asks for it, the whole text is selected so the next key replaces it.
    if (logic.focusSelected()) {
        if (auto* edit = qobject_cast<QLineEdit*>(target))
            edit->selectAll();
    }
}

QWidget* InvoiceSheetWindow::frame() {
    // Inside the main window the sheet sits in a sub-window frame, possibly wrapped.
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
        // The first sub-window among the ancestors is the frame; a sheet outside any sub-window
        // uses its top-level window.
        if (outer->inherits("QMdiSubWindow"))
            return outer;
    }
    return window();
}
