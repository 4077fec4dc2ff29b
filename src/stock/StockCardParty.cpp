// The party of a stock card: the "Party Code:" box, the party and company lists, the
// party's figures and the "Paid:" box.
#include "stock/StockCard.h"

#include "base/Rounding.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "stock/PartyChoice.h"

// ---- Party and company lists

QStringList StockCard::listEntries() const {
    QStringList texts;
    // Only one list is in use at a time: the party list when it is open, otherwise the company
    // list.
    if (parties.isOpen())
        for (const PartyRecord& each : parties.all())
            texts << each.listText();
    else
        for (const CompanyRecord& each : companies.all())
            texts << each.listText();
    return texts;
}

int StockCard::listCursor() const {
    return parties.isOpen() ? parties.cursor() : companies.cursor();
}

void StockCard::listUp() {
    if (parties.isOpen())
        parties.moveUp();
    else
        companies.moveUp();
}

void StockCard::listDown() {
    if (parties.isOpen())
        parties.moveDown();
    else
        companies.moveDown();
}

void StockCard::closeLists() {
    parties.close();
    companies.close();
}

void StockCard::listEnter() {
    // A party chosen here sets the card's party and sends the cursor to the code cell.
    if (parties.isOpen()) {
        const PartyRecord chosen = parties.chosen();
        closeLists();
        chooseParty(chosen.accno(), chosen.name, chosen.amount);
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    // With neither list open, Enter does nothing.
    if (!companies.isOpen())
        return;
    const CompanyRecord chosen = companies.chosen();
    closeLists();
    // A chosen company fills the company cell and label, and the cursor goes on to Retail.
    editing[CardCell::Cmp] = chosen.code;
    companyText = chosen.name;
    setFocus(CardBox::Cell, CardCell::Retail);
}

void StockCard::listEscape() {
    if (companies.isOpen()) {
        // The company list takes its choice on Esc as on Enter.
        listEnter();
        return;
    }
    // Esc on the party list drops it and returns the cursor to the "Party Code:" box.
    closeLists();
    setFocus(CardBox::PartyCode);
}

// ---- Party

double StockCard::latestOpening(long long accno) const {
    return PartyChoice(db()).latestOpening(accno, today());
}

// The payable is the party's amount rounded to whole rupees. The balance adds the party's latest
// opening as of today.
void StockCard::chooseParty(long long accno, const QString& name, double amount) {
    partyCode = QString::number(accno);
    party = name;
    payableFigure = qlonglong(Rounding::rounded(amount));
    balanceFigure = qlonglong(Rounding::rounded(amount + latestOpening(accno)));
    // Only a new card takes the chosen party as previousParty; an amended card keeps its saved
    // party there so the save can move the card away from it.
    if (!isAmending)
        previousParty = accno;
}

void StockCard::choosePartyByCode() {
    // The typed code is read as a number, so text that is not a number is looked up as account 0.
    const long long accno = qlonglong(TypedNumber::valueOf(partyCode));
    if (const std::optional<PartyRecord> found = PartyChoice(db()).byAccount(accno)) {
        chooseParty(accno, found->name, found->amount);
        return;
    }
    // An account that is not found is shown as "Unknown" with both figures at zero.
    partyCode = QString::number(accno);
    party = "Unknown";
    payableFigure = 0;
    balanceFigure = 0;
    if (!isAmending)
        previousParty = accno;
}

void StockCard::showPartyFigures(double payableAmount, const QString& caption) {
    // The figures are worked for the party code as it now stands in the box.
    const long long accno = qlonglong(TypedNumber::valueOf(partyCode));
    payableFigure = qlonglong(Rounding::rounded(payableAmount));
    balanceFigure = qlonglong(Rounding::rounded(payableAmount + latestOpening(accno)));
    balanceCaptionText = caption;
}

void StockCard::enterParty() {
    const QString typed = partyCode.trimmed();
    if (typed.isEmpty())
        return;
    // One match is chosen at once. Several matches open the party list, after the company list is
    // closed. No match is handled below.
    const QList<PartyRecord> found = PartyChoice(db()).find(typed);
    if (found.size() == 1) {
        chooseParty(found.first().accno(), found.first().name, found.first().amount);
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    if (found.size() > 1) {
        companies.close();
        parties.open(found);
        setFocus(CardBox::PartyList);
        return;
    }
    // "0" is a purchase from no party.
    if (TypedNumber::isNumber(typed) && TypedNumber::valueOf(typed) == 0) {
        if (!isAmending)
            previousParty = 0;
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    // Said at once, the cursor kept in the box with the code selected: the next keys replace
    // it instead of running on into it.
    message("No party has the code or name \"" + typed +
                "\". Type a party's code, or the first letters of its name.",
            "Party Not Found");
    setFocus(CardBox::PartyCode, CardCell::Code, true);
}

void StockCard::leaveParty() {
    // Leaving the box empty or with "0" makes the card a cash purchase. Any other text is left for
    // enterParty to resolve.
    const QString typed = partyCode.trimmed();
    if (!typed.isEmpty() && typed != "0")
        return;
    partyCode = "0";
    party = "Unknown";
    // The balance figure is left as it was.
    payableFigure = 0;
}

void StockCard::partyEnd() {
    // End goes on to the load box only while the card has no lines.
    if (store.count() > 0) {
        message("Save or refresh the stock please", "Not Saved");
        return;
    }
    leaveParty();
    setFocus(CardBox::LoadCard);
}

// ---- Paid box

void StockCard::paidEnd() {
    // A "Paid:" text that is not a number becomes "Credit".
    if (!TypedNumber::isNumber(paid))
        paid = "Credit";
    setFocus(CardBox::LoadCard);
}
