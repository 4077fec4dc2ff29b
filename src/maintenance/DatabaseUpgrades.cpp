/*
 * Carries out the three data updates. Each public command hands runPass one of the pass methods.
 * runPass asks for the service code through TableRewrite, runs the pass inside a single
 * WriteTransaction, commits, and only then reports. The passes are sequences of schema additions
 * and null-filling updates built from the helpers in the anonymous namespace: columns are added
 * only to tables the file already has, and related values are copied only where they differ. The
 * two expiry-text functions are pure conversions that the third pass uses to derive each row's
 * texts from its stored date.
 */
#include "maintenance/DatabaseUpgrades.h"

#include "base/IsoDateText.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/InfoDefaults.h"
#include "data/SqlError.h"
#include "data/TableColumns.h"
#include "data/WriteTransaction.h"
#include "maintenance/TableRewrite.h"

#include <QLocale>

namespace {

// Matches regardless of case, so "COMP" also finds a column stored as "comp".
bool upgradeHasColumn(const QStringList& columns, const QString& column) {
    return columns.contains(column, Qt::CaseInsensitive);
}

// The data updates pass over what the shop refuses: an update makes what it can.
void upgradeEnsureTable(const Database& db, const QString& table) {
    DataFileSchema::ensure(db, table, {}, DataFileSchema::Refused::PassesOver);
}

// Only the columns of a table the shop has; a table it lacks is made where a pass asks for it.
void upgradeEnsureColumns(const Database& db, const QString& table, const QStringList& columns) {
    // A table whose columns can not be read, or that lists none, is taken as absent and left
    // alone. So columns land only in tables already in the file, unless the pass ensured the table
    // first.
    try {
        if (TableColumns::of(db, table).isEmpty())
            return;
    } catch (const SqlError&) {
        return;
    }
    DataFileSchema::ensure(db, table, columns, DataFileSchema::Refused::PassesOver);
}

// `cmp` copied from each item to the rows that name it, over the rows where it differs.
void upgradeCopyItemCompany(const Database& db, const QString& condition) {
    // When several stock rows share an Itemcode, the one with the lowest rowid decides.
    const QString item = "(select stock.cmp from stock where stock.Itemcode = invoice.Itemcode "
                         "order by stock.rowid limit 1)";
    // `condition`, when given, is pasted directly before exists and so must end with "and ". "is
    // not" compares nulls as values: a null cmp is filled, rows that already match are not
    // rewritten, and a second run changes nothing. Invoice rows whose item is in no stock row keep
    // their cmp.
    db.tryRun(QString("update invoice set cmp = %1 where %2exists (select 1 from stock where "
                      "stock.Itemcode = invoice.Itemcode) and cmp is not %1")
                  .arg(item, condition));
}

// `Terr` copied from each customer to the invoices of the account, where it differs.
void upgradeCopyCustomerArea(const Database& db) {
    // When several customer rows share an accno, the one with the lowest rowid decides; invoices
    // of an account that no customer has keep their Terr.
    const QString area = "(select customer.Terr from customer where customer.accno = "
                         "invpar.Accno order by customer.rowid limit 1)";
    db.tryRun(QString("update invpar set Terr = %1 where exists (select 1 from customer where "
                      "customer.accno = invpar.Accno) and Terr is not %1")
                  .arg(area));
}

// The six GRP columns that runUpdate1 turns back into texts when any of them is not one.
const QStringList UpgradeGroupTexts{"opbal", "RecS", "SaleU", "CBal", "Ret", "NetS"};

} // namespace

DatabaseUpgrades::DatabaseUpgrades(Session& session) : session(session) {}

bool DatabaseUpgrades::runPass(const QString& name,
                               void (DatabaseUpgrades::*pass)(const Database&) const,
                               const QString& done, const QString& doneTitle) const {
    // A wrong code names the command it stops.
    AdministratorPassword::Asking asking = TableRewrite::serviceCode();
    asking.wrong = QString("Code Invalid. %1 was not run.").arg(name);
    const TableRewrite rewrite(session, name, asking);
    // begin returning false, for a wrong code or a refusal, ends the command before anything is
    // written.
    if (!rewrite.begin(QString(), QString()))
        return false;
    const Database db(session);
    // A SqlError from the pass or from the commit skips commit and done, leaves the transaction
    // uncommitted and is reported by TableRewrite under the command's name. The closing message is
    // shown only after a successful commit.
    try {
        WriteTransaction transaction(db);
        (this->*pass)(db);
        transaction.commit();
        rewrite.done();
    } catch (const SqlError& error) {
        rewrite.sayFailure(name, error);
        return false;
    }
    session.prompter().inform(done, doneTitle);
    return true;
}

bool DatabaseUpgrades::update1() const {
    return runPass("Data Update 1", &DatabaseUpgrades::runUpdate1, "Completed", "Changes");
}

bool DatabaseUpgrades::update2() const {
    return runPass("Data Update 2", &DatabaseUpgrades::runUpdate2, "Complete", QString());
}

bool DatabaseUpgrades::update3() const {
    return runPass("Data Update 3", &DatabaseUpgrades::runUpdate3, "Completed", "Update");
}

// Batch is added to invoice and the three Lastinv tables, but only invoice gets its nulls filled.
void DatabaseUpgrades::runUpdate1(const Database& db) const {
    for (const char* table : {"invoice", "Lastinv", "Lastinv2", "Lastinv3"})
        upgradeEnsureColumns(db, table, {"Batch"});
    db.tryRun("update invoice set Batch='  ' where batch is null");

    const QStringList withCompany{"chngstock", "chngstock2",  "chngstock3", "STOCK",
                                  "STCARD",    "STOCKRETURN", "YESTERDAY"};
    for (const QString& table : withCompany)
        upgradeEnsureColumns(db, table, {"cmp"});
    upgradeEnsureColumns(db, "STOCK", {"Pack"});
    // Only the older layout had `COMP`.
    for (const QString& table : withCompany) {
        // An absent table makes TableColumns::of throw; that table is skipped without stopping the
        // pass.
        try {
            if (upgradeHasColumn(TableColumns::of(db, table), "COMP"))
                db.tryRun(QString("update %1 set CMP=COMP where cmp is null").arg(table));
        } catch (const SqlError&) {
        }
    }
    db.tryRun("update STOCK set pack=10 where pack is null");

    upgradeEnsureTable(db, "SaleSummary");
    upgradeEnsureColumns(db, "SaleSummary",
                         {"Invno", "SNO", "AccNO", "Name", "TotB", "Rec", "Bal", "Disc", "PrevB",
                          "PrevRec", "Profit", "CurrBalt"});

    upgradeEnsureTable(db, "Category");
    upgradeEnsureColumns(db, "Category", {"SNO", "Name"});
    upgradeEnsureColumns(db, "customer", {"BCat", "BcatName"});
    db.tryRun("update customer set bcat=0 where bcat is null");
    db.tryRun("update customer set bcatname='unknown' where bcatname is null");

    upgradeEnsureColumns(db, "Invpar", {"Terr", "BCat"});
    upgradeEnsureColumns(db, "Invoice", {"cmp"});
    db.tryRun("update invoice set cmp=0 where cmp is null");
    db.tryRun("update invpar set Terr=0 where Terr is null");
    db.tryRun("update invpar set bCat=0 where bcat is null");

    // The six columns become texts again only where they are not texts yet: dropping them
    // wipes their values.
    upgradeEnsureTable(db, "GRP");
    // The && stops calling holdsText once one column is found not to hold text.
    bool allTexts = true;
    for (const QString& column : UpgradeGroupTexts)
        allTexts = allTexts && TableColumns::holdsText(db, "GRP", column);
    if (!allTexts) {
        // One at a time: a table can not lose its last column.
        for (const QString& column : UpgradeGroupTexts) {
            db.tryRun(QString("alter table GRP drop column %1").arg(column));
            upgradeEnsureColumns(db, "GRP", {column});
        }
    }
    upgradeEnsureColumns(db, "GRP", {"opval", "RecVal", "NSalVal", "BalVal"});

    // Seeds a first category only when Category is empty, so an existing list is never touched.
    db.tryRun("insert into Category (sno, Name) select 1, 'Medical Store' where not exists "
              "(select 1 from Category)");

    // Copies over all invoice rows; Data Update 2 repeats the copy only for rows with a negative
    // invno.
    upgradeCopyItemCompany(db, QString());
    upgradeCopyCustomerArea(db);
}

void DatabaseUpgrades::runUpdate2(const Database& db) const {
    // The condition ends with "and " because upgradeCopyItemCompany places it directly before
    // exists.
    upgradeCopyItemCompany(db, "invno < 0 and ");
    upgradeCopyCustomerArea(db);

    upgradeEnsureColumns(db, "accdet", {"LOC"});
    // Older files kept the archive's whole path; ours are relative to the home already, and
    // a longer one must not lose its front.
    db.tryRun("update closing set address=right(address,28) where length(address) > 28 and "
              "address not like 'Closing%'");
    // These run in order, so a row matched by two rules ends with the later one. A detail starting
    // "Invoice No" gets 0 even where a rule above set 1, 2 or 3.
    db.tryRun("update accdet set loc=1 where left(detail,12)='Stock Return'");
    db.tryRun("update accdet set loc=2 where invno=0 and curramt=0 and debit>0");
    db.tryRun("update accdet set loc=3 where invno=0 and curramt=0 and Credit>0");
    db.tryRun("update accdet set loc=0 where left(detail,10)='Invoice No' or "
              "left(detail,4)='Open'");

    // The invoice's account and name after the cash book's detail, once: a detail that has
    // them already ends with " )".
    const auto appendAccount = [&db](int prefixLength, const QString& prefix) {
        // Only the lowest placeholder, %1, is filled here with the start position, leaving %2 for
        // the selected column. substr is one-based, so a prefix length of 17 reads the invoice
        // number from character 18 on.
        const QString invoice =
            QString("(select %2 from invpar where invpar.invno = val(substr(cashinhand.Detail, "
                    "%1)) order by invpar.rowid limit 1)")
                .arg(prefixLength + 1);
        // Placeholders are filled in stages: %1 and %2 with the account and name subqueries, %3
        // with the prefix's length, %4 with an existence test. The prefix itself is bound, so
        // "Sale" becomes left(Detail, 4) = 'Sale'. Only details whose number names an invoice
        // change, and a missing name appends an empty text.
        db.tryRun(QString("update cashinhand set Detail = Detail || '  (' || %1 || '   ' || "
                          "ifnull(%2, '') || ' )' where left(Detail, %3) = ? and Detail not "
                          "like '% )' and exists %4")
                      .arg(invoice.arg("cast(invpar.Accno as text)"), invoice.arg("invpar.Name"))
                      .arg(prefix.size())
                      .arg(invoice.arg("1")),
                  {prefix});
    };
    // The first argument is how many leading characters of Detail come before the invoice number.
    appendAccount(17, "Sale");
    appendAccount(24, "Cash Rec In");
}

QString DatabaseUpgrades::olderExpiryText(const QString& storedDate) {
    // An unreadable or invalid date gives an empty text, and runUpdate3 then leaves exp null.
    const QDate date = IsoDateText::parse(storedDate.trimmed()).date;
    if (!date.isValid())
        return {};
    // The month is the C locale's short English name and the third part is the date's day: a date
    // with day 27 in March gives "1-Mar-27".
    return "1-" + QLocale::c().monthName(date.month(), QLocale::ShortFormat) + "-" +
           QString::number(date.day());
}

QString DatabaseUpgrades::expiryTextDate(const QString& text) {
    // Exactly three dash-separated parts are needed: "1-Mar-27" passes, while "Mar-27" or
    // "1-Mar-27-x" gives an empty text.
    const QStringList parts = text.trimmed().split('-');
    if (parts.size() != 3)
        return {};
    bool dayRead = false;
    bool yearRead = false;
    const int day = parts[0].toInt(&dayRead);
    int year = parts[2].toInt(&yearRead);
    int month = 0;
    // Month names compare without case, so "mar" and "MAR" both give 3.
    for (int m = 1; m <= 12; ++m)
        if (QLocale::c()
                .monthName(m, QLocale::ShortFormat)
                .compare(parts[1], Qt::CaseInsensitive) == 0)
            month = m;
    if (!dayRead || !yearRead || month == 0 || year < 0)
        return {};
    // Two digits: 00 to 29 this century, 30 to 99 the last, as dates were always read.
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    // The full day is checked before the first of the month replaces it. So "31-Feb-27" or
    // "0-Mar-27" gives an empty text, while "1-Mar-27" gives the first of March 2027.
    const QDate date(year, month, day);
    return date.isValid() ? IsoDateText::of(QDate(year, month, 1)) : QString();
}

void DatabaseUpgrades::runUpdate3(const Database& db) const {
    upgradeEnsureColumns(db, "Stock", {"MinQty"});
    db.tryRun("Update stock set MinQty=10 where MinQty is null");

    upgradeEnsureTable(db, "RemPrint");
    upgradeEnsureColumns(db, "RemPrint", {"Sno", "LC", "NBR", "CRT", "USR"});
    upgradeEnsureTable(db, "NWLog");

    upgradeEnsureColumns(db, "Invpar", {"FRM"});
    upgradeEnsureColumns(db, "Stock", {"LOC"});
    for (const char* table : {"Stock", "Stcard", "expiry", "Chngstock", "stockReturn"})
        upgradeEnsureColumns(db, table, {"STRP"});
    for (const char* table : {"stock", "stcard", "expiry", "StockReturn"})
        db.tryRun(QString("update %1 set STRP=0 where STRP is null").arg(table));
    db.tryRun("Update Invpar set FRM=0 where frm is null");

    // Expiry texts of the older layout, derived once: a row that has its text keeps it.
    upgradeEnsureColumns(db, "expiry", {"exp", "ABC"});
    // A SqlError from reading the rows ends both derivations here without failing the pass;
    // updates already made stay in the pass's transaction.
    try {
        // The first loop fills exp from Exp_Date. The second runs afterwards, so it also sees the
        // texts just made, and fills ABC from exp where ABC is null or empty.
        for (const QVariantList& row :
             db.rows("select rowid, Exp_Date from Expiry where exp is null and Exp_Date is not "
                     "null")) {
            const QString text = olderExpiryText(row[1].toString());
            if (!text.isEmpty())
                db.tryRun("update Expiry set exp = ? where rowid = ?", {text, row[0]});
        }
        for (const QVariantList& row :
             db.rows("select rowid, exp from Expiry where exp is not null and (ABC is null or "
                     "cast(ABC as text) = '')")) {
            const QString date = expiryTextDate(row[1].toString());
            if (!date.isEmpty())
                db.tryRun("update Expiry set ABC = ? where rowid = ?", {date, row[0]});
        }
    } catch (const SqlError&) {
    }

    upgradeCopyItemCompany(db, QString());
    db.tryRun("Update Invoice set cmp=0 where cmp is null");

    for (const char* table :
         {"stock", "stCard", "Chngstock", "chngstock2", "Chngstock3", "Stockreturn"})
        upgradeEnsureColumns(db, table, {"UNT"});
    upgradeEnsureColumns(db, "stock", {"UNTSale", "Fdisc"});
    db.tryRun("Update stock set   UNT=1 where UNT is null");
    db.tryRun("Update stock set   UNTSale=0 where UNTSale is null");
    db.tryRun("Update stcard set   UNT=1 where UNT is null");
    db.tryRun("Update stock set   fdisc=10 where fdisc is null");
    db.tryRun("Update stock set   loc='Location' where loc is null");

    InfoDefaults::upgradeLayout(db);
}
