// The stock entry form's card: the header, the lines and the rules of typing them.
#include "stock/StockCard.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/MonthText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/ListFill.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "stock/PurchaseArithmetic.h"
#include "stock/StockCardPosting.h"
#include "stock/WordCase.h"

#include <QSqlQuery>

namespace {

QString money(double value) {
    return Rounding::formatted(value, 2);
}

QString moneyOf(const QString& text) {
    return money(TypedNumber::valueOf(text));
}

bool emptyOrZero(const QString& text) {
    return text.isEmpty() || text == "0";
}

const QString MonthPattern = "MMM-yyyy";
const QString BlankEntry(ListFill::blankWidth, ' ');

} // namespace

const QList<CardCell>& StockCard::entryOrder() {
    using C = CardCell;
    static const QList<CardCell> order = {C::Code,  C::Name, C::Batch, C::Cmp,    C::Retail,
                                          C::CpDis, C::TP,   C::Stock, C::Bon,    C::LUnt,
                                          C::STax,  C::Disc, C::UNT,   C::ExpDate};
    return order;
}

StockCard::StockCard(Session& session) : session(session), store(MaxLines) {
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
        return number;
    }
}

void StockCard::open() {
    refillFilter("Select Name, SNO from Company order by Name", {});
    try {
        const QVariant last = db().value("select max(val(itemcode)) as Code from stock");
        lastCode = last.isNull() ? QString("0") : QString::number(qlonglong(last.toDouble()));
    } catch (const SqlError&) {
        lastCode = "0";
    }
    number = nextCardNumber();
    pickerDate = today().addMonths(24);
    setFocus(CardBox::PartyCode);
}

const CardLine& StockCard::line(int index) const {
    if (index < 0 || index >= count)
        return blank;
    return store[size_t(index)];
}

const CardLine& StockCard::rowLine(int visibleRow) const {
    const int index = firstVisible + visibleRow;
    return index == current ? editing : line(index);
}

QString StockCard::loadCardText() const {
    return cursorBox == CardBox::LoadCard ? loadText : QString("End");
}

QString StockCard::totalText() const {
    return money(cardTotal);
}

void StockCard::setFocus(CardBox box, CardCell cell, bool selected) {
    cursorBox = box;
    cursorCell = cell;
    cursorSelected = selected;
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
    refillFilter("Select Name, SNO from Company  where Name like ? order by Name", {typed + "%"});
}

void StockCard::chooseFilter(int index) {
    filterIndex = index >= 0 && index < filter.size() ? index : 0;
}

int StockCard::filterCompany() const {
    if (filterIndex <= 0 || filterIndex >= filter.size())
        return 0;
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

void StockCard::enterCell() {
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

void StockCard::focusOn(CardBox box, CardCell cell) {
    if (box == cursorBox && (box != CardBox::Cell || cell == cursorCell))
        return;
    if (cursorBox == CardBox::Cell && !leaveCell(cursorCell))
        return;
    if (cursorBox == CardBox::PartyCode && box != CardBox::PartyCode)
        leaveParty();
    setFocus(box, cell);
}

bool StockCard::leaveCell(CardCell cell) {
    switch (cell) {
    case CardCell::Retail:
        if (editing[CardCell::Retail].trimmed().isEmpty() && !editing.isEmpty() &&
            CardItem::find(db(), editing[CardCell::Code], 0).isEmpty()) {
            message("Enter the Retail please", "Retail ?");
            setFocus(CardBox::Cell, CardCell::Retail);
            return false;
        }
        return true;
    case CardCell::CpDis: {
        if (editing[CardCell::Retail].trimmed().isEmpty())
            return true;
        if (editing[CardCell::CpDis].trimmed().isEmpty())
            editing[CardCell::CpDis] = "0";
        const double discount = editing.number(CardCell::CpDis);
        if (discount > LargestCompanyDiscount) {
            message("Extra Large Discount !!!", "Extra Large");
            setFocus(CardBox::Cell, CardCell::CpDis, true);
            return false;
        }
        const double retail = editing.number(CardCell::Retail);
        editing[CardCell::TP] = money(retail - retail * discount / 100);
        return true;
    }
    case CardCell::Disc:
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
    if (leaveCell(cursorCell))
        setFocus(CardBox::Cell, cell, selected);
}

void StockCard::enterCode() {
    if (isSaved) {
        message("This stock is saved. Refresh the list with F12", "Refresh It!");
        return;
    }
    const QString code = editing[CardCell::Code];
    if (code.isEmpty())
        return;
    const QList<CardItem> found = CardItem::find(db(), code, filterCompany());
    if (found.size() == 1) {
        fillFromItem(found.first());
        return;
    }
    if (found.size() > 1) {
        picker = found;
        pickTop = 0;
        pickCursor = 0;
        setFocus(CardBox::ItemPicker);
        return;
    }
    // A new item: its code may be on no other line of this card.
    const CardLine* other = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i != current && store[size_t(i)][CardCell::Code] == code) {
            other = &store[size_t(i)];
            break;
        }
    }
    if (other && TypedNumber::isNumber(code)) {
        message("Item Code " + code + " already changed. ", "Already Changed");
        setFocus(CardBox::Cell, CardCell::Code, true);
        return;
    }
    const QString index = editing[CardCell::Index];
    editing = CardLine();
    editing[CardCell::Index] = index;
    editing[CardCell::Code] = code;
    companyCellLocked = false;
    unitsCellLocked = false;
    clearLabels();
    setFocus(CardBox::Cell, CardCell::Name);
    if (other) {
        message("Code already used for " + (*other)[CardCell::Name] + ". Type a new code please.",
                "Code Used");
        setFocus(CardBox::Cell, CardCell::Code);
    }
}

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
        message("Fill the name box, please!", "Name?");
        return;
    }
    moveOn(CardCell::Batch);
}

void StockCard::enterBatch() {
    if (editing[CardCell::Batch].isEmpty())
        editing[CardCell::Batch] = "  ";
    editing[CardCell::ExpDate] =
        RecordAccess::lookupField(db(), "Expiry", "right(Exp,8)", "itemcode=? and Batch=?",
                                  {editing[CardCell::Code], editing[CardCell::Batch]})
            .toString();
    moveOn(companyCellLocked ? CardCell::Retail : CardCell::Cmp);
}

void StockCard::enterCompany() {
    const QString typed = editing[CardCell::Cmp];
    if (typed.isEmpty()) {
        if (editing[CardCell::Batch].isEmpty()) {
            editing[CardCell::Cmp] = "1";
            moveOn(CardCell::Retail);
        }
        return;
    }
    QList<QString> codes;
    QStringList names;
    try {
        QSqlQuery query = db().run("select SNO, Name from company where ucase(name) like ? or "
                                   "sno = ? order by name",
                                   {typed.toUpper() + "%", TypedNumber::valueOf(typed)});
        while (query.next()) {
            codes << query.value(0).toString();
            names << query.value(1).toString();
        }
    } catch (const SqlError&) {
    }
    if (codes.size() == 1) {
        editing[CardCell::Cmp] = codes.first();
        companyText = names.first();
        moveOn(CardCell::Retail);
        return;
    }
    if (codes.isEmpty()) {
        if (typed == "0") {
            moveOn(CardCell::Retail);
            return;
        }
        message("Company with code : " + typed + " not found", "Company not found");
        editing[CardCell::Cmp] = " ";
        return;
    }
    listKind = ListKind::Companies;
    listCodes = codes;
    listNames = names;
    listAmounts.clear();
    listTexts.clear();
    for (int i = 0; i < codes.size(); ++i)
        listTexts << codes[i] + "    \t" + names[i];
    listIndex = 0;
    setFocus(CardBox::CompanyList);
}

void StockCard::enterRetail() {
    moveOn(editing.number(CardCell::Retail) == 0 ? CardCell::Stock : CardCell::CpDis);
}

void StockCard::enterCompanyDiscount() {
    editing[CardCell::CpDis] = moneyOf(editing[CardCell::CpDis]);
    moveOn(CardCell::TP, true);
}

void StockCard::enterTradePrice() {
    if (emptyOrZero(editing[CardCell::TP])) {
        message("Fill the TP Box, Please!. Zero is invalid", "TP?");
        return;
    }
    moveOn(CardCell::Stock);
}

void StockCard::enterStock() {
    if (editing.isEmpty()) {
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    if (editing[CardCell::Stock].isEmpty())
        editing[CardCell::Stock] = "0";
    moveOn(CardCell::Bon);
}

void StockCard::enterBonus() {
    if (editing[CardCell::Bon].isEmpty())
        editing[CardCell::Bon] = "0";
    moveOn(CardCell::LUnt, true);
}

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
    if (count >= DiscountLineLimit)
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
    unitsCellLocked = !editing[CardCell::UNT].isEmpty();
    setFocus(CardBox::Cell, CardCell::UNT);
}

void StockCard::enterUnits() {
    if (editing.number(CardCell::UNT) <= editing.number(CardCell::LUnt)) {
        message("Strips should be less than units. Correct it plz", "Strip");
        setFocus(CardBox::Cell, CardCell::LUnt);
        return;
    }
    const QString expiry = editing[CardCell::ExpDate].trimmed();
    if (expiry.isEmpty()) {
        pickerDate = today().addMonths(24);
    } else {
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
    if (month.isValid())
        pickerDate = month;
    editing[CardCell::ExpDate] = pickerDate.toString(MonthPattern);
    setFocus(CardBox::Cell, CardCell::ExpDate);
    commitLine();
}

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
    if (editing[CardCell::Stock].isEmpty() || emptyOrZero(editing[CardCell::TP])) {
        message("Fill the box with a valid entry, please", "Empty Box");
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    CardLine stored = editing;
    // A month typed or loaded stays; anything else takes the picker's month.
    if (!MonthText::parse(stored[CardCell::ExpDate]).isValid())
        stored[CardCell::ExpDate] = pickerDate.toString(MonthPattern);
    const PurchaseArithmetic::Bought bought{
        stored.number(CardCell::Stock), stored.number(CardCell::Bon), stored.number(CardCell::LUnt),
        stored.number(CardCell::UNT),   stored.number(CardCell::TP),  stored.number(CardCell::Disc),
        stored.number(CardCell::STax)};
    stored[CardCell::Index] = QString::number(current);
    stored[CardCell::Name] = WordCase::firstCapital(stored[CardCell::Name]);
    for (CardCell cell :
         {CardCell::TP, CardCell::Disc, CardCell::CpDis, CardCell::STax, CardCell::Retail})
        stored[cell] = moneyOf(stored[cell]);
    stored[CardCell::Net] = money(PurchaseArithmetic::lineNet(bought));
    store[size_t(current)] = stored;
    if (current == count)
        ++count;
    recomputeTotal();
    clearLabels();
    moveToLine(current + 1);
}

void StockCard::recomputeTotal() {
    double sum = 0;
    for (const CardLine& each : lines())
        sum += each.number(CardCell::Net);
    cardTotal = Rounding::formattedValue(sum, 2);
}

void StockCard::clearLabels() {
    companyText.clear();
    stockText.clear();
}

void StockCard::moveToLine(int target) {
    current = std::clamp(target, 0, std::min(count, MaxLines - 1));
    editing = line(current);
    companyCellLocked = false;
    unitsCellLocked = false;
    clearLabels();
    if (current < count) {
        const QList<CardItem> found = CardItem::find(db(), editing[CardCell::Code], 0);
        for (const CardItem& item : found) {
            if (item.code == editing[CardCell::Code]) {
                companyText = item.companyText();
                stockText = item.stockText();
                break;
            }
        }
    }
    scrollToCurrent();
    setFocus(CardBox::Cell, CardCell::Code);
}

void StockCard::scrollToCurrent() {
    if (current < firstVisible)
        firstVisible = current;
    else if (current >= firstVisible + VisibleRows)
        firstVisible = current - VisibleRows + 1;
}

void StockCard::moveDown() {
    if (current >= count)
        return;
    moveToLine(current + 1);
}

void StockCard::moveUp() {
    if (current == 0) {
        editing = line(current);
        setFocus(CardBox::PartyCode);
        return;
    }
    moveToLine(current - 1);
}

void StockCard::moveLeft() {
    if (cursorBox != CardBox::Cell)
        return;
    if (cursorCell == CardCell::UNT) {
        focusOn(CardBox::Cell, CardCell::TP);
        return;
    }
    const qsizetype at = entryOrder().indexOf(cursorCell);
    if (at > 0)
        focusOn(CardBox::Cell, entryOrder()[at - 1]);
}

void StockCard::home() {
    if (isSaved) {
        if (!TypedNumber::isNumber(paid))
            paid.clear();
        setFocus(CardBox::Paid);
        return;
    }
    message("Fisrt save the Stock Card, please", "Stock NOT saved!");
}

void StockCard::end() {
    if (count > 0 && !isSaved) {
        message(" Save or Refresh the stock please", "Refresh");
        return;
    }
    setFocus(CardBox::LoadCard);
}

void StockCard::undoLine() {
    editing = line(current);
    setFocus(CardBox::Cell, CardCell::Code);
}

void StockCard::deleteLine() {
    if (isSaved) {
        message("Cant not make changes to a saved Stock", "No Changes");
        return;
    }
    if (current >= count) {
        message("Sorry ! Can't delete an empty row !", "Empty Row");
        return;
    }
    if (!ask("Do you want to delete this row?", "Deletion", Prompter::Answer::No))
        return;
    store.erase(store.begin() + current);
    store.emplace_back();
    --count;
    for (int i = current; i < count; ++i)
        store[size_t(i)][CardCell::Index] = QString::number(i);
    recomputeTotal();
    moveToLine(current);
}

bool StockCard::newCard() {
    if (count > 0 && !isSaved &&
        !ask("This List is NOT saved!. Do You want to Refresh?", "NOT Saved!"))
        return false;
    clearCard();
    number = nextCardNumber();
    setFocus(CardBox::PartyCode);
    return true;
}

void StockCard::clearCard() {
    std::fill(store.begin(), store.end(), CardLine());
    editing = CardLine();
    count = 0;
    current = 0;
    firstVisible = 0;
    cardTotal = 0;
    returning = false;
    isSaved = false;
    isAmending = false;
    isPaid = false;
    cardDate = {};
    previousParty = 0;
    totalLoaded = 0;
    unpaid = 0;
    recordedPaid = 0;
    payableFigure = 0;
    balanceFigure = 0;
    party = "Party Name";
    partyCode.clear();
    paid = "Credit";
    balanceCaptionText = "Old Balance:";
    companyCellLocked = false;
    unitsCellLocked = false;
    picker.clear();
    listKind = ListKind::None;
    clearLabels();
}

void StockCard::requestSave(bool print) {
    const bool yes = print ? ask("Do you want to save and print these records?", "Save,Print")
                           : ask("Do you want to save these records?", "Save");
    if (!yes)
        return;
    save();
    if (print && isSaved)
        this->print();
}

void StockCard::save() {
    if (poster)
        poster->save(*this);
}

void StockCard::print() {
    if (poster)
        poster->print(*this);
}

// ---- Item picker and the lists

void StockCard::pickerUp() {
    if (pickCursor == 0)
        return;
    --pickCursor;
    pickTop = std::min(pickTop, pickCursor);
}

void StockCard::pickerDown() {
    if (pickCursor + 1 >= picker.size())
        return;
    ++pickCursor;
    if (pickCursor >= pickTop + PickerRows)
        pickTop = pickCursor - PickerRows + 1;
}

void StockCard::pickerEnter() {
    if (pickCursor < 0 || pickCursor >= picker.size())
        return;
    const CardItem chosen = picker[pickCursor];
    picker.clear();
    fillFromItem(chosen);
}

void StockCard::pickerEscape() {
    picker.clear();
    setFocus(CardBox::Cell, CardCell::Code);
}

QString StockCard::pickerHeading() {
    return QString("Code").leftJustified(10) + QString("Item Name").leftJustified(32) +
           QString("T.Price").rightJustified(10) + "  " + QString("Stock").leftJustified(14) +
           "Location";
}

QString StockCard::pickerRowText(const CardItem& item) {
    const QString shelf = item.shelf.isEmpty() ? QString("Uknown") : item.shelf;
    return item.code.leftJustified(10) + item.name.left(30).leftJustified(32) +
           money(item.tradePrice).rightJustified(10) + "  " +
           (QString::number(item.packs) + "  + " + QString::number(item.loose)).leftJustified(14) +
           shelf;
}

void StockCard::listEnter() {
    if (listIndex < 0 || listIndex >= listCodes.size())
        return;
    const ListKind kind = listKind;
    listKind = ListKind::None;
    listTexts.clear();
    if (kind == ListKind::Parties) {
        chooseParty(qlonglong(TypedNumber::valueOf(listCodes[listIndex])), listNames[listIndex],
                    listAmounts[listIndex]);
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    editing[CardCell::Cmp] = listCodes[listIndex];
    companyText = listNames[listIndex];
    setFocus(CardBox::Cell, CardCell::Retail);
}

void StockCard::listEscape() {
    if (listKind == ListKind::Companies) {
        // The company list takes its choice on Esc as on Enter.
        listEnter();
        return;
    }
    listKind = ListKind::None;
    listTexts.clear();
    setFocus(CardBox::PartyCode);
}

// ---- Party

double StockCard::latestOpening(long long accno) const {
    try {
        return db()
            .value("select Op from PartyNet where accno=? and Dat<=? "
                   "order by dat desc, rowid desc limit 1",
                   {accno, IsoDateText::of(today())})
            .toDouble();
    } catch (const SqlError&) {
        return 0;
    }
}

void StockCard::chooseParty(long long accno, const QString& name, double amount) {
    partyCode = QString::number(accno);
    party = name;
    payableFigure = qlonglong(Rounding::rounded(amount));
    balanceFigure = qlonglong(Rounding::rounded(amount + latestOpening(accno)));
    if (!isAmending)
        previousParty = accno;
}

void StockCard::choosePartyByCode() {
    const long long accno = qlonglong(TypedNumber::valueOf(partyCode));
    try {
        QSqlQuery found = db().run("select Name, Amt from topay where accno=?", {accno});
        if (found.next()) {
            chooseParty(accno, found.value(0).toString(), found.value(1).toDouble());
            return;
        }
    } catch (const SqlError&) {
    }
    partyCode = QString::number(accno);
    party = "Unknown";
    payableFigure = 0;
    balanceFigure = 0;
    if (!isAmending)
        previousParty = accno;
}

void StockCard::showPartyFigures(double payableAmount, const QString& caption) {
    const long long accno = qlonglong(TypedNumber::valueOf(partyCode));
    payableFigure = qlonglong(Rounding::rounded(payableAmount));
    balanceFigure = qlonglong(Rounding::rounded(payableAmount + latestOpening(accno)));
    balanceCaptionText = caption;
}

void StockCard::enterParty() {
    const QString typed = partyCode.trimmed();
    if (typed.isEmpty())
        return;
    const double value = TypedNumber::valueOf(typed);
    QList<QString> codes;
    QStringList names;
    QList<double> amounts;
    try {
        QSqlQuery query = db().run(
            "select accno, Name, Amt from topay where name like ? or accno = ? order by name",
            {typed + "%", value});
        while (query.next()) {
            codes << query.value(0).toString();
            names << query.value(1).toString();
            amounts << query.value(2).toDouble();
        }
    } catch (const SqlError&) {
    }
    if (codes.size() == 1) {
        chooseParty(qlonglong(TypedNumber::valueOf(codes.first())), names.first(), amounts.first());
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    if (codes.size() > 1) {
        listKind = ListKind::Parties;
        listCodes = codes;
        listNames = names;
        listAmounts = amounts;
        listTexts.clear();
        for (int i = 0; i < codes.size(); ++i)
            listTexts << codes[i] + "      " + names[i];
        listIndex = 0;
        setFocus(CardBox::PartyList);
        return;
    }
    if (value == 0) {
        if (!isAmending)
            previousParty = 0;
        setFocus(CardBox::Cell, CardCell::Code);
    }
}

void StockCard::leaveParty() {
    const QString typed = partyCode.trimmed();
    if (!typed.isEmpty() && typed != "0")
        return;
    partyCode = "0";
    party = "Unknown";
    payableFigure = 0;
}

void StockCard::partyEnd() {
    if (count > 0) {
        message("Save or refresh the stock please", "Not Saved");
        return;
    }
    leaveParty();
    setFocus(CardBox::LoadCard);
}

// ---- Loading a saved card

void StockCard::enterLoadCard() {
    if (count > 0) {
        message("Refresh or Save ( If Not saved ) the stock please", "Refresh");
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    loadCard(qlonglong(TypedNumber::valueOf(loadText)));
}

void StockCard::loadCard(long long nbr) {
    QList<CardLine> loaded;
    QVariant partyValue;
    QVariant dateValue;
    try {
        QSqlQuery rows = db().run(
            "select Itemcode, itemname, TP, Stock, Disc, Total, Bonus, EXP_Date, cmp, UNT, strp, "
            "stax, Batch, cdisc, Retail, Party, dat from stcard where nbr=? order by sno desc",
            {nbr});
        while (rows.next()) {
            CardLine each;
            each[CardCell::Code] = rows.value(0).toString();
            each[CardCell::Name] = rows.value(1).toString();
            each[CardCell::TP] = money(rows.value(2).toDouble());
            each[CardCell::Stock] = rows.value(3).toString();
            each[CardCell::Disc] = money(rows.value(4).toDouble());
            each[CardCell::Net] = money(rows.value(5).toDouble());
            each[CardCell::Bon] = rows.value(6).toString();
            each[CardCell::ExpDate] =
                IsoDateText::parse(rows.value(7).toString()).date.toString(MonthPattern);
            each[CardCell::Cmp] = rows.value(8).toString();
            each[CardCell::UNT] = rows.value(9).toString();
            each[CardCell::LUnt] = rows.value(10).toString();
            each[CardCell::STax] = money(rows.value(11).toDouble());
            const QString batch = rows.value(12).toString();
            each[CardCell::Batch] = batch.isEmpty() ? QString("  ") : batch;
            if (rows.value(14).toDouble() != 0) {
                each[CardCell::CpDis] = rows.value(13).toString();
                each[CardCell::Retail] = rows.value(14).toString();
            }
            // The rows come last first; the card keeps them in line order.
            loaded.prepend(each);
            partyValue = rows.value(15);
            dateValue = rows.value(16);
        }
    } catch (const SqlError&) {
        loaded.clear();
    }
    if (loaded.isEmpty()) {
        message("Card Number " + QString::number(nbr) + " does not exists", "SNot found");
        return;
    }
    clearCard();
    restoreLines(loaded);
    number = nbr;
    isAmending = true;
    cardDate = IsoDateText::parse(dateValue.toString()).date;
    const long long accno = partyValue.toLongLong();
    previousParty = accno;
    totalLoaded = cardTotal;
    partyCode = QString::number(accno);
    party = "Unknown";
    double amount = 0;
    try {
        QSqlQuery found = db().run("select Name, Amt from topay where AccNo=?", {accno});
        if (found.next()) {
            party = found.value(0).toString();
            amount = found.value(1).toDouble();
        }
        const QVariant cash = db().value("select amount from cashPaid where Cardno=?", {nbr});
        payableFigure = qlonglong(Rounding::rounded(amount));
        if (cash.isValid()) {
            const double paidAmount = cash.toDouble();
            unpaid = Rounding::rounded(cardTotal - paidAmount);
            payableFigure = qlonglong(Rounding::rounded(amount - (cardTotal - paidAmount)));
            paid = QString::number(paidAmount);
        }
    } catch (const SqlError&) {
    }
    balanceFigure = qlonglong(Rounding::rounded(amount + latestOpening(accno)));
}

void StockCard::restoreLines(const QList<CardLine>& restored) {
    count = std::min<int>(int(restored.size()), MaxLines - 1);
    for (int i = 0; i < count; ++i) {
        store[size_t(i)] = restored[i];
        store[size_t(i)][CardCell::Index] = QString::number(i);
    }
    recomputeTotal();
    current = count;
    editing = CardLine();
    // The last 11 lines show, with the free row under them.
    firstVisible = std::max(0, count - (VisibleRows - 1));
    setFocus(CardBox::Cell, CardCell::Code);
}

void StockCard::loadCardHome() {
    if (isSaved) {
        home();
        return;
    }
    if (count > 0)
        message("Fisrt save the Stock Card, please", "Stock NOT saved!");
    else
        message("There is no stock item in the list", "No stock to add");
}

void StockCard::loadCardEscape() {
    setFocus(CardBox::Cell, CardCell::Code);
}

// ---- Paid box

void StockCard::enterPaid() {
    if (poster)
        poster->pay(*this);
}

void StockCard::paidEnd() {
    if (!TypedNumber::isNumber(paid))
        paid = "Credit";
    setFocus(CardBox::LoadCard);
}
