/*
 * Prepares a stored card or purchase return for printing. Inside one write transaction it replaces
 * this workstation's PrintInv rows with the card's lines, adding up the running totals as it goes.
 * It then looks up the party, reads the print switches, shop settings and kept printer options,
 * and reads the PrintInv rows back in sno order as Row values. The styles print only these texts
 * and totals.
 */
#include "stock/CardPrintData.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/WriteTransaction.h"
#include "stock/PurchaseArithmetic.h"

using PurchaseArithmetic::money;

namespace {

// Columns that print nothing for 0.
QString cardMoneyOrEmpty(double value) {
    // A value of 0 prints nothing; 2.5 prints as money(2.5).
    return value != 0 ? money(value) : QString("");
}

// The stored lines of a card or a purchase return; the name comes from code only.
QString cardLinesSql(CardPrintData::Origin origin) {
    // A purchase return is read from StockReturn; the entry form and card view read StCard. Both
    // tables share the selected columns.
    const QString table = origin == CardPrintData::Origin::ViewReturn ? "StockReturn" : "StCard";
    return "select Itemcode, itemname, Batch, Stock, Bonus, Retail, TP, Disc, stax, Total, "
           "Party, dat from " +
           table + " where Nbr=? order by sno";
}

} // namespace

QString CardPrintData::totalText() const {
    return money(cardTotal);
}

QString CardPrintData::wholeTotal() const {
    // The total is rounded to no decimals before ".00" is added, so a total that rounds to 1235
    // prints "1235.00".
    return QString::number(qlonglong(Rounding::formattedValue(cardTotal, 0))) + ".00";
}

std::optional<CardPrintData> CardPrintData::gather(Session& session, long long number,
                                                   Origin origin) {
    const Database db(session);
    // PrintInv rows are keyed by this tag, so each workstation rewrites only its own rows.
    const QString tag = session.workstationTag();
    CardPrintData data;
    data.origin = origin;
    data.number = number;
    bool any = false;
    {
        WriteTransaction transaction(db);
        // The old rows go first, so lines from an earlier print never mix with this card's.
        db.run("delete from PrintInv where compN=?", {tag});
        const QList<QVariantList> lines = db.rows(cardLinesSql(origin), {number});
        const QString insert =
            "insert into PrintInv (compN, sno, Itemcode, itemname, Batch, Stock, bonsig, Bonus, "
            "Retail, TP, Gross, discsig, Disc, staxvalue, DiscValue, stax, Net) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The index becomes sno, counting from 0, and reading back by sno restores the card's
        // order.
        int index = 0;
        for (const QVariantList& line : lines) {
            const long long quantity = line[3].toLongLong();
            const long long bonus = line[4].toLongLong();
            const double price = line[6].toDouble();
            const double discount = line[7].toDouble();
            const double tax = line[8].toDouble();
            const double net = Rounding::formattedValue(line[9].toDouble(), 2);
            // The party and date come from the first line only.
            if (!any) {
                data.partyCode = line[10].toLongLong();
                data.date = IsoDateText::parse(line[11].toString()).date;
                any = true;
            }
            data.cardTotal += net;
            // Gross is rounded for each line, while the discount and tax totals are not. For
            // example, quantity 10 at price 12.5 with a 5% discount adds 6.25, and bonus 2 with a
            // tax of 0.5 adds (10 + 2) × 0.5 = 6.
            data.grossTotal += Rounding::formattedValue(price * double(quantity), 2);
            data.discountTotal += double(quantity) * price * discount / 100;
            data.taxTotal += double(quantity + bonus) * tax;
            // Only the entry form keeps the batch; the view stores it empty.
            const QString batch = origin == Origin::EntryForm ? line[2].toString() : QString("");
            // The values follow the insert's column list: staxvalue gets the tax times (quantity +
            // bonus), then DiscValue gets the discount value, then stax gets the tax rate.
            db.run(insert,
                   {tag, index++, line[0].toString(), line[1].toString().trimmed().toUpper(), batch,
                    quantity, bonus != 0 ? QString("+") : QString(""),
                    bonus != 0 ? QString::number(bonus) : QString(""), money(line[5].toDouble()),
                    money(price), money(price * double(quantity)),
                    discount != 0 ? QString("%") : QString(""), cardMoneyOrEmpty(discount),
                    cardMoneyOrEmpty(tax * double(quantity + bonus)),
                    cardMoneyOrEmpty(double(quantity) * price * discount / 100),
                    cardMoneyOrEmpty(tax), money(net)});
        }
        transaction.commit();
    }
    // The transaction is already committed by this point, so a card with no lines leaves this
    // workstation's PrintInv rows empty.
    if (!any)
        return std::nullopt;

    // "Unknown" stays when `topay` has no row for the code.
    QString partyName = "Unknown";
    if (const auto party =
            db.firstRow("select Name from topay where accno=? limit 1", {data.partyCode}))
        partyName = party->at(0).toString();
    if (origin == Origin::EntryForm)
        data.partyText = data.partyCode == 0 ? QString("Unknown") : partyName;
    else
        data.partyText = "Code : " + QString::number(data.partyCode) + "   Name : " + partyName;

    const OptionSwitches switches(session);
    data.headings = switches.isOn(OptionSwitches::InvoiceHeadings);
    data.discountInPercent = switches.isOn(OptionSwitches::DiscountPrint);
    const SettingsStore settings(db);
    data.company = settings.text(SettingsRow::CompanyName);
    data.shopAddress = settings.text(SettingsRow::ShopAddress);
    data.telephone = settings.text(SettingsRow::ShopTelephone);
    data.endingLines = session.kept().endingHeight;
    data.lineTwips = session.kept().lineHeightTwips;
    data.fontName = session.kept().printerFontName;
    data.fontSize = session.kept().printerFontSize;

    // The read-back puts sno first, so these indexes differ from the insert's order.
    const QList<QVariantList> rows = db.rows(
        "select sno, Itemcode, itemname, Batch, Stock, bonsig, Bonus, Retail, TP, Gross, discsig, "
        "Disc, staxvalue, DiscValue, stax, Net from PrintInv where compN=? order by sno",
        {tag});
    for (const QVariantList& stored : rows) {
        Row row;
        row.sno = stored[0].toInt();
        row.code = stored[1].toString();
        row.name = stored[2].toString();
        row.batch = stored[3].toString();
        row.quantity = stored[4].toLongLong();
        row.bonusSign = stored[5].toString();
        row.bonus = stored[6].toString();
        row.retail = stored[7].toString();
        row.price = stored[8].toString();
        row.gross = stored[9].toString();
        row.discountSign = stored[10].toString();
        row.discount = stored[11].toString();
        row.taxValue = stored[12].toString();
        row.discountValue = stored[13].toString();
        row.tax = stored[14].toString();
        row.net = stored[15].toString();
        data.rows << row;
    }
    return data;
}
