#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;
class QDate;
class Session;

// "Transfer FoxPro Data": an older program's stock, customers (with their areas) and
// companies, imported into the data file under their old names (DbfImport), copied into the
// program's tables in one of three source layouts. Each target is emptied and filled by one
// statement from its source; all of it runs in one transaction after the administrator
// password, the checks of the sources (tables, columns, rows), a checked copy and the
// question, and a failure leaves every table as it was. Transferred stock has no loose units.
class FoxProTransfer {
public:
    static constexpr const char* Command = "Transfer FoxPro Data";

    // The "Data Name" choice: which tables the older program kept.
    enum class Layout { StockCompanyCustomer, StockSupplierAccount, StockCompCustomer };
    struct Tables {
        bool stock = true;
        bool customer = false;
        bool company = false;
    };

    // One source read into one target: what it needs, what an empty one says, and the
    // statements that empty and fill the target.
    struct Step {
        QString target;
        QString source;
        QStringList columns;
        QString rowsWhere; // the source rows that count
        QString emptyText;
        QString emptyTitle;
        QStringList statements;
    };

    explicit FoxProTransfer(Session& session);

    // The command; at the end, Yes to its question runs the data test's corrections.
    bool run(Layout layout, Tables tables) const;

    static QList<Step> steps(Layout layout, Tables tables);
    static QStringList layoutCaptions();
    // Why the sources can not be transferred: a table or column missing, or no rows; empty
    // when they can.
    struct Refusal {
        QString text;
        QString title;
    };
    static Refusal check(const Database& db, const QList<Step>& steps);
    // The statements alone, inside the caller's transaction; `failed` names the step running.
    static void transfer(const Database& db, const QList<Step>& steps, QString& failed);
    // Each transferred customer's balance as an opening entry of its account, as a new account
    // with an opening amount starts, with its day row and balance sheet row: the account's
    // recompute keeps the balance. Inside the caller's transaction.
    static void openBalances(const Database& db, const QDate& today);

private:
    Session& session;
};
