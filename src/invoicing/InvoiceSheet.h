#pragma once

#include "base/LineStore.h"
#include "base/Prompter.h"

#include "invoicing/InvoiceDraft.h"
#include "invoicing/InvoiceTotals.h"
#include "invoicing/ItemInformation.h"
#include "invoicing/LoadedInvoice.h"
#include "invoicing/LookupList.h"
#include "invoicing/OverallDiscount.h"
#include "invoicing/RowTexts.h"
#include "invoicing/SheetBox.h"
#include "invoicing/SheetLine.h"
#include "invoicing/SheetOptions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

class Database;
class InvoiceNumberReservation;
class InvoiceSaving;
class Session;
struct ItemRecord;

// One invoice sheet: the header, the store of 500 lines with the cursor and the visible
// rows (a LineStore), and the rules of item entry, navigation and the invoice's figures.
// The window shows what it holds and turns keys into its calls through SheetKeys; after
// each call the window redraws from it and puts the cursor in focus(). Every message goes
// through the session's prompter. Each open sheet window has its own InvoiceSheet.
class InvoiceSheet {
public:
    static constexpr int MaxLines = 500;
    // A code is looked up only while the invoice has fewer lines than this.
    static constexpr int LookupLineLimit = 499;
    static constexpr int VisibleRows = 11;
    // Accounts 1 to 3 are counter sales.
    static constexpr long long LastCounterAccount = InvoiceDraft::LastCounterAccount;
    static constexpr double HighestLineDiscount = 90;

    enum class Marker { None, Saved, Changed };

    explicit InvoiceSheet(Session& session);
    ~InvoiceSheet();
    InvoiceSheet(const InvoiceSheet&) = delete;
    InvoiceSheet& operator=(const InvoiceSheet&) = delete;

    // The work of the save and the invoice numbers, given by the window's
    // owner; the sheet does not own them.
    void setSaving(InvoiceSaving* saving) { saver = saving; }
    void setNumberReservation(InvoiceNumberReservation* numbers) { reservation = numbers; }

    // ---- Lines and rows
    int lineCount() const { return store.count(); }
    int currentLine() const { return store.cursor(); }
    int firstVisibleLine() const { return store.firstVisible(); }
    int cursorRow() const { return store.cursorRow(); }
    // Lines at or past the line count are empty.
    const SheetLine& line(int index) const { return store.line(index); }
    std::span<const SheetLine> lines() const { return store.lines(); }
    // What the boxes of a visible row (0 to 10) show: the cursor row shows what is being
    // typed, the others their lines.
    RowTexts rowTexts(int visibleRow) const;
    // Rows after the first empty one are disabled.
    bool rowEnabled(int visibleRow) const { return store.rowEnabled(visibleRow); }
    // "3 / 12": the cursor's line (from 1) and the line count.
    const QString& rowIndicator() const { return indicator; }

    // ---- Cursor
    SheetBox focus() const { return cursorBox; }
    bool focusSelected() const { return cursorSelected; }

    // ---- Texts of the boxes
    QString text(SheetBox box) const;
    // What the shop keeper typed; row boxes are those of the cursor row.
    void setText(SheetBox box, const QString& text);
    const QString& address() const { return customerAddress; }
    // "INVOICE FOR " + the customer; empty until one is chosen.
    const QString& customerTitle() const { return title; }
    QString invoiceNumberText() const;
    long long invoiceNumber() const { return number; }
    QDate invoiceDate() const { return date; }
    QString dateText() const { return date.toString("dd - MM - yyyy"); }
    bool returnInvoice() const { return returning; }
    long long accountNumber() const { return account; }
    bool counterSale() const { return account <= LastCounterAccount; }

    // ---- Figures
    const InvoiceTotals::Figures& figures() const { return totals; }
    const OverallDiscount& overallDiscount() const { return discount; }
    double runningProfit() const { return profitRun; }
    double runningGross() const { return grossRun; }
    long long runningQuantity() const { return quantityRun; }
    const ItemInformation& information() const { return panel; }
    const QString& itemProfitText() const { return itemProfit; }
    bool itemProfitPositive() const { return itemProfitAbove; }
    QString dayProfitText() const;
    const QString& previousBalanceCaption() const { return balanceCaption; }
    const QString& previousBalanceText() const { return balanceText; }
    double previousBalance() const { return balance; }
    const QString& newBalanceText() const { return newBalance; }
    QString localSaleText() const;
    const QString& saleTrackText() const { return saleTrack; }
    Marker marker() const { return savedMarker; }
    bool saveThisEnabled() const { return saveThisOn; }
    bool profitShown() const { return profitLines; }
    void setProfitShown(bool shown) { profitLines = shown; }

    // ---- State flags
    bool changedRow() const { return rowChanged; }
    bool saved() const { return isSaved; }
    bool afterSave() const { return savedLock; }
    bool skipDoubleEntry() const { return skipDouble; }
    bool snapshotCurrent() const { return snapshotTaken; }
    void setSnapshotCurrent(bool taken) { snapshotTaken = taken; }
    LoadedInvoice& loadedInvoice() { return loaded; }
    const LoadedInvoice& loadedInvoice() const { return loaded; }
    LookupList::Mode listMode() const { return list.mode(); }
    const LookupList& lookupList() const { return list; }
    const QStringList& formulaEntries() const { return formulas; }
    bool formulaListOpen() const { return !formulas.isEmpty(); }

    // ---- Header keys
    void enterAccount();
    void leaveAccount();
    void enterCustomerName();
    void enterForm();
    void accountDown();
    void nameUp();

    // ---- Row keys
    void enterCode();
    void escapeCode();
    void leaveCode();
    void enterName();
    void enterPrice();
    void leavePrice();
    void enterQuantity();
    void leaveQuantity();
    void enterDiscount();
    void moveUp();
    void moveDown();
    void moveToFirstLine();
    void moveToLastLine();
    void moveLeft();
    // The cursor reached a box by Tab or a click; another row is a move to its line.
    void focusOn(SheetBox box, int visibleRow = -1);
    void undoRow();
    void deleteRow();
    // F12; false when the shop keeper keeps the unsaved invoice.
    bool newInvoice();
    // F5 (print false) and F4 (print true), from the code box or the discount box.
    void requestSave(bool print);
    void toggleReturn();
    // ---- Loading a saved invoice: End, the administrator password, the number
    void goToPassword();
    void enterPassword();
    void leavePassword();
    bool loadNumberEnabled() const { return loadNumberOn; }
    // Getting the cursor empties the number box; losing it shows "End" and disables it.
    void enterLoadNumberBox();
    void leaveLoadNumberBox();
    // Enter in the number box.
    void loadInvoice();
    // Escape or Up in the number box.
    void escapeLoadNumber();

    // ---- Lookup list and formula list
    void listUp();
    void listDown();
    void listEnter();
    void listEscape();
    // Ctrl+Right on a row's code: to its unit cost box (item list).
    void listToCost();
    // Right and Left between the cost, sale price and stock boxes.
    void listRight();
    void listLeft();
    // Enter in the cost or sale price box of the list's cursor row.
    void listEnterPrice(SheetBox box, const QString& typed);
    void openFormulas();
    void chooseFormula(int index);
    void closeFormulas();

    // ---- Over-all discount, recovery, "Save This"
    void chooseDiscount(OverallDiscount::Mode mode);
    void leavePercent();
    void enterPercent();
    // False when the amount is refused and the cursor stays in the box.
    bool leaveAmount();
    // Home: from the code box only on a saved invoice.
    void recovery(bool fromCodeBox);
    void enterRecoveryBox();
    void enterRecovery();
    void saveThis();
    // The totals routine; runs after every change of a line and when a discount box is left.
    void recalculate();

    // ---- For the save, the payment, loading and the snapshot
    // Runs the loss question when the invoice profit is below 0; false when the answer is No.
    bool confirmLoss() const;
    static QString lossQuestionText();
    static QString lossQuestionTitle() { return "Negative Profit"; }
    // Sums the running profit, gross and quantity over all lines again.
    void resumRunningFigures();
    void markSaved();
    // The amended save writes for the customer in the account box, which a loaded invoice
    // does not take while it is edited.
    void adoptTypedAccount();
    // After an amended save: the saved lines are written again and nothing is left to undo.
    void forgetSavedLines();
    void setPreviousBalance(const QString& caption, double value);
    // Puts a customer into the header (a restored snapshot, an amended invoice): account,
    // name, address and the balance rounded to 2 decimals; the account counts from now.
    void setCustomer(const CustomerRecord& customer);
    void setSaveThisEnabled(bool enabled) { saveThisOn = enabled; }
    void setRecoveryText(const QString& text) { recoveryText = text; }
    void setDayProfit(double value) { dayProfit = value; }
    void setLocalSale(double value) { localSale = value; }
    // What F4 asked for: the invoice is printed after its payment (or "Save This").
    bool printRequested() const { return printRequest; }
    void setPrintRequested(bool requested) { printRequest = requested; }
    // A bill saved on credit waits for "Save This" to record what was received; leaving it
    // asks first.
    bool paymentPending() const { return pendingPayment; }
    void setPaymentPending(bool pending) { pendingPayment = pending; }
    // False when the shop keeper keeps the sheet to press "Save This".
    bool confirmLeavingPayment() const;
    static QString pendingPaymentText();
    static QString pendingPaymentTitle() { return "Save This"; }
    // The invoice as it stands, for its save: an empty account box is a counter sale.
    InvoiceDraft draft() const;
    void setInvoiceNumber(long long value) { number = value; }
    void setInvoiceDate(const QDate& value);
    // Puts lines into the store (a loaded invoice, a restored snapshot): the cursor goes to
    // the empty line after them with the last 10 above it, and the figures follow.
    void restoreLines(const QList<SheetLine>& restored);
    void reserveInvoiceNumber();
    void setFocus(SheetBox box, bool selected = false);

private:
    // A key takes the cursor out of the account box: its leave rule runs.
    void leaveAccountBox();
    Database db() const;
    void loadEditRow();
    void applyItem(const ItemRecord& item, bool fromFormula, const SheetOptions& options);
    // The double-entry check; on a duplicate it says so and puts the stored code back.
    bool refusedAsDouble(const QString& code, Qt::CaseSensitivity sensitivity,
                         const SheetOptions& options);
    void refreshInformation(ItemInformation::ExpirySource source);
    void refreshForLine();
    void clearInformation();
    bool moveTo(int target, SheetBox box);
    bool sayIncompleteChanges() const;
    void updateIndicator();
    void fillCustomer(const CustomerRecord& customer, double customerBalance);
    QString nextFormNumber() const;
    // Loading steps 3 to 11 after the sheet was reset; false when there is no such invoice.
    bool fillLoaded(long long invno);
    void completeLine();
    // Says why the number typed into a box is refused and keeps the cursor in the box with
    // its text selected; false when the box holds an accepted number or nothing.
    bool refusedNumber(SheetBox box);
    // The new-invoice reset without its question.
    void startNewInvoice();
    void clearLines();
    void resetHeader();
    double shownUnitCost() const { return panel.known ? panel.unitCost : 0; }
    // The batches the line would take: several named on the warning line; an expired one
    // named there and asked about, or refused when the shop refuses expired batches.
    bool batchesConfirmed(const ItemRecord& item, long long units);
    void message(const QString& text, const QString& title) const;
    // The sheet's careful questions have No preselected.
    bool ask(const QString& text, const QString& title,
             Prompter::Answer preselected = Prompter::Answer::No) const;

    Session& session;
    InvoiceSaving* saver = nullptr;
    InvoiceNumberReservation* reservation = nullptr;

    LineStore<SheetLine> store{MaxLines, VisibleRows};
    RowTexts editing;
    QString editingCode; // the code of the line being edited: exempt from the double check
    QString indicator = "0 / 0";

    SheetBox cursorBox = SheetBox::Account;
    bool cursorSelected = false;

    QString accountText;
    QString customerName;
    QString customerAddress;
    QString formText;
    QString passwordText;
    QString loadNumberText = "End";
    bool loadNumberOn = false;
    QString title;
    long long account = 0;
    long long number = 0;
    QDate date;
    bool returning = false;

    OverallDiscount discount;
    InvoiceTotals::Figures totals;
    double profitRun = 0;
    double grossRun = 0;
    long long quantityRun = 0;
    ItemInformation panel;
    QString itemProfit = "0.00";
    bool itemProfitAbove = false;
    double dayProfit = 0;
    double localSale = 0;
    QString balanceCaption = "Prev Balance :";
    QString balanceText;
    double balance = 0;
    QString recoveryText = "Recovery";
    QString newBalance;
    QString saleTrack;
    Marker savedMarker = Marker::None;
    bool saveThisOn = false;
    bool profitLines = false;
    bool printRequest = false;
    bool pendingPayment = false;

    bool rowChanged = false;
    bool isSaved = false;
    bool savedLock = false;
    bool skipDouble = false;
    bool snapshotTaken = false;
    LoadedInvoice loaded;
    LookupList list;
    QStringList formulas;
};
