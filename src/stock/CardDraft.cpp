/*
 * Turns the form's card lines into the plain copies the save works from, either from a committed
 * line's text cells or from what was bought, and adds up a card's total. Each line's net is kept
 * at two decimals, and the total is rounded again after the lines are added.
 */
#include "stock/CardDraft.h"

#include "base/MonthText.h"
#include "base/Rounding.h"
#include "stock/CardLine.h"

CardDraftLine CardDraftLine::of(const CardLine& line) {
    CardDraftLine draft;
    draft.code = line[CardCell::Code];
    draft.name = line[CardCell::Name];
    draft.batch = line[CardCell::Batch];
    draft.expiry = MonthText::parse(line[CardCell::ExpDate]);
    draft.bought = {line.number(CardCell::Stock), line.number(CardCell::Bon),
                    line.number(CardCell::LUnt),  line.number(CardCell::UNT),
                    line.number(CardCell::TP),    line.number(CardCell::Disc),
                    line.number(CardCell::STax)};
    draft.net = line.number(CardCell::Net);
    draft.retail = line.number(CardCell::Retail);
    draft.companyDiscount = line.number(CardCell::CpDis);
    // The company cell is text read as a number, so it is rounded before it is kept as a whole
    // code.
    draft.company = qlonglong(Rounding::rounded(line.number(CardCell::Cmp)));
    return draft;
}

CardDraftLine CardDraftLine::priced(const QString& code, const QString& name, const QString& batch,
                                    const QDate& expiry, const PurchaseArithmetic::Bought& bought) {
    CardDraftLine draft;
    draft.code = code;
    draft.name = name;
    draft.batch = batch;
    // The day is set to 1, so any date within a month gives that month's first day.
    draft.expiry = QDate(expiry.year(), expiry.month(), 1);
    draft.bought = bought;
    // The net comes from PurchaseArithmetic::lineNet and is cut to two decimals, the same as a
    // committed form line holds.
    draft.net = Rounding::formattedValue(PurchaseArithmetic::lineNet(bought), 2);
    return draft;
}

double CardDraft::totalOf(const QList<CardDraftLine>& lines) {
    double sum = 0;
    for (const CardDraftLine& line : lines)
        sum += line.net;
    // Rounding after the sum removes the binary leftovers of adding two-decimal doubles; for
    // example, 0.1 + 0.2 gives 0.30000000000000004 before rounding and 0.3 after.
    return Rounding::formattedValue(sum, 2);
}
