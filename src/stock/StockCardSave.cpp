// Saving, paying and printing a stock card: the questions first, then the card as a value
// to its posting, then the result on the form, then the printout of the stored card.
#include "stock/StockCard.h"

#include "base/NumberRule.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/OptionSwitches.h"
#include "stock/CardDraft.h"
#include "stock/CardSaving.h"

CardDraft StockCard::draft() const {
    CardDraft card;
    card.number = number;
    card.amending = isAmending;
    card.cardDate = cardDate;
    card.party = qlonglong(TypedNumber::valueOf(partyCode));
    card.partyName = party;
    card.oldParty = previousParty;
    card.payable = double(payableFigure);
    card.loadedTotal = totalLoaded;
    card.unpaid = unpaid;
    card.total = cardTotal;
    card.lines.reserve(store.count());
    for (const CardLine& line : store.lines())
        card.lines << CardDraftLine::of(line);
    return card;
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
    if (!poster || store.count() == 0)
        return;
    if (returning && !isSaved) {
        returnStock();
        return;
    }
    if (isSaved) {
        message("This stock is already saved. Can not save again.\nReffesh it with F12",
                "Already Saved");
        return;
    }
    if (!TypedNumber::isNumber(partyCode))
        setPartyCode("0", "Unknown");
    const CardDraft card = draft();
    const CardPosted result = poster->save(card);
    sayNotice(result);
    if (!result.done()) {
        refused(result);
        return;
    }
    number = result.number;
    isSaved = true;
    // The save moved the card and its unpaid part to its party: the payment that follows
    // has nothing left to move from the party it was loaded with.
    previousParty = card.party;
    if (card.party == 0) {
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    showPartyFigures(result.payable, balanceCaptionText);
    if (ask("Do you want to Credit Section?", "Credit?", Prompter::Answer::No)) {
        paid.clear();
        pendingPayment = true;
        setFocus(CardBox::Paid);
    } else {
        setFocus(CardBox::Cell, CardCell::Code);
    }
}

// Both questions come before anything is written, so the return is one command.
void StockCard::returnStock() {
    if (!ask("Do you want to return the stock entered?", "Return Perchase", Prompter::Answer::No))
        return;
    if (!TypedNumber::isNumber(partyCode))
        setPartyCode("0", "Unknown");
    const CardDraft card = draft();
    ReturnSettlement settlement = ReturnSettlement::Credit;
    if (card.party != 0 &&
        ask("Is the amount Received directly OR Adjusted in the Credit?\nYes For Direct "
            "Receive\nNo  For Using credit",
            "Return", Prompter::Answer::No))
        settlement = ReturnSettlement::Cash;
    const CardPosted result = poster->returnStock(card, settlement);
    if (!result.done()) {
        refused(result);
        return;
    }
    isSaved = true;
    if (card.party != 0 && settlement == ReturnSettlement::Credit)
        showPartyFigures(result.payable, balanceCaptionText);
}

void StockCard::enterPaid() {
    if (!poster)
        return;
    if (!isSaved) {
        message("First Save the card Please", "NOT Saved !");
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    if (isPaid) {
        message("The amount is alreadey saved for this Card", "Already Saved");
        return;
    }
    // "Credit" is what the box shows when nothing was typed.
    if (paid != "Credit" &&
        !NumberRule(NumberRule::Kind::Money, "amount paid").check(paid, session.prompter())) {
        setFocus(CardBox::Paid, CardCell::Code, true);
        return;
    }
    if (!session.prompter().askYesNo("Do you want to save the amount?", "Save the amount?"))
        return;
    if (partyCode.trimmed().isEmpty() || qlonglong(TypedNumber::valueOf(partyCode)) == 0) {
        message("There is no Party code present in Party Code Box. Fill it, please",
                "No party code");
        setFocus(CardBox::PartyCode);
        return;
    }
    const CardPosted result = poster->pay(draft(), TypedNumber::valueOf(paid));
    sayNotice(result);
    if (!result.done()) {
        refused(result);
        return;
    }
    isPaid = true;
    pendingPayment = false;
    showPartyFigures(result.payable, "New Balance:");
    paid = "Credit";
    setFocus(CardBox::Cell, CardCell::Code);
}

void StockCard::sayNotice(const CardPosted& result) {
    if (!result.notice.isEmpty())
        session.prompter().inform(result.notice, "Saved");
}

void StockCard::refused(const CardPosted& result) {
    if (result.outcome == CardPosted::Outcome::Unanswered) {
        // Saving again now could save it twice: the text says when to.
        session.prompter().message(result.error, "Error Information", Prompter::Icon::Critical,
                                   Prompter::Buttons::Ok);
        return;
    }
    if (result.outcome == CardPosted::Outcome::NoParty) {
        message("There is no party with code " + partyCode.trimmed() +
                    ". Type the code or name of a party, or 0 for a cash purchase.",
                "Party not found");
        setFocus(CardBox::PartyCode);
        return;
    }
    session.prompter().message(
        result.error + "\n\nThe record may not be saved\n"
                       "Check the stock card. If it not saved properly then save it "
                       "again",
        "Error Information", Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

void StockCard::print() {
    if (!poster)
        return;
    // The printout reads the stored card; an unsaved one has none yet, so the report shows it
    // empty and direct printing asks for the save first.
    if (!isSaved && !isAmending && store.count() > 0 &&
        OptionSwitches(session).checkedItem(OptionSwitches::InvoicePrinting) == 0) {
        message("Save the stock card first: a card is printed as it was saved.", "Print");
        return;
    }
    poster->print(number);
}
