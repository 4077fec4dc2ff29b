#pragma once

#include "accounts/BalanceSheetRow.h"

#include <QList>
#include <QStringList>
#include <optional>

class Database;
class Session;
class SqlError;

// The balance sheet: the assets against the liabilities, two free lists of code, detail and
// amount that the user may edit. The postings keep a row per customer with a balance
// (assets, code = account number) and per party (liabilities); "Refresh" rebuilds the rows
// it owns on the assets side (the customers', the stock value "STK", the banks' balance "BA",
// and the invoice save's stock value row "0", which "STK" stands for) and keeps every row the
// user typed. Each command is one transaction; a failure is said once, naming the data file.
class BalanceSheet {
public:
    enum class Side { Assets, Liabilities };
    static constexpr const char* Title = "Balance Sheet";

    struct Totals {
        double assets = 0;
        double liabilities = 0;
        double net() const { return assets - liabilities; }
    };

    explicit BalanceSheet(Session& session);

    // Reads both sides, each ordered by detail. False when the read failed.
    bool read();
    const QList<BalanceSheetRow>& rows(Side side) const;
    Totals totals() const;
    // " Assets          : ", " Liabilities     : " and " Net Amount : " with whole numbers.
    QStringList totalLines() const;

    // A click on a tab of the window: rows of amount 0 leave both sides.
    bool dropZeroRows();
    // "Refresh": the owned rows of the assets rebuilt, the typed ones kept, then read again.
    bool refresh();

    // A row typed into a grid; an empty amount is 0. The amount is checked first, saying why
    // it is refused. The new row's id, or none.
    std::optional<long long> addRow(Side side, const QString& code, const QString& detail,
                                    const QString& amount);
    bool changeRow(Side side, long long id, const QString& code, const QString& detail,
                   const QString& amount);
    bool removeRow(Side side, long long id);

private:
    // Runs one write as a command: one transaction, a failure said; reads the sheet after.
    template <typename Write> bool command(const QString& what, const Write& write);
    std::optional<double> checkedAmount(const QString& amount) const;
    void sayReadFailure(const SqlError& error) const;

    Session& session;
    QList<BalanceSheetRow> assets;
    QList<BalanceSheetRow> liabilities;
};
