// Typing a card line: the rule of each cell in entry order, the item picker and the company
// list, and committing the line.
#include "stock/StockCard.h"

#include "base/IsoDateText.h"
#include "base/MonthText.h"
#include "base/NumberRule.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/RecordAccess.h"
#include "stock/CompanyChoice.h"
#include "stock/PurchaseArithmetic.h"
#include "stock/WordCase.h"

#include <optional>

using PurchaseArithmetic::money;

namespace {

// Reads the typed text as a number with TypedNumber and writes it back as PurchaseArithmetic's
// money text, so every money cell of a line is held in one form.
QString moneyOf(const QString& text) {
    return money(TypedNumber::valueOf(text));
}

// Only an empty cell or the exact text "0" counts here, so a cell holding "0.00" or " 0" passes as
// filled.
bool emptyOrZero(const QString& text) {
    return text.isEmpty() || text == "0";
}

// The month form of the expiry cell and the month picker: a three-letter month, a dash and a
// four-digit year.
const QString MonthPattern = "MMM-yyyy";

// The cells that hold numbers, with the kind each holds.
std::optional<NumberRule> ruleOf(CardCell cell) {
    using Kind = NumberRule::Kind;
    // Cells not listed here, such as Code, Name, Batch, Cmp and ExpDate, get no rule, and
    // refusedNumber never refuses them.
    switch (cell) {
    case CardCell::Retail:
        return NumberRule(Kind::Money, "retail price");
    case CardCell::CpDis:
        return NumberRule(Kind::Percent, "company discount");
    case CardCell::TP:
        return NumberRule(Kind::Money, "trade price (TP)");
    case CardCell::Stock:
        return NumberRule(Kind::Quantity, "stock");
    case CardCell::Bon:
        return NumberRule(Kind::Quantity, "bonus");
    case CardCell::LUnt:
        return NumberRule(Kind::Quantity, "loose units");
    case CardCell::STax:
        return NumberRule(Kind::Money, "sales tax");
    case CardCell::Disc:
        // A negative discount adds to the cost.
        return NumberRule(Kind::SignedPercent, "discount");
    case CardCell::UNT:
        return NumberRule(Kind::Quantity, "units in a pack");
    default:
        return std::nullopt;
    }
}

} // namespace

// Returns true when the cell holds a number its rule refuses. The rule's check speaks to the user
// through the session's prompter. The cursor then goes back to the cell with its text selected, so
// the next keys replace the bad number. A cell with no rule returns false at once.
bool StockCard::refusedNumber(CardCell cell) {
    const std::optional<NumberRule> rule = ruleOf(cell);
    if (!rule || rule->check(editing[cell], session.prompter()))
        return false;
    setFocus(CardBox::Cell, cell, true);
    return true;
}

// Handles the Enter key in the cell under the cursor. A refused number stops everything here, so
// none of the per-cell steps below runs on it. Enter in the expiry cell commits the whole line.
void StockCard::enterCell() {
    // The company discount says "Extra Large" first: its leaving rule checks it.
    if (cursorCell != CardCell::CpDis && refusedNumber(cursorCell))
        return;
    switch (cursorCell) {
    case CardCell::Code:
        enterCode();
        break;
    case CardCell::Name:
        enterName();
        break;
    case CardCell::Batch:
        enterBatch();
        break;
    case CardCell::Cmp:
        enterCompany();
        break;
    case CardCell::Retail:
        enterRetail();
        break;
    case CardCell::CpDis:
        enterCompanyDiscount();
        break;
    case CardCell::TP:
        enterTradePrice();
        break;
    case CardCell::Stock:
        enterStock();
        break;
    case CardCell::Bon:
        enterBonus();
        break;
    case CardCell::LUnt:
        enterLoose();
        break;
    case CardCell::STax:
        enterSalesTax();
        break;
    case CardCell::Disc:
        enterDiscount();
        break;
    case CardCell::UNT:
        enterUnits();
        break;
    case CardCell::ExpDate:
        commitLine();
        break;
    default:
        break;
    }
}

// The rule for leaving a cell, used by moveOn and by some enter steps; false means the cursor must
// stay. Every cell but CpDis gets its number check first. CpDis is checked inside its own case,
// after the size test.
bool StockCard::leaveCell(CardCell cell) {
    if (cell != CardCell::CpDis && refusedNumber(cell))
        return false;
    switch (cell) {
    case CardCell::Retail:
        // Retail may stay empty only on an empty line, or when the line's code already finds an
        // item (company filter 0, so any company). A new item must have its retail.
        if (editing[CardCell::Retail].trimmed().isEmpty() && !editing.isEmpty() &&
            CardItem::find(db(), editing[CardCell::Code], 0).isEmpty()) {
            message("Enter the Retail please", "Retail ?");
            setFocus(CardBox::Cell, CardCell::Retail);
            return false;
        }
        return true;
    case CardCell::CpDis: {
        if (editing[CardCell::Retail].trimmed().isEmpty())
            return !refusedNumber(CardCell::CpDis);
        if (editing[CardCell::CpDis].trimmed().isEmpty())
            editing[CardCell::CpDis] = "0";
        const double discount = editing.number(CardCell::CpDis);
        if (discount > LargestCompanyDiscount) {
            message("Extra Large Discount !!!", "Extra Large");
            setFocus(CardBox::Cell, CardCell::CpDis, true);
            return false;
        }
        if (refusedNumber(CardCell::CpDis))
            return false;
        const double retail = editing.number(CardCell::Retail);
        // The trade price is the retail less the discount percent: a retail of 200 with a discount
        // of 10 gives 200 - 20 = 180.
        editing[CardCell::TP] = money(retail - retail * discount / 100);
        return true;
    }
    case CardCell::Disc:
        // Disc and STax are turned into money text on leaving, so later reads and the commit see
        // one form.
        editing[CardCell::Disc] = moneyOf(editing[CardCell::Disc]);
        return true;
    case CardCell::STax:
        editing[CardCell::STax] = moneyOf(editing[CardCell::STax]);
        return true;
    default:
        return true;
    }
}

// Moves on from a cell by Enter: the cell's leaving rule may keep the cursor.
void StockCard::moveOn(CardCell cell, bool selected) {
    // The rule checked is the one for the cell being left (cursorCell), not the target; only when
    // it lets go does the cursor reach the target, selected or not.
    if (leaveCell(cursorCell))
        setFocus(CardBox::Cell, cell, selected);
}

// A code that finds one item fills the line from it. Several matches open the item picker. No
// match starts a new item under that code.
void StockCard::enterCode() {
    // A saved card takes no more lines until F12 refreshes the list.
    if (isSaved) {
        message("This stock is saved. Refresh the list with F12", "Refresh It!");
        return;
    }
    const QString code = editing[CardCell::Code];
    if (code.isEmpty())
        return;
    // The search is limited by the company filter now set on the card.
    const QList<CardItem> found = CardItem::find(db(), code, filterCompany());
    if (found.size() == 1) {
        fillFromItem(found.first());
        return;
    }
    if (found.size() > 1) {
        picker.open(found);
        setFocus(CardBox::ItemPicker);
        return;
    }
    // A new item: its code may be on no other line of this card.
    const CardLine* other = nullptr;
    // The cursor's own line is skipped, so typing a line's code again does not count as a clash.
    for (int i = 0; i < store.count(); ++i) {
        if (i != store.cursor() && store.line(i)[CardCell::Code] == code) {
            other = &store.line(i);
            break;
        }
    }
    // A numeric code already on another line is refused outright. A code that is not a number goes
    // on, but is reported after the line is reset.
    if (other && TypedNumber::isNumber(code)) {
        message("Item Code " + code + " already changed. ", "Already Changed");
        setFocus(CardBox::Cell, CardCell::Code, true);
        return;
    }
    // The line keeps its Index, so it stays in its place; every other cell is cleared and both
    // cell locks are lifted.
    const QString index = editing[CardCell::Index];
    editing = CardLine();
    editing[CardCell::Index] = index;
    editing[CardCell::Code] = code;
    companyCellLocked = false;
    unitsCellLocked = false;
    clearLabels();
    setFocus(CardBox::Cell, CardCell::Name);
    // This comes after the move to Name, so the clash message and the return to Code have the last
    // word.
    if (other) {
        message("Code already used for " + (*other)[CardCell::Name] + ". Type a new code please.",
                "Code Used");
        setFocus(CardBox::Cell, CardCell::Code);
    }
}

// Copies the catalogue item into the line's cells as money text and fills the company and stock
// labels. It locks the company cell, so enterBatch then skips Cmp, and it moves to Batch with the
// text selected.
void StockCard::fillFromItem(const CardItem& item) {
    editing[CardCell::Code] = item.code;
    editing[CardCell::Name] = item.name;
    editing[CardCell::Disc] = money(item.discount);
    editing[CardCell::Batch] = item.batch;
    editing[CardCell::STax] = money(item.salesTax);
    editing[CardCell::TP] = money(item.tradePrice);
    editing[CardCell::CpDis] = money(item.companyDiscount);
    editing[CardCell::Retail] = money(item.retail);
    editing[CardCell::Cmp] = item.company;
    editing[CardCell::UNT] = item.units;
    companyText = item.companyText();
    stockText = item.stockText();
    companyCellLocked = true;
    unitsCellLocked = false;
    setFocus(CardBox::Cell, CardCell::Batch, true);
}

void StockCard::enterName() {
    if (editing[CardCell::Name].isEmpty()) {
        // An empty name keeps the cursor in Name.
        message("Fill the name box, please!", "Name?");
        return;
    }
    moveOn(CardCell::Batch);
}

void StockCard::enterBatch() {
    // An empty batch becomes two spaces so the expiry lookup has a value. commitLine trims it, so
    // such a batch is still refused when the line is committed.
    if (editing[CardCell::Batch].isEmpty())
        editing[CardCell::Batch] = "  ";
    // Fills the expiry from the stored batch of this code: the last eight characters of its Exp
    // field.
    editing[CardCell::ExpDate] =
        RecordAccess::lookupField(db(), "Expiry", "right(Exp,8)", "itemcode=? and Batch=?",
                                  {editing[CardCell::Code], editing[CardCell::Batch]})
            .toString();
    // A company taken from a catalogue item skips the Cmp cell.
    moveOn(companyCellLocked ? CardCell::Retail : CardCell::Cmp);
}

void StockCard::enterCompany() {
    const QString typed = editing[CardCell::Cmp];
    // On an empty company cell the line takes company "1" and moves on only while the batch is
    // empty too; otherwise the cursor stays.
    if (typed.isEmpty()) {
        if (editing[CardCell::Batch].isEmpty()) {
            editing[CardCell::Cmp] = "1";
            moveOn(CardCell::Retail);
        }
        return;
    }
    const QList<CompanyRecord> found = CompanyChoice(db()).find(typed);
    // One match takes the company's code into the cell and its name into the label.
    if (found.size() == 1) {
        editing[CardCell::Cmp] = found.first().code;
        companyText = found.first().name;
        moveOn(CardCell::Retail);
        return;
    }
    if (found.isEmpty()) {
        // A typed "0" that matches no company is let through as it stands.
        if (typed == "0") {
            moveOn(CardCell::Retail);
            return;
        }
        message("Company with code : " + typed + " not found", "Company not found");
        // The cell is left holding one space and the cursor stays.
        editing[CardCell::Cmp] = " ";
        return;
    }
    // The party list is closed first because the list handlers serve whichever list is open, and
    // they look at parties first.
    parties.close();
    companies.open(found);
    setFocus(CardBox::CompanyList);
}

void StockCard::enterRetail() {
    // A retail that reads as zero, empty included, skips the company discount and the trade price
    // and goes straight to Stock.
    moveOn(editing.number(CardCell::Retail) == 0 ? CardCell::Stock : CardCell::CpDis);
}

void StockCard::enterCompanyDiscount() {
    // leaveCell runs the CpDis rule: the size test, the number check and the trade price. moveOn
    // then runs the same rule again on the cell as money text.
    if (!leaveCell(CardCell::CpDis))
        return;
    editing[CardCell::CpDis] = moneyOf(editing[CardCell::CpDis]);
    moveOn(CardCell::TP, true);
}

void StockCard::enterTradePrice() {
    // The trade price must be filled in and must not be "0".
    if (emptyOrZero(editing[CardCell::TP])) {
        message("Fill the TP Box, Please!. Zero is invalid", "TP?");
        return;
    }
    moveOn(CardCell::Stock);
}

void StockCard::enterStock() {
    // An empty line sends the cursor back to the code cell.
    if (editing.isEmpty()) {
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    // An empty stock cell counts as 0 packs, so the line can still be made of loose units alone.
    if (editing[CardCell::Stock].isEmpty())
        editing[CardCell::Stock] = "0";
    moveOn(CardCell::Bon);
}

void StockCard::enterBonus() {
    if (editing[CardCell::Bon].isEmpty())
        editing[CardCell::Bon] = "0";
    moveOn(CardCell::LUnt, true);
}

// True when neither the packs nor the loose units give a quantity; a line needs at least one of
// them.
bool StockCard::quantityMissing() const {
    return emptyOrZero(editing[CardCell::Stock]) && emptyOrZero(editing[CardCell::LUnt]);
}

void StockCard::enterLoose() {
    if (editing[CardCell::LUnt].isEmpty())
        editing[CardCell::LUnt] = "0";
    if (quantityMissing()) {
        message("Enter the quantity, please!. Zero is invaid", "Quantity ?");
        setFocus(CardBox::Cell, CardCell::Stock);
        return;
    }
    moveOn(CardCell::STax, true);
}

void StockCard::enterSalesTax() {
    if (editing.isEmpty()) {
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    moveOn(CardCell::Disc);
}

void StockCard::enterDiscount() {
    // Once the card holds DiscountLineLimit lines or more, Enter in the discount cell does
    // nothing.
    if (store.count() >= DiscountLineLimit)
        return;
    if (editing.isEmpty()) {
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    if (editing[CardCell::Disc].isEmpty())
        editing[CardCell::Disc] = "0";
    if (quantityMissing()) {
        message("Enter the quantity, please!. Zero is invaid", "Quantity ?");
        setFocus(CardBox::Cell, CardCell::Stock);
        return;
    }
    if (!leaveCell(CardCell::Disc))
        return;
    // The units cell is locked when it already holds a value, such as one copied from the
    // catalogue item.
    unitsCellLocked = !editing[CardCell::UNT].isEmpty();
    setFocus(CardBox::Cell, CardCell::UNT);
}

void StockCard::enterUnits() {
    // The loose units must be fewer than the units in a pack: with UNT 10, a loose count of 10 is
    // refused and 9 passes. An empty cell is read as a number here like any other.
    if (editing.number(CardCell::UNT) <= editing.number(CardCell::LUnt)) {
        message("Strips should be less than units. Correct it plz", "Strip");
        setFocus(CardBox::Cell, CardCell::LUnt);
        return;
    }
    const QString expiry = editing[CardCell::ExpDate].trimmed();
    if (expiry.isEmpty()) {
        // With no expiry typed, the month picker opens two years ahead of today.
        pickerDate = today().addMonths(24);
    } else {
        // The batch's stored ABC date wins over the typed month. If neither one parses, the picker
        // keeps the month it last had.
        const IsoDateText stored = IsoDateText::parse(
            RecordAccess::lookupField(db(), "Expiry", "ABC", "itemcode=? and Batch=?",
                                      {editing[CardCell::Code], editing[CardCell::Batch]})
                .toString());
        const QDate typed = MonthText::parse(expiry);
        if (stored.isValid())
            pickerDate = stored.date;
        else if (typed.isValid())
            pickerDate = typed;
    }
    setFocus(CardBox::MonthPicker);
}

void StockCard::monthEnter(const QDate& month) {
    // An invalid month keeps the picker's last month; either way the month is written in
    // MonthPattern and the line is committed at once.
    if (month.isValid())
        pickerDate = month;
    editing[CardCell::ExpDate] = pickerDate.toString(MonthPattern);
    setFocus(CardBox::Cell, CardCell::ExpDate);
    commitLine();
}

// Runs the last checks on the line, then writes it as money text with its net cost into the card
// store, and moves to the next line.
void StockCard::commitLine() {
    if (isSaved)
        return;
    if (editing.isEmpty()) {
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    if (editing[CardCell::ExpDate].trimmed().isEmpty()) {
        message("Expiry date can not be empty", "Expriy Date ?");
        return;
    }
    if (editing[CardCell::Batch].trimmed().isEmpty()) {
        message("Batch Number can not be empty", "Batch ?");
        return;
    }
    // Stock must hold some text, even "0", and the trade price must be neither empty nor "0".
    if (editing[CardCell::Stock].isEmpty() || emptyOrZero(editing[CardCell::TP])) {
        message("Fill the box with a valid entry, please", "Empty Box");
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    // A cell left by a click may still hold a refused number.
    for (const CardCell cell : entryOrder()) {
        if (refusedNumber(cell))
            return;
    }
    // The line is normalised in a copy; editing keeps the text as typed.
    CardLine stored = editing;
    // A month typed or loaded stays; anything else takes the picker's month.
    if (!MonthText::parse(stored[CardCell::ExpDate]).isValid())
        stored[CardCell::ExpDate] = pickerDate.toString(MonthPattern);
    // The figures are read before the money cells are rounded below, so the net cost is worked
    // from the numbers as typed.
    const PurchaseArithmetic::Bought bought{
        stored.number(CardCell::Stock), stored.number(CardCell::Bon), stored.number(CardCell::LUnt),
        stored.number(CardCell::UNT),   stored.number(CardCell::TP),  stored.number(CardCell::Disc),
        stored.number(CardCell::STax)};
    // The stored line records the cursor's line number as its Index.
    stored[CardCell::Index] = QString::number(store.cursor());
    stored[CardCell::Name] = WordCase::firstCapital(stored[CardCell::Name]);
    for (CardCell cell :
         {CardCell::TP, CardCell::Disc, CardCell::CpDis, CardCell::STax, CardCell::Retail})
        stored[cell] = moneyOf(stored[cell]);
    stored[CardCell::Net] = money(PurchaseArithmetic::lineNet(bought));
    store.put(stored);
    // The card total is worked out again with the new line in it, and the cursor goes to the line
    // after it.
    recomputeTotal();
    clearLabels();
    moveToLine(store.cursor() + 1);
}

// ---- Item picker

void StockCard::pickerUp() {
    picker.moveUp();
}

void StockCard::pickerDown() {
    picker.moveDown();
}

void StockCard::pickerEnter() {
    // Enter with nothing chosen in the picker does nothing.
    if (!picker.hasChoice())
        return;
    const CardItem chosen = picker.chosen();
    // The picker is closed before the fill, because fillFromItem moves the focus to Batch.
    picker.close();
    fillFromItem(chosen);
}

void StockCard::pickerEscape() {
    picker.close();
    setFocus(CardBox::Cell, CardCell::Code);
}

// The column widths match pickerRowText: a code of 10, a name of 32, a price of 10 set right, two
// spaces, a stock of 14, then the location.
QString StockCard::pickerHeading() {
    return QString("Code").leftJustified(10) + QString("Item Name").leftJustified(32) +
           QString("T.Price").rightJustified(10) + "  " + QString("Stock").leftJustified(14) +
           "Location";
}

QString StockCard::pickerRowText(const CardItem& item) {
    // An item with no shelf shows fixed text in the location column.
    const QString shelf = item.shelf.isEmpty() ? QString("Uknown") : item.shelf;
    // The name is cut to 30 characters and padded to 32, which always leaves two spaces before the
    // price. The stock shows as packs, then "  + ", then loose units.
    return item.code.leftJustified(10) + item.name.left(30).leftJustified(32) +
           money(item.tradePrice).rightJustified(10) + "  " +
           (QString::number(item.packs) + "  + " + QString::number(item.loose)).leftJustified(14) +
           shelf;
}
