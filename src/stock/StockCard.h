#pragma once

#include "base/LineStore.h"
#include "base/PickList.h"
#include "base/Prompter.h"
#include "stock/CardItem.h"
#include "stock/CardLine.h"
#include "stock/CompanyRecord.h"
#include "stock/PartyRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

class CardSaving;
class Database;
class Session;
struct CardDraft;
struct CardPosted;
struct SavedCard;

// Where the cursor of the stock entry form is. `Cell` means a cell of the current line.
enum class CardBox {
    PartyCode,
    Paid,
    LoadCard,
    Cell,
    ItemPicker,
    PartyList,
    CompanyList,
    MonthPicker,
};

// One stock card on the stock entry form: the header, the store of 500 card lines, the
// cursor and every rule of typing, checking and committing a line (StockCardEntry.cpp),
// choosing the party (StockCardParty.cpp, through PartyChoice), loading a saved card for
// amendment (StockCardLoading.cpp, through SavedCard) and starting a new one. The item
// picker and the party and company lists are one PickList each. The window shows what it
// holds and turns keys into its calls through StockKeys; every message goes through the
// session's prompter. The save and the payment (StockCardSave.cpp) ask their questions
// first, hand the card as a value (CardDraft) to its CardSaving, show the result, then
// print the stored card.
class StockCard {
public:
    static constexpr int MaxLines = 500;
    // No discount is taken once the card has this many lines, so no further line completes.
    static constexpr int DiscountLineLimit = 499;
    static constexpr int VisibleRows = 12;
    static constexpr int PickerRows = 8;
    static constexpr double LargestCompanyDiscount = 80;
    // Cells in the order Enter walks them.
    static const QList<CardCell>& entryOrder();

    explicit StockCard(Session& session);

    // The save, payment and printout, given by the window's owner; the card does not own it.
    void setPosting(CardSaving* posting) { poster = posting; }

    // The form opens: the company filter, the last code, the next card number.
    void open();

    // ---- Lines and the grid
    int lineCount() const { return store.count(); }
    int currentLine() const { return store.cursor(); }
    int firstVisibleLine() const { return store.firstVisible(); }
    int cursorRow() const { return store.cursorRow(); }
    const CardLine& line(int index) const { return store.line(index); }
    std::span<const CardLine> lines() const { return store.lines(); }
    // What a grid row shows: the cursor row shows what is being typed.
    const CardLine& rowLine(int visibleRow) const;
    bool rowEnabled(int visibleRow) const { return store.rowEnabled(visibleRow); }
    // The current line is a stored one (it shows the committed colours).
    bool currentCommitted() const { return store.cursorOnLine(); }
    // How a grid cell is drawn: the cell with the cursor, a stored line's Name, Stock and
    // Disc, or as every other cell.
    enum class CellLook { Plain, Cursor, Committed };
    CellLook cellLook(int visibleRow, CardCell cell) const;
    // A click on the form's heading: the card's lines with their batches and expiries, said
    // in one message.
    void showExpiries() const;
    QString expiriesText() const;

    // ---- Cursor
    CardBox focus() const { return cursorBox; }
    CardCell focusCell() const { return cursorCell; }
    bool focusSelected() const { return cursorSelected; }
    bool companyLocked() const { return companyCellLocked; }
    bool unitsLocked() const { return unitsCellLocked; }

    // ---- Texts
    QString text(CardCell cell) const { return editing[cell]; }
    void setText(CardCell cell, const QString& text) { editing[cell] = text; }
    const QString& partyCodeText() const { return partyCode; }
    void setPartyCodeText(const QString& text) { partyCode = text; }
    const QString& partyName() const { return party; }
    const QString& paidText() const { return paid; }
    void setPaidText(const QString& text) { paid = text; }
    // "End" whenever the box does not have the cursor.
    QString loadCardText() const;
    void setLoadCardText(const QString& text) { loadText = text; }
    QString cardNumberText() const { return "Card No : " + QString::number(number); }
    long long cardNumber() const { return number; }
    void setCardNumber(long long value) { number = value; }
    const QString& lastCodeText() const { return lastCode; }
    QString itemCountText() const { return QString::number(store.count()); }
    double total() const { return cardTotal; }
    QString totalText() const;
    const QString& companyLabel() const { return companyText; }
    const QString& stockLabel() const { return stockText; }
    const QString& balanceCaption() const { return balanceCaptionText; }
    long long payable() const { return payableFigure; }
    long long shownBalance() const { return balanceFigure; }
    bool returnTicked() const { return returning; }

    // ---- Company filter ("Purchase From:" and its "Search" box)
    const QStringList& filterEntries() const { return filter; }
    int filterChoice() const { return filterIndex; }
    void searchCompanies(const QString& typed);
    void chooseFilter(int index);
    // The company the item look-ups are kept to, 0 for all.
    int filterCompany() const;

    // ---- Pick lists
    const QList<CardItem>& pickerItems() const { return picker.all(); }
    int pickerTop() const { return picker.top(); }
    int pickerCursor() const { return picker.cursor(); }
    static QString pickerHeading();
    static QString pickerRowText(const CardItem& item);
    // The rows of the open party or company list.
    QStringList listEntries() const;
    int listCursor() const;
    QDate monthPickerValue() const { return pickerDate; }

    // ---- Keys of the grid
    void enter();
    void moveUp();
    void moveDown();
    void moveLeft();
    // The cursor reached a cell by a click; the cell of the current line takes it.
    void focusOn(CardBox box, CardCell cell = CardCell::Code);
    void home();
    void end();
    void undoLine();
    void deleteLine();
    // F12; false when the shop keeper keeps the unsaved card.
    bool newCard();
    // F5 (print false) and F4 (print true).
    void requestSave(bool print);
    void tickReturn() { returning = true; }
    void setReturn(bool ticked) { returning = ticked; }
    void unlockUnits() { unitsCellLocked = false; }
    // "Save" and "Print" commands. Only a stored card prints: a card that is neither saved
    // nor loaded says so.
    void save();
    void print();
    // The card as the save and the payment take it.
    CardDraft draft() const;

    // ---- Pickers and lists
    void pickerUp();
    void pickerDown();
    void pickerEnter();
    void pickerEscape();
    void listUp();
    void listDown();
    void listEnter();
    void listEscape();
    // Enter in the month picker with its value.
    void monthEnter(const QDate& month);

    // ---- Header boxes
    void enterParty();
    void leaveParty();
    void partyEnd();
    void enterLoadCard();
    void loadCardHome();
    void loadCardEscape();
    void enterPaid();
    void paidEnd();

    // ---- State for the save, the payment and the autosave
    bool saved() const { return isSaved; }
    bool amending() const { return isAmending; }
    bool paidEntered() const { return isPaid; }
    // "Do you want to Credit Section?" answered Yes and no amount saved in "Paid:" since.
    bool paymentPending() const { return pendingPayment; }
    // Leaving a card whose payment is pending (F12, New, closing the form) asks first;
    // false when the shop keeper stays to enter it.
    bool confirmLeavingPayment() const;
    static QString pendingPaymentText();
    static QString pendingPaymentTitle() { return "Paid"; }
    QDate amendedDate() const { return cardDate; }
    long long oldParty() const { return previousParty; }
    double loadedTotal() const { return totalLoaded; }
    double unpaidPart() const { return unpaid; }
    // The party of the code in the "Party Code:" box, looked up as Enter there does for one
    // account: name, payable and balance; "Unknown" when there is none.
    void choosePartyByCode();
    void setPartyCode(const QString& code, const QString& name) {
        partyCode = code;
        party = name;
    }
    // Puts lines into the store (a loaded card, a restored copy): the total follows, and the
    // cursor goes to the empty line after them with the last 11 above it.
    void restoreLines(const QList<CardLine>& restored);
    // Clears the card without asking (after a confirmed new card, before a restore).
    void clearCard();
    void setFocus(CardBox box, CardCell cell = CardCell::Code, bool selected = false);
    QDate today() const;
    Database db() const;
    Session& workstation() const { return session; }

private:
    void enterCell();
    void enterCode();
    void enterName();
    void enterBatch();
    void enterCompany();
    void enterRetail();
    void enterCompanyDiscount();
    void enterTradePrice();
    void enterStock();
    void enterBonus();
    void enterLoose();
    void enterSalesTax();
    void enterDiscount();
    void enterUnits();
    void commitLine();
    // The lines sent back to the party instead of saved: the questions, then PurchaseReturn.
    void returnStock();
    // The rule of leaving a cell; false when the cursor has to stay.
    bool leaveCell(CardCell cell);
    // Says why the number typed into a cell is refused and keeps the cursor there with the
    // text selected; false for an accepted number, an empty cell or a cell of text.
    bool refusedNumber(CardCell cell);
    void moveOn(CardCell cell, bool selected = false);
    bool quantityMissing() const;
    void fillFromItem(const CardItem& item);
    void chooseParty(long long accno, const QString& name, double amount);
    double latestOpening(long long accno) const;
    void loadCard(long long nbr);
    void takeSavedCard(long long nbr, const SavedCard& saved);
    void moveToLine(int target);
    void recomputeTotal();
    void clearLabels();
    void closeLists();
    void refillFilter(const QString& sql, const QVariantList& params);
    void message(const QString& text, const QString& title) const;
    bool ask(const QString& text, const QString& title,
             Prompter::Answer preselected = Prompter::Answer::Yes) const;
    long long nextCardNumber() const;
    // The payable figure, the shown balance and its caption after a save or payment.
    void showPartyFigures(double payableAmount, const QString& caption);
    // A save or payment found made after its answer was lost, said before its result shows.
    void sayNotice(const CardPosted& result);
    // A save or payment that was not done: the party code is refused or the error is shown.
    void refused(const CardPosted& result);

    Session& session;
    CardSaving* poster = nullptr;

    LineStore<CardLine> store{MaxLines, VisibleRows};
    CardLine editing;
    double cardTotal = 0;

    CardBox cursorBox = CardBox::PartyCode;
    CardCell cursorCell = CardCell::Code;
    bool cursorSelected = false;
    bool companyCellLocked = false;
    bool unitsCellLocked = false;

    QString partyCode;
    QString party = "Party Name";
    QString paid = "Credit";
    QString loadText;
    long long number = 1;
    QString lastCode = "0";
    QString companyText;
    QString stockText;
    QString balanceCaptionText = "Old Balance:";
    long long payableFigure = 0;
    long long balanceFigure = 0;
    bool returning = false;

    QStringList filter;
    int filterIndex = 0;

    PickList<CardItem> picker{PickerRows};
    // At most one of the two lists is open; the window's list scrolls itself.
    PickList<PartyRecord> parties{PickerRows};
    PickList<CompanyRecord> companies{PickerRows};
    QDate pickerDate;

    bool isSaved = false;
    bool isAmending = false;
    bool isPaid = false;
    bool pendingPayment = false;
    QDate cardDate;
    long long previousParty = 0;
    double totalLoaded = 0;
    double unpaid = 0;
};
