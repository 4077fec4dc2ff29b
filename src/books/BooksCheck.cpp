/*
 * Reads the shop's books for places where a kept figure and the same figure made again from its
 * rows disagree. makeIdentities builds each identity as a select that yields place, stated and
 * counted, and identities() builds that list once and keeps it. disagreements wraps one identity
 * so that only rows differing by half a paisa or more remain, with the identity's name and lookAt
 * added as columns. statement() joins every wrapped identity into one query for a report, while
 * run() executes them one by one and turns each row into a BooksFinding. Nothing here writes.
 */
#include "books/BooksCheck.h"

#include "base/StockArithmetic.h"
#include "books/CashKind.h"
#include "books/CounterAccounts.h"

#include <QStringList>

namespace {

// A customer's or party's figure as its entries make it: the invoice or card amount when above
// 0, else the other side's entry, less the entry that lowers it.
QString ledgerSum(const QString& raise, const QString& lower) {
    // The raise column counts only on rows whose Curramt is 0, null or negative, because a
    // positive Curramt replaces it. For example, a row with Curramt 500 and Debit 200 adds 300,
    // and a row with no Curramt, Credit 100 and Debit 0 adds 100. The arguments are pasted into
    // the SQL as column names.
    return QString("sum(case when coalesce(Curramt, 0) > 0 then Curramt else coalesce(%1, 0) end"
                   " - coalesce(%2, 0))")
        .arg(raise, lower);
}

// Each line's running balance against the same sum of the account's entries up to it, the
// first line that is off: the postings carry balances on and move later lines by a change,
// and this is what a recompute from the first line would make.
QString ledgerLines(const QString& who, const QString& table, const QString& order,
                    const QString& raise, const QString& lower) {
    return QString("select '%1 ' || r.accno || ', line ' || coalesce(r.n, 0) as place,"
                   " coalesce(r.Bal, 0) as stated, r.running as counted from (select accno,"
                   " %3 as n, Bal, rowid as rid, sum(case when coalesce(Curramt, 0) > 0 then"
                   " Curramt else coalesce(%4, 0) end - coalesce(%5, 0)) over (partition by"
                   " accno order by %3, rowid rows unbounded preceding) as running from %2) r"
                   " where abs(coalesce(r.Bal, 0) - r.running) >= 0.005"
                   " order by r.accno, r.n, r.rid limit 1")
        .arg(who, table, order, raise, lower);
}

// The cash book's rows of one kind whose detail begins with the poster's own words.
QString cashOfKind(int kind, const QString& side, const QString& detail) {
    // The detail words go unescaped inside a quoted LIKE pattern, so they must hold no quote, and
    // a percent sign or underscore in them would match as a wildcard. For example, kind
    // ReceivedOnAccount with side INC sums the INC of the rows of that kind whose Detail starts
    // with the given words.
    return QString("(select coalesce(sum(%1), 0) from CashinHand where Loc = %2 and Detail like "
                   "'%3%')")
        .arg(side)
        .arg(kind)
        .arg(detail);
}

// The months of the open period: a month that a closing cut has lost its early rows.
const QString OpenMonth =
    "(y.Yr * 100 + y.mont) > coalesce((select max(cast(substr(DatEnd, 1, 4) as integer) * 100 + "
    "cast(substr(DatEnd, 6, 2) as integer)) from closing where DatEnd is not null), 0)";
// %1 names an ISO date column: characters 1 to 4 are its year and 6 to 7 its month, matched
// against the YearRep row y. OpenMonth turns a month into year times 100 plus month, and keeps
// only months later than the latest closing's end month computed the same way. With no closing the
// bar is 0, so every month is checked.
const QString InMonth = "cast(substr(%1, 1, 4) as integer) = y.Yr and "
                        "cast(substr(%1, 6, 2) as integer) = y.mont";

// The order of this list is the order run() reports in and the order of the arms of statement().
// Each entry is a name, the place to look, and the select; any select that yields place, stated
// and counted fits.
QList<BooksIdentity> makeIdentities() {
    const QString units = StockArithmetic::unitsPerPackSql("UNT");
    // An item's movement in loose units: packs and bonus packs times the units per pack, plus
    // loose units. For example, 2 packs, 1 bonus pack, 3 loose units and 10 units per pack make
    // 33.
    const QString moved = "sum(coalesce(Stock, 0) * " + units + " + coalesce(strp, 0) + " +
                          "coalesce(Bonus, 0) * " + units + ")";
    // The last-line and day-row identities keep only accounts that have such rows, so an account
    // without any is not reported against 0. Receivables are checked only for accounts above
    // CounterAccounts::Last. The stock identities read an item's first stock row by lowest rowid,
    // and the batch identity adds an arm that reports batches whose item has no stock row against
    // a stated 0. The invoice identities skip invno 0 and below, and the year report checks only
    // the months OpenMonth keeps. The expense identity strips the two Detail prefixes to group
    // cash rows by expense number, keeping only numbers that have a first posting.
    return {
        {"Customer balance = its ledger entries", "Credit and Debt: the customer's ledger",
         "select 'Customer ' || c.accno as place, coalesce(c.Balance, 0) as stated,"
         " coalesce((select " +
             ledgerSum("Credit", "Debit") +
             " from AccDet a where a.accno = c.accno), 0) as counted from customer c"},
        {"Customer balance = its ledger's last line", "the customer's ledger (its running balance)",
         "select 'Customer ' || c.accno as place, coalesce(c.Balance, 0) as stated,"
         " (select coalesce(a.Bal, 0) from AccDet a where a.accno = c.accno"
         "  order by a.nbr desc, a.rowid desc limit 1) as counted from customer c"
         " where exists (select 1 from AccDet a where a.accno = c.accno)"},
        {"Customer ledger: each line's balance",
         "the customer's ledger (the first line that is off)",
         ledgerLines("Customer", "AccDet", "nbr", "Credit", "Debit")},
        {"Customer balance = its day summary", "the customer's day summary (custNet)",
         "select 'Customer ' || c.accno as place, coalesce(c.Balance, 0) as stated,"
         " (select coalesce(n.Net, 0) from custNet n where n.Accno = c.accno"
         "  order by n.Dat desc, n.rowid desc limit 1) as counted from customer c"
         " where exists (select 1 from custNet n where n.Accno = c.accno)"},
        {"Day summary: Op + Sale - Return + Loan - Cash = Net",
         "the customer's day summary (custNet)",
         "select 'Customer ' || Accno || ' on ' || Dat as place, coalesce(Net, 0) as stated,"
         " coalesce(Op, 0) + coalesce(Sale, 0) - coalesce([Return], 0) + coalesce(Loan, 0)"
         " - coalesce(Cash, 0) as counted from custNet"},
        {"Customer balance = its receivable in the balance sheet", "Balance sheet: assets",
         "select 'Customer ' || c.accno as place, coalesce(c.Balance, 0) as stated,"
         " coalesce((select sum(s.Amount) from Assets s where s.Code = cast(c.accno as text)), 0)"
         " as counted from customer c where c.accno > " +
             QString::number(CounterAccounts::Last)},
        {"Party amount = its ledger entries", "Credit and Debt: the party's ledger",
         "select 'Party ' || t.accno as place, coalesce(t.Amt, 0) as stated,"
         " coalesce((select " +
             ledgerSum("Debit", "credit") +
             " from PartyDet d where d.accno = t.accno), 0) as counted from topay t"},
        {"Party amount = its ledger's last line", "the party's ledger (its running balance)",
         "select 'Party ' || t.accno as place, coalesce(t.Amt, 0) as stated,"
         " (select coalesce(d.Bal, 0) from PartyDet d where d.accno = t.accno"
         "  order by d.sno desc, d.rowid desc limit 1) as counted from topay t"
         " where exists (select 1 from PartyDet d where d.accno = t.accno)"},
        {"Party ledger: each line's balance", "the party's ledger (the first line that is off)",
         ledgerLines("Party", "PartyDet", "sno", "Debit", "credit")},
        {"Party amount = its day row", "the party's day row (PartyNet)",
         "select 'Party ' || t.accno as place, coalesce(t.Amt, 0) as stated,"
         " (select coalesce(n.Amount, 0) from PartyNet n where n.Accno = t.accno"
         "  order by n.dat desc, n.rowid desc limit 1) as counted from topay t"
         " where exists (select 1 from PartyNet n where n.Accno = t.accno)"},
        {"Party amount = its payable in the balance sheet", "Balance sheet: liabilities",
         "select 'Party ' || t.accno as place, coalesce(t.Amt, 0) as stated,"
         " coalesce((select sum(l.Amount) from Liab l where l.Code = cast(t.accno as text)), 0)"
         " as counted from topay t"},
        {"Cash in hand = its movements", "Cash Transactions",
         "select 'Cash book' as place,"
         " coalesce((select Bal from CashinHand order by SNO desc, rowid desc limit 1), 0)"
         " as stated, (select coalesce(sum(coalesce(INC, 0) - coalesce(Out, 0)), 0)"
         " from CashinHand) as counted"},
        {"Cash book: each row's balance", "Cash Transactions (the first row that is off)",
         "select 'Cash book, row ' || r.SNO as place, coalesce(r.Bal, 0) as stated, r.running"
         " as counted from (select SNO, Bal, sum(coalesce(INC, 0) - coalesce(Out, 0)) over"
         " (order by SNO, rowid rows unbounded preceding) as running, rowid as rid"
         " from CashinHand) r where abs(coalesce(r.Bal, 0) - r.running) >= 0.005"
         " order by r.SNO, r.rid limit 1"},
        {"Cash book's customer receipts = the receipts", "Credit and Debt: Cash received",
         "select 'Customer receipts' as place, " +
             cashOfKind(CashKind::ReceivedOnAccount, "INC", "Cash Received from AccNo") +
             " as stated, (select coalesce(sum(Amount), 0) from Cash where coalesce(invno, 0) = 0)"
             " as counted"},
        {"Cash book's loans = the loans", "Credit and Debt: Loan",
         "select 'Loans to customers' as place, " +
             cashOfKind(CashKind::PaidOut, "Out", "Cach Paid to AccNo") +
             " as stated, (select coalesce(sum(Amount), 0) from Loan) as counted"},
        // Each expense against its cash: the first posting and every change name its number.
        // An expense whose first posting a closing took out of the cash book is not counted.
        {"Expense = its cash in hand", "Expenditure (the expense), Cash Transactions",
         "select 'Expense ' || e.SNo as place, coalesce(e.Amount, 0) as stated, m.total as counted"
         " from exp e, (select replace(replace(Detail, 'Changes in Expence No : ', ''),"
         " 'Expence No : ', '') as sno, sum(coalesce(Out, 0) - coalesce(INC, 0)) as total,"
         " max(case when Detail like 'Expence No : %' then 1 else 0 end) as opened"
         " from CashinHand where Loc = " +
             QString::number(CashKind::Expense) +
             " group by replace(replace(Detail, 'Changes in Expence No : ', ''), 'Expence No : ',"
             " '')) m where m.opened = 1 and m.sno = cast(e.SNo as text)"},
        {"Cash book's party payments = the payments", "Credit and Debt: party payments",
         "select 'Payments to parties' as place, " +
             cashOfKind(CashKind::PaidOut, "Out", "Cash Paid to party No") +
             " as stated, (select coalesce(sum(Amount), 0) from CashPaid"
             " where coalesce(cardno, 0) = 0) as counted"},
        {"Bank balance = its movements", "Bank Statement",
         "select 'Bank ' || b.sno as place, (select coalesce(s.Bal, 0) from BStat s"
         " where s.BSNo = b.sno order by s.nbr desc, s.rowid desc limit 1) as stated,"
         " (select coalesce(sum(case when s.w_D = 'Deposite' then coalesce(s.Amount, 0)"
         " else -coalesce(s.Amount, 0) end), 0) from BStat s where s.BSNo = b.sno) as counted"
         " from Bank b where exists (select 1 from BStat s where s.BSNo = b.sno)"},
        {"Item's stock = opening + cards - sales + returns - purchase returns",
         "Stock Change (the item), or the data check's recount",
         "select 'Item ' || s.Itemcode as place,"
         " coalesce(s.Stock, 0) * s.units + coalesce(s.strp, 0) as stated,"
         " coalesce(s.opstock, 0) * s.units + coalesce(s.opstrp, 0)"
         " + coalesce((select " +
             moved +
             " from StCard c where c.Itemcode = s.Itemcode), 0)"
             " - coalesce((select " +
             moved +
             " from StockReturn r where r.Itemcode = s.Itemcode), 0)"
             " - coalesce((select sum(coalesce(Qty, 0) - coalesce(Ret, 0)) from invoice i"
             "   where i.Itemcode = s.Itemcode), 0) as counted"
             " from (select Itemcode, Stock, strp, opstock, opstrp, " +
             units +
             " as units from stock t where t.rowid = (select min(f.rowid) from stock f"
             "   where f.Itemcode = t.Itemcode)) s"},
        {"Item's batches = its packs and loose units",
         "Stock entry: the item's batches, or the data check",
         "select 'Item ' || s.Itemcode as place,"
         " coalesce(s.Stock, 0) * s.units + coalesce(s.strp, 0) as stated,"
         " coalesce((select sum(b.Units) from StockBatch b where b.Itemcode = s.Itemcode), 0)"
         " as counted from (select Itemcode, Stock, strp, " +
             units +
             " as units from stock t where t.rowid = (select min(f.rowid) from stock f"
             "   where f.Itemcode = t.Itemcode)) s"
             " union all select 'Batches of no item ' || b.Itemcode as place, 0 as stated,"
             " sum(b.Units) as counted from StockBatch b where not exists (select 1 from stock"
             " t where t.Itemcode = b.Itemcode) group by b.Itemcode"},
        {"Invoice's bill = its ledger line", "Invoice View (the invoice), the customer's ledger",
         "select 'Invoice ' || p.invno as place, coalesce(p.BillTot, 0) as stated,"
         " coalesce(a.Curramt, 0) as counted from invpar p, AccDet a"
         " where a.accno = p.Accno and a.invno = p.invno and p.invno > 0"},
        {"Invoice's received = its cash in hand", "Invoice View (the invoice), Cash Transactions",
         "select 'Invoice ' || p.invno as place, coalesce(p.Rec, 0) as stated,"
         " (select coalesce(sum(coalesce(c.INC, 0) - coalesce(c.Out, 0)), 0) from CashinHand c"
         "  where c.Inv_Card = p.invno and (c.Loc = " +
             QString::number(CashKind::Sale) +
             " or c.Loc = " + QString::number(CashKind::ReceivedOnAccount) +
             ")) as counted from invpar p where p.invno > 0"},
        {"Year report's month sale = the month's invoices less returns", "Year Report",
         "select 'Month ' || y.mont || '/' || y.Yr as place, coalesce(y.Sale, 0) as stated,"
         " (select coalesce(sum(i.totsal), 0) from invoice i, invpar p where p.invno > 0 and"
         "  p.invno = i.invno and " +
             InMonth.arg("p.dat") +
             ") - (select coalesce(sum(r.Amount), 0) from [return] r where " +
             InMonth.arg("r.dat") + ") as counted from YearRep y where " + OpenMonth},
        {"Year report's month profit = the month's invoices less returns", "Year Report",
         "select 'Month ' || y.mont || '/' || y.Yr as place, coalesce(y.Profit, 0) as stated,"
         " (select coalesce(sum(i.totprof), 0) from invoice i, invpar p where p.invno > 0 and"
         "  p.invno = i.invno and " +
             InMonth.arg("p.dat") + ") - (select coalesce(sum(r.Prof), 0) from [return] r where " +
             InMonth.arg("r.dat") + ") as counted from YearRep y where " + OpenMonth},
    };
}

// Doubles each single quote so that the text can stand as a SQL string literal: it's becomes
// 'it''s'.
QString quoted(const QString& text) {
    return "'" + QString(text).replace("'", "''") + "'";
}

// The rows of one identity whose two figures differ by half a paisa or more.
QString disagreements(const BooksIdentity& identity) {
    // A missing figure counts as 0 on either side, so a null counted against a stated 12 gives a
    // difference of 12. Rows that differ by less than 0.005 are dropped. The column order matters,
    // because run() reads Place, Stated and Counted at positions 1 to 3.
    return "select " + quoted(identity.name) +
           " as Identity, d.place as Place, coalesce(d.stated, 0) as Stated,"
           " coalesce(d.counted, 0) as Counted,"
           " coalesce(d.stated, 0) - coalesce(d.counted, 0) as Difference, " +
           quoted(identity.lookAt) + " as [Look at] from (" + identity.statement +
           ") d where abs(coalesce(d.stated, 0) - coalesce(d.counted, 0)) >= 0.005";
}

} // namespace

// The list is built on the first call and kept for the life of the process; C++ makes that first
// build happen once, even if several threads call at the same time.
const QList<BooksIdentity>& BooksCheck::identities() {
    static const QList<BooksIdentity> all = makeIdentities();
    return all;
}

// Every part has the same six columns, so union all can join them. It keeps duplicate rows, so two
// places with the same figures both show.
QString BooksCheck::statement() {
    QStringList parts;
    for (const BooksIdentity& identity : identities())
        parts << "select * from (" + disagreements(identity) + ") q";
    return parts.join(" union all ");
}

// One query runs per identity, in list order. The name and lookAt come from the identity rather
// than from the row. The row's Difference column is not read, because BooksFinding::difference
// works it out again from the two doubles.
QList<BooksFinding> BooksCheck::run() const {
    QList<BooksFinding> findings;
    for (const BooksIdentity& identity : identities())
        for (const QVariantList& row : database.rows(disagreements(identity)))
            findings.append({identity.name, row.value(1).toString(), row.value(2).toDouble(),
                             row.value(3).toDouble(), identity.lookAt});
    return findings;
}

// Figures are shown with two decimals: stated 100 and counted 99.5 read as the books say 100.00,
// the rows make 99.50 (difference 0.50).
QString BooksFinding::text() const {
    return QString("%1: %2: the books say %3, the rows make %4 (difference %5); look at %6")
        .arg(identity, place, QString::number(stated, 'f', 2), QString::number(counted, 'f', 2),
             QString::number(difference(), 'f', 2), lookAt);
}
