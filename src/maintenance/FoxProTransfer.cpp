/*
 * Builds, checks and runs the copy of an older program's stock, customer, area and company tables
 * into the data file's own tables. The helper functions turn a layout into Step records. Each Step
 * names a source table, the columns and rows it must have, the message for an empty source, and
 * the SQL that empties and fills the target. steps() collects them for the chosen tables in stock,
 * customer, company order. run() refuses through check() before asking anything, builds its
 * question from the steps, then calls transfer() (and openBalances() for the supplier-account
 * layout) inside one WriteTransaction, with `failed` naming the step for the error message.
 */
#include "maintenance/FoxProTransfer.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "books/CustomerPosting.h"
#include "data/BatchStart.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/TableColumns.h"
#include "data/WriteTransaction.h"
#include "maintenance/DataTest.h"
#include "maintenance/TableRewrite.h"

namespace {

// A text taken from the source, `fallback` when it is empty or blank.
QString transferText(const QString& column, const QString& fallback) {
    // The column name is spliced in three times and the fallback goes between single quotes as it
    // stands, so both must be fixed names or texts without a quote. The cast lets a numeric column
    // be tested for blanks too. For example, an Address of three spaces gives 'ABC', and a null
    // Cus_Name gives 'Unknown'.
    return QString("CASE WHEN %1 IS NULL OR trim(cast(%1 as text)) = '' THEN '%2' ELSE %1 END")
        .arg(column, fallback);
}

// The list price from the trade price, as the older program's retail margin was.
QString transferRetail(const QString& price) {
    // Returns SQL text, not a number; 100.0 keeps the division from being integer division on an
    // integer column. A trade price of 85 gives a list price of 100, so the trade price is 85
    // percent of the list price.
    return price + " * 100.0 / 85";
}

// The text for an empty stock source; its title is given separately where the stock step is built.
const QString TransferStockEmpty = "There is no sufficient stock to transfer";
// Shared as the message title of every empty customer, area or company source.
const QString TransferNoRecord = "No Record";

// Each layout maps its own column names onto stock. The quantity column (Net_sto, BL_Qty or SH)
// fills both Stock and opstock, so the transferred quantity is also the opening stock, and
// TradePrice repeats the sale price column.
FoxProTransfer::Step transferStock(FoxProTransfer::Layout layout) {
    using Layout = FoxProTransfer::Layout;
    // rowsWhere stays empty, so check() counts every row of stock1.
    FoxProTransfer::Step step{"Stock", "stock1", {}, {}, TransferStockEmpty, "Insufficient stock",
                              {}};
    switch (layout) {
    case Layout::StockCompanyCustomer:
        step.columns = {"item_co", "item_name", "Batch", "EXP_Date", "P_Price",
                        "s_Price", "Bons_P",    "S_Tax", "Net_sto",  "Comp_co"};
        // The statements run in list order, so stock is emptied before the insert fills it.
        step.statements = {
            "delete from stock",
            "insert into stock (Itemcode, itemname, Batch, EXP_Date, perpr, stp, bonp, stax, "
            "Stock, opstock, cmp, TradePrice, Disc, Retail, cdisc, Track, Grop, strp) select "
            "item_co, item_name, Batch, EXP_Date, P_Price, s_Price, Bons_P, S_Tax, Net_sto, "
            "Net_sto, Comp_co, s_Price, 0, " +
                transferRetail("s_Price") + ", 15, 1, 'A', 0 from stock1"};
        break;
    case Layout::StockSupplierAccount:
        step.columns = {"No", "Name", "cost", "trade", "stax", "BL_Qty", "Company"};
        // No is quoted so the engine reads it as the column rather than as a word of its own
        // syntax. Every item gets a blank two-space batch.
        step.statements = {
            "delete from stock",
            "insert into stock (Itemcode, itemname, Batch, perpr, stp, bonp, stax, Stock, "
            "opstock, opbonus, bonus, cmp, TradePrice, Disc, Retail, cdisc, Grop, strp) select "
            "\"No\", Name, '  ', cost, trade, 0, stax, BL_Qty, BL_Qty, 0, 0, Company, trade, 0, " +
                transferRetail("trade") + ", 15, 'A', 0 from stock1"};
        break;
    case Layout::StockCompCustomer:
        step.columns = {"ST01", "ST02", "PRS", "SRS", "SH", "batch"};
        step.statements = {
            "update stock1 set batch=SRS where batch is null",
            "update stock1 set batch='1' where batch='0'", "delete from stock",
            "insert into stock (Itemcode, itemname, perpr, stp, Stock, opstock, bonp, stax, "
            "opbonus, bonus, cmp, Track, Grop, TradePrice, Retail, cdisc, strp) select ST01, "
            "ST02, PRS, SRS, SH, SH, 0, 0, 0, 0, 0, 1, 'A', SRS, " +
                transferRetail("SRS") + ", 15, 0 from stock1"};
        break;
    }
    // The transferred stock starts as one batch an item.
    step.statements << "delete from StockBatch" << BatchStart::statement();
    return step;
}

// Returns a list because the third layout also fills the areas (Terr) from CITY. The other two
// layouts give one step.
QList<FoxProTransfer::Step> transferCustomers(FoxProTransfer::Layout layout) {
    using Layout = FoxProTransfer::Layout;
    const QString emptyText = "There is no  Customer to transfer";
    // The first three accounts are the program's own.
    const QString keep = "delete from customer where accno>3";
    // Balance and Terr are the last two columns of every insert; only the supplier-account layout
    // gives Balance a value other than 0.
    const QString insert = "insert into customer (accno, Name, Address, City, Balance, Terr) ";
    switch (layout) {
    case Layout::StockCompanyCustomer:
        return {{"Customer",
                 "Customer1",
                 {"Cus_co", "Cus_Name", "Address", "Tet_Name"},
                 {},
                 emptyText,
                 TransferNoRecord,
                 {keep, insert + "select Cus_co, " + transferText("Cus_Name", "Unknown") + ", " +
                            transferText("Address", "ABC") + ", " + transferText("Tet_Name", " ") +
                            ", 0, 0 from Customer1"}}};
    // rowsWhere repeats the insert's own where, so check() counts only the rows that would be
    // copied. Debit_Bal becomes Balance, which run() later turns into opening entries through
    // openBalances().
    case Layout::StockSupplierAccount:
        return {{"Customer",
                 "Account",
                 {"code", "Particular", "address1", "City", "Debit_Bal"},
                 "code is not null",
                 emptyText,
                 TransferNoRecord,
                 {keep,
                  insert + "select code, " + transferText("Particular", "Unknown") + ", " +
                      transferText("address1", "abC") + ", " + transferText("City", "    ") +
                      ", Debit_Bal, 0 from Account where code is not null",
                  "delete from Terr where sno<>0"}}};
    // Falls out of the switch to the two-step return below.
    case Layout::StockCompCustomer:
        break;
    }
    // Customers run before areas, and both steps target "Customer", so run()'s question names
    // Customer once. The area step empties Terr again before filling it from CITY.
    return {{"Customer",
             "CUSTOMER1",
             {"CU01", "NA", "Add"},
             "CU01 is not null",
             emptyText,
             TransferNoRecord,
             {keep,
              insert + "select CU01, " + transferText("NA", "Unknown") + ", " +
                  transferText("\"Add\"", "ABC") +
                  ", 'XYZ', 0, 0 from CUSTOMER1 where CU01 is not null",
              "delete from Terr where sno<>0"}},
            {"Customer",
             "CITY",
             {"CTCODE", "CTNAME"},
             "CTNAME is not null",
             "There is no  AREAS to transfer",
             TransferNoRecord,
             {"delete from Terr where sno>0", "insert into Terr (sno, Area) select CTCODE, " +
                                                  transferText("CTNAME", "Unknown") +
                                                  " from CITY where CTNAME is not null"}}};
}

// Only the code and name columns and, for the third layout, the source table differ between
// layouts; the two statements are built once from them.
FoxProTransfer::Step transferCompanies(FoxProTransfer::Layout layout) {
    using Layout = FoxProTransfer::Layout;
    FoxProTransfer::Step step{
        "Company", "Supplier", {}, {}, "There is no  Company to transfer", TransferNoRecord, {}};
    QString code = "s_No";
    QString name = "Comp_Name";
    if (layout == Layout::StockSupplierAccount) {
        code = "SU01";
        name = "SU02";
    } else if (layout == Layout::StockCompCustomer) {
        step.source = "COMP1";
        code = "SNO";
        name = "Name";
    }
    step.columns = {code, name};
    // %3 takes step.source after any change above, so the insert reads COMP1 in the third layout.
    step.statements = {"delete from Company",
                       QString("insert into Company (SNO, Name) select %1, %2 from %3")
                           .arg(code, name, step.source)};
    return step;
}

} // namespace

FoxProTransfer::FoxProTransfer(Session& session) : session(session) {}

// Listed in the same order as Layout's values.
QStringList FoxProTransfer::layoutCaptions() {
    return {"Stock, Company, Customer", "Stock, Supplier, Account",
            "Stock, Comp as Comp1, Customer"};
}

// The order here is the order in which check() tests the steps and transfer() runs them. The list
// is empty when no table is chosen, which run() refuses.
QList<FoxProTransfer::Step> FoxProTransfer::steps(Layout layout, Tables tables) {
    QList<Step> list;
    if (tables.stock)
        list << transferStock(layout);
    if (tables.customer)
        list << transferCustomers(layout);
    if (tables.company)
        list << transferCompanies(layout);
    return list;
}

// Stops at the first step that fails. The order of the tests is fixed: a missing table, then each
// missing column, then no counted rows.
FoxProTransfer::Refusal FoxProTransfer::check(const Database& db, const QList<Step>& steps) {
    for (const Step& step : steps) {
        QStringList has;
        // An empty column list is taken as a missing source table. Names are compared in small
        // letters, so Net_sto matches NET_STO.
        for (const QString& column : TableColumns::of(db, step.source))
            has << column.toLower();
        if (has.isEmpty())
            return {QString("There is no table %1 for the %2 in the data file: import the older "
                            "program's .dbf files first.")
                        .arg(step.source, step.target),
                    Command};
        for (const QString& column : step.columns)
            if (!has.contains(column.toLower()))
                return {QString("The table %1 has no column %2: choose the Data Name of the "
                                "older program's tables.")
                            .arg(step.source, column),
                        Command};
        // Example: with rowsWhere "code is not null", the count is "select count(*) from Account
        // where code is not null".
        const QString where = step.rowsWhere.isEmpty() ? QString() : " where " + step.rowsWhere;
        if (db.value(QString("select count(*) from %1%2").arg(step.source, where)).toLongLong() ==
            0)
            return {step.emptyText, step.emptyTitle};
    }
    // An empty text means every step passed; run() tests only the text.
    return {};
}

// `failed` is set before each step's statements, so when db.run throws, it still names that step,
// for example "Stock from stock1". It is cleared only after every statement ran.
void FoxProTransfer::transfer(const Database& db, const QList<Step>& steps, QString& failed) {
    for (const Step& step : steps) {
        failed = step.target + " from " + step.source;
        for (const QString& statement : step.statements)
            db.run(statement);
    }
    failed.clear();
}

// Each customer past the first three with a nonzero balance gets an opening entry for what its
// newest AccDet line (highest nbr, then rowid) does not already hold.
void FoxProTransfer::openBalances(const Database& db, const QDate& today) {
    for (const QVariantList& row :
         db.rows("select accno, Name, coalesce(Balance, 0) from customer where accno>3 and "
                 "coalesce(Balance, 0)<>0 order by accno")) {
        const long long accno = row.value(0).toLongLong();
        // Lines an account of that number kept from before count; the entry makes up the rest.
        const double ledger = db.value("select coalesce((select Bal from AccDet where accno=? "
                                       "order by nbr desc, rowid desc limit 1), 0)",
                                       {accno})
                                  .toDouble();
        // Example: a Balance of 500 with a last Bal of 200 opens 300. A Balance equal to the last
        // Bal opens nothing.
        const double opening = row.value(2).toDouble() - ledger;
        if (opening != 0)
            CustomerPosting(db, accno, row.value(1).toString(), today)
                .open(opening, "Opening Amount");
    }
}

bool FoxProTransfer::run(Layout layout, Tables tables) const {
    Prompter& prompter = session.prompter();
    const TableRewrite rewrite(session, Command);
    // Nothing is asked or checked when the rewrite can not begin.
    if (!rewrite.beginWithoutCopy())
        return false;
    const QList<Step> chosen = steps(layout, tables);
    // Checked only after the rewrite began, so the user sees this message after beginning the
    // command.
    if (chosen.isEmpty()) {
        prompter.inform("No Record Table Checked to Transfer", "Tables Not Specified");
        return false;
    }
    const Database db(session);
    // A database error while checking is shown as a critical message, and nothing is asked or
    // written.
    try {
        const Refusal refusal = check(db, chosen);
        if (!refusal.text.isEmpty()) {
            prompter.inform(refusal.text, refusal.title, Prompter::Icon::Warning);
            return false;
        }
    } catch (const SqlError& error) {
        prompter.inform(FailureCause::of(error), "Error Message", Prompter::Icon::Critical);
        return false;
    }
    // Collects the distinct targets and every source for the question; for example, the third
    // layout with customers lists Customer once but both CUSTOMER1 and CITY.
    QStringList emptied;
    QStringList sources;
    bool areas = false;
    for (const Step& step : chosen) {
        if (!emptied.contains(step.target))
            emptied << step.target;
        sources << step.source;
        for (const QString& statement : step.statements)
            areas = areas || statement.startsWith("delete from Terr", Qt::CaseInsensitive);
    }
    QString confirmation = QString("%1 will be emptied and filled from %2.")
                               .arg(emptied.join(", "), sources.join(", "));
    if (emptied.contains("Customer"))
        confirmation += " The first three customer accounts are kept.";
    if (areas)
        confirmation += " The areas are emptied.";
    confirmation += "\nDo you want to transfer the data?";
    // Nothing is written when the user declines or the copy is not made.
    if (!rewrite.confirmAndCopy(confirmation, Command))
        return false;
    QString failed;
    try {
        // The commit is reached only after every statement and the opening entries ran, so any
        // SqlError leaves it uncommitted.
        WriteTransaction transaction(db);
        transfer(db, chosen, failed);
        // Only this layout fills Balance from the source, so only it needs opening entries.
        if (tables.customer && layout == Layout::StockSupplierAccount) {
            // Set before the call so an error inside openBalances() is reported at this step.
            failed = "the opening amounts of the customers";
            openBalances(db, session.clock().today());
            failed.clear();
        }
        transaction.commit();
        // Called only after the commit succeeded.
        rewrite.done();
    } catch (const SqlError& error) {
        // An empty `failed` means the error came after the statements, so no place is named.
        const QString where = failed.isEmpty() ? QString() : " at " + failed;
        prompter.inform(QString("The transfer stopped%1 and changed nothing: %2")
                            .arg(where, FailureCause::of(error)),
                        "Error Message", Prompter::Icon::Critical);
        return false;
    }
    // When the user answers Yes, the data test's result becomes run()'s result.
    if (prompter.askYesNo("Data Transfer complete. Do You want to apply the check tes to Data?",
                          "Data Trasfered"))
        return DataTest(session).correctNow();
    return true;
}
