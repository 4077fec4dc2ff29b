// The stock entry form's card: the header, the lines, moving between them, a new card.
#include "stock/StockCard.h"

#include "base/Clock.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/LikePattern.h"
#include "data/ListFill.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"

#include <algorithm>

namespace {

// The filter's first entry is blank; index 0 stands for no company, that is, all companies.
const QString BlankEntry(ListFill::blankWidth, ' ');

} // namespace

const QList<CardCell>& StockCard::entryOrder() {
    using C = CardCell;
    // UNT comes before ExpDate here, but leaving UNT to the left goes back to TP (see `moveLeft`).
    static const QList<CardCell> order = {C::Code,  C::Name, C::Batch, C::Cmp,    C::Retail,
                                          C::CpDis, C::TP,   C::Stock, C::Bon,    C::LUnt,
                                          C::STax,  C::Disc, C::UNT,   C::ExpDate};
    return order;
}

StockCard::StockCard(Session& session) : session(session) {
    // Until `open` refills it, the filter holds only the blank entry.
    filter = {BlankEntry};
}

Database StockCard::db() const {
    return Database(session);
}

QDate StockCard::today() const {
    return session.clock().today();
}

void StockCard::message(const QString& text, const QString& title) const {
    session.prompter().message(text, title, Prompter::Icon::None, Prompter::Buttons::Ok);
}

bool StockCard::ask(const QString& text, const QString& title, Prompter::Answer preselected) const {
    return session.prompter().message(text, title, Prompter::Icon::Question,
                                      Prompter::Buttons::YesNo,
                                      preselected) == Prompter::Answer::Yes;
}

long long StockCard::nextCardNumber() const {
    try {
        return SerialNumbers(db()).nextNumber("stcard", "Nbr");
    } catch (const SqlError&) {
        // When numbering fails, the card keeps the number it already shows.
        return number;
    }
}

void StockCard::open() {
    refillFilter("Select Name, SNO from Company order by Name", {});
    try {
        // The highest numeric value among item codes, cut to a whole number. An empty stock table
        // gives null and so "0".
        const QVariant last = db().value("select max(val(itemcode)) as Code from stock");
        lastCode = last.isNull() ? QString("0") : QString::number(qlonglong(last.toDouble()));
    } catch (const SqlError&) {
        lastCode = "0";
    }
    number = nextCardNumber();
    // The month picker starts two years ahead of today.
    pickerDate = today().addMonths(24);
    setFocus(CardBox::PartyCode);
}

const CardLine& StockCard::rowLine(int visibleRow) const {
    const int index = store.lineOfRow(visibleRow);
    // The cursor's row shows the editing buffer, not the stored line, so typing appears before the
    // line is committed.
    return index == store.cursor() ? editing : store.line(index);
}

StockCard::CellLook StockCard::cellLook(int visibleRow, CardCell cell) const {
    // The cursor look wins over every other look, stored line or not.
    if (cursorBox == CardBox::Cell && visibleRow == store.cursorRow() && cell == cursorCell)
        return CellLook::Cursor;
    const int index = store.lineOfRow(visibleRow);
    // Rows below the last stored line always draw plain.
    const bool stored = index >= 0 && index < store.count();
    if (stored && (cell == CardCell::Name || cell == CardCell::Stock || cell == CardCell::Disc))
        return CellLook::Committed;
    return CellLook::Plain;
}

QString StockCard::expiriesText() const {
    if (store.count() == 0)
        return "The card has no lines yet.";
    QStringList texts;
    for (int i = 0; i < store.count(); ++i) {
        const CardLine& each = store.line(i);
        const QString expiry = each[CardCell::ExpDate].trimmed();
        // Lines are numbered from 1; a blank expiry reads "no expiry".
        texts << QString("%1  %2  Batch %3:  %4")
                     .arg(QString::number(i + 1), each[CardCell::Name].trimmed(),
                          each[CardCell::Batch].trimmed(),
                          expiry.isEmpty() ? QString("no expiry") : expiry);
    }
    return texts.join('\n');
}

void StockCard::showExpiries() const {
    message(expiriesText(), "Expiry Dates");
}

QString StockCard::loadCardText() const {
    return cursorBox == CardBox::LoadCard ? loadText : QString("End");
}

QString StockCard::totalText() const {
    return Rounding::formatted(cardTotal, 2);
}

void StockCard::setFocus(CardBox box, CardCell cell, bool selected) {
    cursorBox = box;
    cursorCell = cell;
    cursorSelected = selected;
    // Each time the load box takes the cursor it starts empty.
    if (box == CardBox::LoadCard)
        loadText.clear();
}

// ---- Company filter

void StockCard::refillFilter(const QString& sql, const QVariantList& params) {
    try {
        if (const auto entries = ListFill::entries(db(), sql, params, true, true)) {
            filter = *entries;
            filterIndex = 0;
        }
    } catch (const SqlError&) {
    }
}

void StockCard::searchCompanies(const QString& typed) {
    refillFilter("Select Name, SNO from Company  where Name like ? escape '\\' order by Name",
                 {LikePattern::startingWith(typed)});
}

void StockCard::chooseFilter(int index) {
    // An index out of range falls back to 0, which means all companies.
    filterIndex = index >= 0 && index < filter.size() ? index : 0;
}

int StockCard::filterCompany() const {
    if (filterIndex <= 0 || filterIndex >= filter.size())
        return 0;
    // The company's serial number is read from the entry's last five characters; an entry ending
    // in "   12" gives 12. Index 0, the blank entry, gives 0.
    return int(TypedNumber::valueOf(filter[filterIndex].right(5).trimmed()));
}

// ---- Keys

void StockCard::enter() {
    switch (cursorBox) {
    case CardBox::Cell:
        enterCell();
        break;
    case CardBox::PartyCode:
        enterParty();
        break;
    case CardBox::LoadCard:
        enterLoadCard();
        break;
    case CardBox::Paid:
        enterPaid();
        break;
    case CardBox::ItemPicker:
        pickerEnter();
        break;
    case CardBox::PartyList:
    case CardBox::CompanyList:
        listEnter();
        break;
    case CardBox::MonthPicker:
        monthEnter(pickerDate);
        break;
    }
}

void StockCard::focusOn(CardBox box, CardCell cell) {
    // A click on the box that already has the cursor does nothing; for the grid, only the same
    // cell counts.
    if (box == cursorBox && (box != CardBox::Cell || cell == cursorCell))
        return;
    // When the current cell refuses to be left, the click is ignored.
    if (cursorBox == CardBox::Cell && !leaveCell(cursorCell))
        return;
    // Leaving the party code box runs its lookup before the cursor moves.
    if (cursorBox == CardBox::PartyCode && box != CardBox::PartyCode)
        leaveParty();
    setFocus(box, cell);
}

// ---- Lines

void StockCard::recomputeTotal() {
    double sum = 0;
    for (const CardLine& each : store.lines())
        sum += each.number(CardCell::Net);
    // The sum is rounded to two places, so the shown total and `cardTotal` agree.
    cardTotal = Rounding::formattedValue(sum, 2);
}

void StockCard::clearLabels() {
    companyText.clear();
    stockText.clear();
}

void StockCard::moveToLine(int target) {
    // The cursor never goes past the store's last line.
    store.moveCursor(std::min(target, MaxLines - 1));
    editing = store.cursorLine();
    // Both cell locks belong to one line and are cleared on every move.
    companyCellLocked = false;
    unitsCellLocked = false;
    clearLabels();
    if (store.cursorOnLine()) {
        // Company and stock labels are looked up only for a stored line, and only from a result
        // whose code matches exactly.
        const QList<CardItem> found = CardItem::find(db(), editing[CardCell::Code], 0);
        for (const CardItem& item : found) {
            if (item.code == editing[CardCell::Code]) {
                companyText = item.companyText();
                stockText = item.stockText();
                break;
            }
        }
    }
    setFocus(CardBox::Cell, CardCell::Code);
}

void StockCard::moveDown() {
    if (!store.cursorOnLine())
        return;
    moveToLine(store.cursor() + 1);
}

void StockCard::moveUp() {
    // Going up from the first line leaves the grid for the party code box. Any typing on that line
    // is discarded first, by reloading the stored copy.
    if (store.cursor() == 0) {
        editing = store.cursorLine();
        setFocus(CardBox::PartyCode);
        return;
    }
    moveToLine(store.cursor() - 1);
}

void StockCard::moveLeft() {
    if (cursorBox != CardBox::Cell)
        return;
    if (cursorCell == CardCell::UNT) {
        focusOn(CardBox::Cell, CardCell::TP);
        return;
    }
    const qsizetype at = entryOrder().indexOf(cursorCell);
    // `indexOf` gives -1 for a cell that is not in the entry order, and 0 for Code; in both cases
    // the cursor stays.
    if (at > 0)
        focusOn(CardBox::Cell, entryOrder()[at - 1]);
}

void StockCard::home() {
    if (isSaved) {
        // A non-numeric paid text, such as the default "Credit", is cleared so the box opens
        // empty.
        if (!TypedNumber::isNumber(paid))
            paid.clear();
        setFocus(CardBox::Paid);
        return;
    }
    message("Fisrt save the Stock Card, please", "Stock NOT saved!");
}

void StockCard::end() {
    // With unsaved lines on the card, the load box stays closed until the card is saved or
    // refreshed.
    if (store.count() > 0 && !isSaved) {
        message(" Save or Refresh the stock please", "Refresh");
        return;
    }
    setFocus(CardBox::LoadCard);
}

void StockCard::undoLine() {
    // Discards the typing on the current line by reloading its stored copy, or an empty line past
    // the end.
    editing = store.cursorLine();
    setFocus(CardBox::Cell, CardCell::Code);
}

void StockCard::deleteLine() {
    if (isSaved) {
        message("Cant not make changes to a saved Stock", "No Changes");
        return;
    }
    if (!store.cursorOnLine()) {
        message("Sorry ! Can't delete an empty row !", "Empty Row");
        return;
    }
    if (!ask("Do you want to delete this row?", "Deletion", Prompter::Answer::No))
        return;
    store.removeAt(store.cursor());
    // The lines after the removed one move down by one, so their Index cells are renumbered from
    // the cursor onward.
    for (int i = store.cursor(); i < store.count(); ++i)
        store.at(i)[CardCell::Index] = QString::number(i);
    recomputeTotal();
    // The cursor stays on the same index, which now holds the line that followed, or the empty
    // line.
    moveToLine(store.cursor());
}

void StockCard::restoreLines(const QList<CardLine>& restored) {
    // At most `MaxLines - 1` lines are kept, leaving room for the empty line the cursor goes to.
    store.restore(restored, MaxLines - 1);
    for (int i = 0; i < store.count(); ++i)
        store.at(i)[CardCell::Index] = QString::number(i);
    recomputeTotal();
    editing = CardLine();
    setFocus(CardBox::Cell, CardCell::Code);
}

// ---- A new card, the save

QString StockCard::pendingPaymentText() {
    return "The amount paid for this card is not saved yet: the card stays as it was saved. "
           "Leave it?";
}

bool StockCard::confirmLeavingPayment() const {
    // Only a pending payment asks; otherwise leaving is allowed at once.
    return !pendingPayment || ask(pendingPaymentText(), pendingPaymentTitle());
}

bool StockCard::newCard() {
    // The unsaved-lines question comes first; the pending payment is asked about only after that
    // is answered Yes.
    if (store.count() > 0 && !isSaved &&
        !ask("This List is NOT saved!. Do You want to Refresh?", "NOT Saved!"))
        return false;
    if (!confirmLeavingPayment())
        return false;
    clearCard();
    // The number is taken after the clear, so a failure keeps the old card's number.
    number = nextCardNumber();
    setFocus(CardBox::PartyCode);
    return true;
}

void StockCard::clearCard() {
    // Resets the lines, flags, party, paid text and figures to the values of a new card. The card
    // number, company filter and last code are left as they are.
    store.clear();
    editing = CardLine();
    cardTotal = 0;
    returning = false;
    isSaved = false;
    isAmending = false;
    isPaid = false;
    pendingPayment = false;
    cardDate = {};
    previousParty = 0;
    totalLoaded = 0;
    unpaid = 0;
    payableFigure = 0;
    balanceFigure = 0;
    party = "Party Name";
    partyCode.clear();
    paid = "Credit";
    balanceCaptionText = "Old Balance:";
    companyCellLocked = false;
    unitsCellLocked = false;
    picker.close();
    closeLists();
    clearLabels();
}
