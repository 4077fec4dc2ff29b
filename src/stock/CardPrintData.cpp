#include "stock/CardPrintData.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/WriteTransaction.h"
#include "stock/PurchaseArithmetic.h"

using PurchaseArithmetic::money;

namespace {

// Columns that print nothing for 0.
QString moneyOrEmpty(double value) {
    return value != 0 ? money(value) : QString("");
}

} // namespace

std::optional<CardPrintData> CardPrintData::gather(Session& session, long long number) {
    const Database db(session);
    const QString tag = session.workstationTag();
    CardPrintData data;
    data.number = number;
    double total = 0;
    bool any = false;
    {
        WriteTransaction transaction(db);
        db.run("delete from PrintInv where compN=?", {tag});
        const QList<QVariantList> lines =
            db.rows("select Itemcode, itemname, Batch, Stock, Bonus, Retail, TP, Disc, stax, "
                    "Total, Party, Name, dat from StCard where Nbr=? order by sno",
                    {number});
        const QString insert =
            "insert into PrintInv (compN, sno, Itemcode, itemname, Batch, Stock, bonsig, Bonus, "
            "Retail, TP, Gross, discsig, Disc, staxvalue, DiscValue, stax, Net) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        int index = 0;
        for (const QVariantList& line : lines) {
            const long long quantity = line[3].toLongLong();
            const long long bonus = line[4].toLongLong();
            const double price = line[6].toDouble();
            const double discount = line[7].toDouble();
            const double tax = line[8].toDouble();
            const double net = Rounding::formattedValue(line[9].toDouble(), 2);
            if (!any) {
                data.partyCode = line[10].toLongLong();
                data.partyName = line[11].toString();
                data.date = IsoDateText::parse(line[12].toString()).date;
                any = true;
            }
            total += net;
            db.run(insert,
                   {tag, index++, line[0].toString(), line[1].toString().trimmed().toUpper(),
                    line[2].toString(), quantity, bonus != 0 ? QString("+") : QString(""),
                    bonus != 0 ? QString::number(bonus) : QString(""), money(line[5].toDouble()),
                    money(price), money(price * double(quantity)),
                    discount != 0 ? QString("%") : QString(""), moneyOrEmpty(discount),
                    moneyOrEmpty(tax * double(quantity + bonus)),
                    moneyOrEmpty(double(quantity) * price * discount / 100), moneyOrEmpty(tax),
                    money(net)});
        }
        transaction.commit();
    }
    if (!any)
        return std::nullopt;
    data.total = money(total);
    if (data.partyCode == 0) {
        data.partyName = "Unknown";
    } else if (const auto party =
                   db.firstRow("select Name from topay where accno=? limit 1", {data.partyCode})) {
        data.partyName = party->at(0).toString();
    }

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
