/*
 * Builds a shop whose tables need every kind of repair the data check makes, turns the checked
 * tables into text, and replays the check's rules one row at a time so a test can set DataCheck's
 * result beside that walk. fillUntidyShop fills the file. RowWalk::dataCheck or
 * RowWalk::nullRepair then changes it in place, and dumpTables renders either outcome with each
 * value's kind and full digits. Each walk takes a table's columns from TableColumns, applies its
 * rules to every row in rowid order, and writes the whole row back before moving on. The stock
 * walk's recount reads the card and invoice rows before their own walks repair them, so the order
 * of the walks decides what the recount sees.
 */
#pragma once

// For the data check's tests: a shop whose rows need every kind of repair, a dump of the
// tables the check touches, and the rules' own walk, row by row, to compare the check with.
#include "InvoiceShop.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "books/YearReport.h"
#include "data/TableColumns.h"
#include "invoicing/DataCheck.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

// Every table of the check, and the purchase returns it changes too.
inline QStringList checkedTables() {
    // StockReturn is added here because its null UNT is set to 0 by the check's first statement.
    return DataCheck::countedTables() << "StockReturn";
}

// A value as the engine gave it back: its kind and its exact text.
inline QString literalOf(const QVariant& value) {
    // Null gets its own word so it never matches a value whose text happens to be "null".
    if (value.isNull())
        return "null";
    switch (value.typeId()) {
    case QMetaType::Double:
        // Seventeen significant digits keep two doubles that differ in their last bit apart in the
        // dump, so a rounding slip shows.
        return "real:" + QString::number(value.toDouble(), 'g', 17);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return "integer:" + QString::number(value.toLongLong());
    default:
        // A number stored as text lands here, so text "1" and integer 1 give different dump lines.
        return "text:'" + value.toString() + "'";
    }
}

// Each row of each table as text: every value's kind and its exact text.
inline QStringList dumpTables(TestWorkstation& ws, const QStringList& tables = checkedTables()) {
    QStringList dump;
    for (const QString& table : tables) {
        const QStringList columns = TableColumns::of(ws.db(), table);
        // Ordering by rowid keeps row order stable, so dumps taken before and after a repair, or
        // from the check and from the walk, line up row by row.
        const QList<QVariantList> rows = ws.db().rows(
            QString("select %1 from %2 order by rowid").arg(columns.join(", "), table));
        for (const QVariantList& values : rows) {
            QStringList row{table};
            for (int i = 0; i < columns.size(); ++i)
                row << columns[i] + '=' + literalOf(values[i]);
            // A row reads like "stock | Itemcode=text:'A1' | UNT=integer:10 | ...".
            dump << row.join(" | ");
        }
    }
    return dump;
}

// A shop where the check has work in every table, with the cases where computing a whole
// table at once could part from the walk of one row after another: a rule that reads
// a column another rule changes (`Retail` and `stp` take the repaired `TradePrice`; `per`
// of a stock card takes `TP` before its own repair; `Net` takes the repaired amounts), the
// recount that reads the repaired `UNT` and `opstock` of its row, two rows with one code,
// names around their limits, and rows that need nothing.
inline void fillUntidyShop(TestWorkstation& ws) {
    const Database db = ws.db();
    // 3 spaces, 60 characters of repeated name and 21 letters: 84 characters, 81 once trimmed,
    // which is over every limit of 45 or 50.
    const QString long60 = "   " + QString("LONG ITEM NAME ").repeated(4) + "ABCDEFGHIJKLMNOPQRSTU";
    // Trimmed it is exactly 50 characters, so the "longer than 50" rule must leave it alone.
    // Untrimmed it is 53.
    const QString exactly50 = QString("X").repeated(50) + "   ";
    const auto item = [&](const QVariantList& values) {
        db.run("insert into stock (Itemcode, itemname, Batch, UNT, UNTSale, TradePrice, perpr, "
               "bonp, stax, Disc, opstock, Track, Stock, strp, cmp, Retail, stp, cdisc, Loc) "
               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               values);
    };
    // A default QVariant binds SQL NULL, which is what the rules treat as empty.
    const QVariant null;
    // code, name, batch, UNT, UNTSale, TP, perpr, bonp, stax, Disc, opstock, Track, Stock,
    // strp, cmp, Retail, stp, cdisc, Loc
    item({"A1", "ASPIRIN", "B1", 10, 0, 12.5, 10.0, 0.0, 0.0, 0.0, 0, 0, 5, 0, 1, 14.0, 13.0, 10.0,
          "R1"});
    // Every nullable column is null except stp, whose empty text is also empty to the rules, so it
    // too takes the repaired TradePrice of 1.
    item({"A2", null, null, null, null, null, null, null, null, null, null, 0, null, null, null,
          null, "", null, null});
    // TradePrice -3 becomes 1, and Retail then copies that 1. The doubles with three or four
    // decimals go through money's two-place rounding.
    item({"A3", long60, QString("B").repeated(55), 10, 3, -3.0, 1.234, 2.345, 0.125, 7.0049, 1, 0,
          4, 1, 2, null, 7.005, 12.3456, "R2"});
    item({"A4", exactly50, "  ", 6, 0, 12.345, 1.0, 0.0, 0.0, 0.0, 2, 0, 1, 0, 0, null, null, "",
          "R3"});
    // A TradePrice of 0.004 passes the "not above 0" test, which runs before rounding, so it goes
    // to money instead of becoming 1.
    item({"A5", "   ", " B5 ", 10, 0, 0.004, 0.0, 0.0, 0.0, 0.0, 0, 0, 1, 0, 0, null, 5.0, 1.0,
          "R4"});
    // Tracked: a pack of no units and no opening stock, an empty pack, Jet's true (-1).
    item({"T1", "TRACKED ONE", "T", 0, null, 20.0, 15.0, 0.0, 0.0, 0.0, null, 1, null, 7, 0, 25.0,
          22.0, 10.0, "R5"});
    // UNT is null, so it becomes 1 before the recount. Track -1 counts as set because positive
    // only asks for non-zero.
    item({"T2", "TRACKED TWO", "T", null, 4, 30.0, 20.0, 0.0, 0.0, 0.0, 3, -1, 9, 9, 0, 33.0, 31.0,
          10.0, "R5"});
    // Recount worked through: card 6 packs of 10 gives 60; the return line (UNT 0 after the
    // opening update, counted as 1) takes off 1; opening stock 2 packs adds 20; the invoice's Ret
    // adds 3. That is 82 units, which the pack of 10 splits into Stock and strp.
    item({"T3", "TRACKED THREE", "T", 10, 0, 8.0, 6.0, 0.0, 0.0, 0.0, 2, 1, 0, 0, 0, 9.0, 9.0, 10.0,
          "R5"});
    // Two rows of one code, both tracked, with packs of their own.
    item(
        {"D1", "DOUBLE", "D", 10, 0, 8.0, 6.0, 0.0, 0.0, 0.0, 1, 1, 0, 0, 0, 9.0, 9.0, 10.0, "R6"});
    // A second tracked row for the lower-case spelling of D1, with its own pack of 4.
    item({"d1", "DOUBLE TOO", "D", 4, 0, 8.0, 6.0, 0.0, 0.0, 0.0, 0, 1, 0, 0, 0, 9.0, 9.0, 10.0,
          "R6"});

    const auto card = [&](const char* table, const QVariantList& values) {
        db.run(QString("insert into %1 (Nbr, sno, Itemcode, itemname, TP, per, stax, Disc, "
                       "Retail, Stock, strp, UNT, Bonus, cmp, Party, cdisc) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(table),
               values);
    };
    // T1's recount reads this card unrepaired: 3 packs of 5 plus 2 loose units plus 1 bonus pack
    // of 5, so 22 units. Less the 4 sold, that leaves 18 at T1's repaired pack of 1. Its null per
    // copies TP 12.345 before TP is rounded.
    card("StCard",
         {1, 1, "T1", "tracked one", 12.345, null, 0.0, 0.0, 0.0, 3, 2, 5, 1, 0, 1, 10.0});
    card("StCard",
         {1, 2, "T2", long60, null, null, null, null, null, null, 4, 10, null, null, null, null});
    // per is empty text, so it takes TP. Disc 1.005 goes to two-place rounding.
    card("StCard", {2, 1, "T3", "  spaced  ", 5.0, "", 0.5, 1.005, 2.0, 6, null, 10, 0, 0, 1, 2.5});
    card("StCard", {2, 2, "D1", "DOUBLE", 5.0, 5.0, 0.0, 0.0, 0.0, 4, 3, 10, 0, 0, 1, 10.0});
    card("StockReturn",
         {1, 1, "T3", "TRACKED THREE", 5.0, 5.0, 0.0, 0.0, 0.0, 1, 0, null, 0, 0, 1, 10.0});
    card("StockReturn", {1, 2, "D1", "DOUBLE", 5.0, 5.0, 0.0, 0.0, 0.0, 0, 5, 10, 0, 0, 1, 10.0});

    const auto line = [&](const QVariantList& values) {
        db.run("insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, per, TradePrice, "
               "stax, Disc, Retail, Net) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               values);
    };
    line({1, 1, "T1", "TRACKED ONE", 4, 0, 1.5, 2.0, 0.0, 0.0, 2.5, 8.0});
    // The nulls here test the invoice rules' defaults. T2's null Qty also makes the recount's sum
    // of sold units 0.
    line({1, 2, "T2", null, null, null, null, null, null, null, null, 1.0});
    line({1, 3, "D1", long60, 7, 0, 1.005, 2.675, 0.125, 5.555, 1.0, 2.0});
    // A negative invno carries a return: Ret 3 is added back by the recount, and the padded name
    // stays as it is, since the invoice rule trims nothing.
    line({-1, 1, "T3", "  RETURNED  ", 0, 3, 1.0, 2.0, 0.0, 0.0, 2.5, -6.0});
    line({2, 1, "A1", "ASPIRIN", 2, 0, 10.0, 12.5, 0.0, 0.0, 14.0, 25.0});

    // Customer 13 gets 46, 51 and 46 characters, one over each limit. Customer 14's padding is
    // kept, because only null, blank or overlong text is changed.
    db.run("insert into customer (accno, Name, Address, City, Balance) values "
           "(10, 'GOOD NAME', 'ROAD', 'TOWN', 5), (11, NULL, NULL, NULL, NULL), "
           "(12, '   ', '  ', '', 1), (13, ?, ?, ?, 2), (14, '  PADDED  ', ' ROAD ', ' CITY ', 3)",
           {QString("N").repeated(46), QString("A").repeated(51), QString("C").repeated(46)});
    // Company 4 trims to 46 characters and is cut to 40. Company 5 trims to exactly 45 and is kept
    // with its padding.
    db.run("insert into Company (SNO, Name) values (1, 'MAKER'), (2, NULL), (3, '   '), "
           "(4, ?), (5, ?)",
           {"  " + QString("M").repeated(46), "  " + QString("M").repeated(45) + "  "});
    // The null Code takes the day-and-second code. The empty Code is text and is not null, yet it
    // still counts as empty and is replaced.
    db.run("insert into Assets (Code, Detail, Amount) values ('0', 'Total Stock', 100), "
           "(NULL, NULL, NULL), (' 7 ', ' BANK ', 5.5), ('', 'X', 1)");
    db.run("insert into Cash (invno, Accno, Name, dat, Amount) values "
           "(1, 10, ' PAID ', '2024-05-01', NULL), (2, 10, 'OK', '2024-05-01', 3)");
    db.run("insert into topay (accno, Name, Amt) values (1, ' PARTY ', 1250.5), "
           "(2, 'P2', 1251.5), (3, 'P3', NULL), (4, 'P4', 10)");
    db.run("insert into Liab (Code, Detail, Amount) values ('1', NULL, NULL), ('2', '', 4), "
           "('3', 'OK', 1)");
    db.run("insert into PartyLoan (Accno, Name, dat, Amount) values "
           "(1, ' LOANER ', '2024-05-01', 2.5), (2, 'L2', '2024-05-01', 3.5)");
    db.run(
        "insert into invpar (invno, dat, Name, Address, City, Accno) values "
        "(1, '2024-05-09', ' NAME ', ' ADDRESS ', NULL, 1), (2, '2024-05-09', 'N', 'A', 'C', 1)");
    db.run("insert into exp (SNo, Code, Expression, Detail, dat, Amount) values "
           "(1, 1, 'E', ' TEA ', '2024-05-02', 10.5), (2, 1, 'E', 'RENT', '2024-05-03', 11.5)");
    db.run("insert into CashPaid (cardno, Accno, Name, dat, Amount) values "
           "(1, 1, ' SUPPLIER ', '2024-05-01', 9), (2, 1, NULL, '2024-05-01', 1)");
    // The empty string bound here is an empty Net, which the CustNet rule recomputes just as it
    // does for null.
    db.run("insert into custNet (Accno, Dat, Op, Sale, Return, Cash, Loan, Net) values "
           "(10, '2024-05-01', 0, 100, 10, 30, 0, NULL), "
           "(NULL, '2024-05-02', NULL, NULL, 5, 2.5, 20, NULL), "
           "(11, '2024-05-03', 1, 50, NULL, NULL, NULL, ?), "
           "(12, '2024-05-04', 1, 50, 0, 0, 0, 7)",
           {""});
    db.run("insert into Closing (sno, DatStart, Address, Sale) values (1, '2024-01-01', "
           "'  kept as it is  ', NULL)");
    db.run("insert into PartyNet (Accno, dat, Op, Amount) values (NULL, NULL, NULL, NULL), "
           "(2, '', 1, 2), (3, '2024-05-01', 4, 5)");
    db.run("insert into Loan (Accno, Name, dat, Amount) values (NULL, NULL, NULL, NULL), "
           "(2, '', '2024-05-01', 3)");
    db.run("insert into Return (invno, dat, Accno, Name, Qty, Amount) values "
           "(-1, NULL, NULL, NULL, NULL, NULL), (-2, '2024-05-01', 3, 'R', 2, 4)");
    db.run("insert into YesterDay (itemcode, itemname, stock) values ('A1', NULL, NULL)");
}

// The data check as its rules are written: every row of every table read, its rules applied
// in order to the row as it stands, and the row written back; the tracked items recounted
// on their row. Kept independent of DataCheck, to judge it.
class RowWalk {
public:
    explicit RowWalk(TestWorkstation& ws) : ws(ws), db(ws.db()) {}

    void dataCheck() {
        // In old-data mode nothing at all is changed, including the two plain updates below.
        if (ws.session().oldDataMode())
            return;
        // Must run before the stock walk: the recount reads StockReturn's UNT, and a null there
        // would otherwise reach cardSums.
        db.run("UPDATE STOCKRETURN SET UNT=0 WHERE UNT IS NULL");
        db.run("update stock set loc='Uknown' where loc is null");
        const QDateTime now = ws.clock().now();
        const QString today = IsoDateText::of(now.date());
        // The day's digits followed by the second's digits, e.g. day 9 at 05 seconds gives "95".
        // It comes from the test clock, so it repeats from run to run.
        const QString assetCode =
            QString::number(now.date().day()) + QString::number(now.time().second());
        walk("stock", [&](Row& r) { stockRules(r, true); });
        walk("invoice", [&](Row& r) {
            if (empty(r["itemname"]))
                r["itemname"] = "Unknown";
            else if (trim(r["itemname"]).size() > 50)
                r["itemname"] = r["itemname"].toString().left(49);
            for (const char* c : {"per", "TradePrice", "stax", "Disc", "Retail"})
                r[c] = money(r[c], 0);
            for (const char* c : {"Qty", "Ret"})
                r[c] = orDefault(r[c], 0);
        });
        // The tests differ from Customer's: null and blank give different words, and the length is
        // judged after trimming.
        walk("Company", [&](Row& r) {
            if (r["name"].isNull())
                r["name"] = "Not Found";
            else if (trim(r["name"]).isEmpty())
                r["name"] = "Unknown";
            else if (trim(r["name"]).size() > 45)
                r["name"] = r["name"].toString().left(40);
        });
        walk("Assets", [&](Row& r) {
            r["code"] = trimmed(orDefault(r["code"], assetCode));
            r["detail"] = trimmed(orDefault(r["detail"], "Not Found"));
            r["amount"] = orDefault(r["amount"], 0);
        });
        walk("Cash", [&](Row& r) {
            r["name"] = trimmed(r["name"]);
            r["amount"] = orDefault(r["amount"], 0);
        });
        // `Amt` is not made whole (see DataCheck).
        walk("ToPay", [&](Row& r) { r["name"] = trimmed(r["name"]); });
        walk("Liab", [&](Row& r) {
            r["detail"] = orDefault(r["detail"], "Not available)");
            r["amount"] = orDefault(r["amount"], 0);
        });
        // `Amount` is not made whole (see DataCheck).
        walk("PartyLoan", [&](Row& r) { r["name"] = trimmed(r["name"]); });
        walk("InvPar", [&](Row& r) { invParRules(r); });
        walk("Exp", [&](Row& r) { r["detail"] = trimmed(r["detail"]); });
        walk("CashPaid", [&](Row& r) { r["name"] = trimmed(r["name"]); });
        // Here length is measured untrimmed, so padding can push a name over its limit.
        walk("Customer", [&](Row& r) {
            const auto text = [&](const char* c, const QString& none, const QString& blank,
                                  int longer, int keep) {
                if (r[c].isNull())
                    r[c] = none;
                else if (trim(r[c]).isEmpty())
                    r[c] = blank;
                else if (r[c].toString().size() > longer)
                    r[c] = r[c].toString().left(keep);
            };
            text("name", "Unknown", "Unknown", 45, 40);
            text("address", "Unknown", "ABC", 50, 50);
            text("city", "XYZ", "XYZ", 45, 40);
            r["balance"] = orDefault(r["balance"], 0);
        });
        walk("StCard", [&](Row& r) {
            r["itemname"] = itemName(r["itemname"]);
            // per copies TP before TP's own repair, so a null TP leaves per null, as on T2's card,
            // while TP itself becomes 0.
            r["per"] = empty(r["per"]) ? r["tp"] : money(r["per"], 0);
            for (const char* c : {"tp", "stax", "disc", "retail"})
                r[c] = money(r[c], 0);
            for (const char* c : {"stock", "bonus", "cmp", "party"})
                r[c] = orDefault(r[c], 0);
            // An empty cdisc becomes 10, not 0.
            r["cdisc"] = money(r["cdisc"], 10);
        });
        walk("CustNet", [&](Row& r) { custNetRules(r); });
        // No rules: the rows are still read and written back whole, and the padded Address must
        // come out unchanged.
        walk("Closing", [](Row&) {});
        walk("PartyNet", [&](Row& r) {
            r["dat"] = orDefault(r["dat"], today);
            r["accno"] = orDefault(r["accno"], 1);
            r["amount"] = orDefault(r["amount"], 0);
            r["op"] = orDefault(r["op"], 0);
        });
        walk("Loan", [&](Row& r) {
            r["dat"] = orDefault(r["dat"], today);
            r["accno"] = orDefault(r["accno"], 1);
            r["amount"] = orDefault(r["amount"], 0);
            r["name"] = orDefault(r["name"], "Unknown");
        });
        walk("Return", [&](Row& r) {
            r["dat"] = orDefault(r["dat"], today);
            r["accno"] = orDefault(r["accno"], 1);
            r["qty"] = orDefault(r["qty"], 1);
            r["amount"] = orDefault(r["amount"], 0);
            r["name"] = orDefault(r["name"], "Unknown");
        });
        // The year report's month is rebuilt after all tables are repaired, so it reads repaired
        // amounts.
        YearReport(ws.session()).updateYearReportMonth();
    }

    // No stock recount, and no old-data check either: this runs whatever the session's mode.
    void nullRepair() {
        walk("CustNet", [&](Row& r) { custNetRules(r); });
        walk("InvPar", [&](Row& r) { invParRules(r); });
        walk("stock", [&](Row& r) { stockRules(r, false); });
    }

private:
    // A row by lower-case column name.
    class Row {
    public:
        // Keys are lower-cased so the rules can name a column in any case, e.g. "TradePrice" and
        // "tradeprice" both reach one value.
        QVariant& operator[](const QString& column) { return values[column.toLower()]; }
        QMap<QString, QVariant> values;
    };

    static bool empty(const QVariant& v) {
        // Zero and a string of spaces are not empty, so orDefault keeps them; T1's UNT of 0
        // survives until the recount.
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    }
    // Spaces only, as the engine's trim and BASIC's Trim.
    static QString trim(const QVariant& v) {
        QString text = v.toString();
        qsizetype start = 0;
        while (start < text.size() && text[start] == ' ')
            ++start;
        qsizetype end = text.size();
        while (end > start && text[end - 1] == ' ')
            --end;
        return text.mid(start, end - start);
    }
    // Null stays null, so the name-only tables never invent a value.
    static QVariant trimmed(const QVariant& v) { return v.isNull() ? v : QVariant(trim(v)); }
    static QVariant orDefault(const QVariant& v, const QVariant& fallback) {
        return empty(v) ? fallback : v;
    }
    static QVariant money(const QVariant& v, const QVariant& fallback) {
        if (empty(v))
            return fallback;
        if (v.typeId() == QMetaType::Double)
            return Rounding::formattedValue(v.toDouble(), 2);
        return v;
    }
    static QVariant whole(const QVariant& v) {
        if (v.typeId() == QMetaType::Double)
            return Rounding::rounded(v.toDouble());
        return v;
    }
    static QVariant itemName(const QVariant& v) {
        if (empty(v))
            return "Unknown";
        // Unlike the invoice rule, a name within the limit is stored trimmed.
        return trim(v).size() > 50 ? QVariant(v.toString().left(49)) : QVariant(trim(v));
    }
    // Any non-zero number counts, so Jet's true (-1) marks a tracked item.
    static bool positive(const QVariant& v) { return !empty(v) && v.toDouble() != 0; }

    void stockRules(Row& r, bool recount) {
        r["itemname"] = itemName(r["itemname"]);
        if (empty(r["batch"]))
            r["batch"] = " ";
        else if (trim(r["batch"]).size() > 50)
            r["batch"] = r["batch"].toString().left(49);
        r["unt"] = orDefault(r["unt"], 1);
        r["untsale"] = orDefault(r["untsale"], 0);
        // This runs on the raw value before rounding, so 0.004 is kept as positive.
        if (!empty(r["tradeprice"]) && r["tradeprice"].toDouble() <= 0)
            r["tradeprice"] = 1;
        r["tradeprice"] = empty(r["tradeprice"]) ? QVariant(1) : money(r["tradeprice"], 0);
        for (const char* c : {"perpr", "bonp", "stax", "disc"})
            r[c] = money(r[c], 0);
        r["opstock"] = orDefault(r["opstock"], 0);
        // The recount follows the UNT and opstock repairs because it reads both of them. It
        // precedes the Stock default, so its count is what orDefault then keeps.
        if (recount && positive(r["track"]))
            recountRow(r);
        r["stock"] = orDefault(r["stock"], 0);
        r["cmp"] = orDefault(r["cmp"], 0);
        // Both read the TradePrice already repaired above, e.g. A4's 12.345 after rounding.
        for (const char* c : {"retail", "stp"})
            r[c] = empty(r[c]) ? r["tradeprice"] : money(r[c], 0);
        r["cdisc"] = money(r["cdisc"], 10);
    }

    // Steps 2 to 8 of the recount on the row in hand; each sum on its own (the mend).
    void recountRow(Row& r) {
        const QString code = r["itemcode"].toString();
        const auto sums = [&](const QString& sql) {
            QSqlQuery q = db.run(sql, {code});
            QList<double> values;
            if (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toDouble();
            }
            // With no matching invoice rows, the grouped select returns no row, so the sums are
            // padded with zeros and the [0] below stays valid.
            while (values.size() < 3)
                values << 0;
            return values;
        };
        // Card lines one by one; a line's empty or 0 `UNT` counts one unit to a pack.
        const auto cardSums = [&](const QString& table) {
            QList<double> values{0, 0, 0};
            QSqlQuery q = db.run(
                QString("select stock, strp, bonus, UNT from %1 where itemcode=?").arg(table),
                {code});
            while (q.next()) {
                // An empty, zero or fractional UNT below 1 counts as a pack of one unit.
                const double unt = std::max(std::trunc(q.value(3).toDouble()), 1.0);
                values[0] += q.value(0).toDouble() * unt;
                values[1] += q.value(1).toDouble();
                values[2] += q.value(2).toDouble() * unt;
            }
            return values;
        };
        const auto card = cardSums("stcard");
        const auto back = cardSums("stockReturn");
        const double s = sums("select sum(invoice.qty) as Total  from invoice  WHERE  "
                              "invoice.itemcode=? group  by invoice.itemcode")[0];
        const double ret =
            sums("select sum(ret) as Total from invoice  WHERE  itemcode=?  group  by itemcode")[0];
        // Packs are already in units; strp lines are loose units added as they are.
        const double t1 = card[0] + card[1] - back[0] - back[1];
        const double b1 = card[2] - back[2];
        // UNT 0 is caught here, since orDefault kept it.
        if (r["unt"].toDouble() == 0 || trim(r["unt"]).isEmpty())
            r["unt"] = 1;
        const double unt = r["unt"].toDouble();
        // T1: 15 + 2 from the card, 5 bonus, 0 opening, less 4 sold, gives 18 units.
        const double units = t1 + b1 + unt * r["opstock"].toDouble() - s + ret;
        r["stock"] = Rounding::intDiv(units, unt);
        r["strp"] = Rounding::intMod(units, unt);
        // Units sold less units returned, stored as a whole number: T3 gives 0 - 3 = -3.
        r["untsale"] = static_cast<long long>(Rounding::rounded(s - ret));
        // The row leaves the recount untracked.
        r["track"] = 0;
    }

    void invParRules(Row& r) {
        for (const char* c : {"name", "address", "city"})
            r[c] = trimmed(r[c]);
    }

    void custNetRules(Row& r) {
        r["accno"] = orDefault(r["accno"], 1);
        for (const char* c : {"sale", "op", "return", "loan", "cash"})
            r[c] = orDefault(r[c], 0);
        // Net uses the repaired amounts and ignores Op: row one gives 100 + 0 - 10 - 30 = 60, and
        // the row with no Accno gives 0 + 20 - 5 - 2.5 = 12.5.
        if (empty(r["net"]))
            r["net"] = r["sale"].toDouble() + r["loan"].toDouble() - r["return"].toDouble() -
                       r["cash"].toDouble();
    }

    // Every row read, changed by `rules` and written back whole.
    void walk(const QString& table, const std::function<void(Row&)>& rules) {
        // All rows are read before any update, so no write happens while the select is still being
        // read.
        QList<std::pair<qlonglong, Row>> rows;
        const QStringList columns = TableColumns::of(db, table);
        for (const QVariantList& values : db.rows(QString("select rowid, %1 from %2 order by rowid")
                                                      .arg(columns.join(", "), table))) {
            Row row;
            for (int i = 0; i < columns.size(); ++i)
                row[columns[i]] = values[i + 1];
            rows.append({values[0].toLongLong(), row});
        }
        QStringList sets;
        for (const QString& column : columns)
            sets << column + "=?";
        const QString update =
            QString("update %1 set %2 where rowid=?").arg(table, sets.join(", "));
        // Each row is written back before the next row's rules run, so a later rule that reads the
        // table sees the earlier rows already repaired.
        for (auto& [rowid, row] : rows) {
            rules(row);
            QVariantList values;
            for (const QString& column : columns)
                values << row[column];
            values << rowid;
            db.run(update, values);
        }
    }

    TestWorkstation& ws;
    Database db;
};
