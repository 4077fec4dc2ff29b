#pragma once

#include "accounts/ExpenseView.h"
#include "accounts/ProfitPanel.h"
#include "printing/ReportDescription.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Session;
class SqlError;

// The expenditure tab: the entry of an expense (`exp`) by head, its correction, the views of
// the expenses with their profit panel, the three lists and what "REPORT" prints. Every
// expense saved goes to cash in hand as an expense (kind 6) in the same transaction. Reads
// and writes that fail are said once, naming the data file and the cause.
class Expenses {
public:
    static constexpr const char* Title = "Expenditure";

    // The entry line as typed.
    struct Entry {
        QString serial;
        QString code;
        QString expression;
        QDate date;
        QString details;
        QString amount;
        bool operator==(const Entry&) const = default;
    };
    struct Saved {
        enum class Box { None, Code, Amount };
        bool done = false;
        long long serial = 0;    // the expense written
        Box refused = Box::None; // the box whose number was refused aloud
    };

    explicit Expenses(Session& session);

    // Opening: expenses without an amount are removed; the lists, the next serial and the
    // current month's panel are read; the head list's text
    // becomes what "REPORT" prints, and today's expenses are shown. False when a read failed.
    bool open();
    // Reads the next serial, the three lists and the current month's panel again.
    bool refresh();

    // The serial the entry proposes: the largest + 1. A save takes it afresh under the write
    // lock, so two counters never share one.
    long long nextSerial() const { return proposed; }
    // "All", "This month" and one entry per head ("12    Rent"), by code.
    const QStringList& heads() const { return headList; }
    // The head list's text at opening: "All", or "0" while there are no expenses.
    QString headsText() const { return anyExpense ? QStringLiteral("All") : QStringLiteral("0"); }
    // The year report's months ("March ,  2026") and years.
    const QStringList& months() const { return monthList; }
    const QStringList& years() const { return yearList; }
    const ProfitPanel& panel() const { return shownPanel; }

    // A change of the view: the grid's rows follow it, the panel shows its figures, and a
    // choice of the head list becomes what "REPORT" prints.
    void choose(const ExpenseView& view);
    const ExpenseView& shownView() const { return shown; }
    const ExpenseView& printedView() const { return printed; }
    ReportDescription grid() const;
    ReportDescription report() const;

    // Enter in Code: the head's name as last written for that code; empty when none.
    QString headName(const QString& code) const;
    // Leaving Serial No: the expense of that serial, which the next save corrects; none when
    // there is no such expense.
    std::optional<Entry> load(const QString& serial);
    // "Save": an empty box does nothing. A serial loaded by `load` corrects that expense
    // (posting the change of amount; nothing when it rounds to 0); anything else is a new
    // expense under the next serial. Afterwards the lists are read again and today's
    // expenses shown.
    Saved save(const Entry& entry);

private:
    void readLists();
    void sayReadFailure(const SqlError& error) const;

    Session& session;
    long long proposed = 1;
    bool anyExpense = false;
    QStringList headList;
    QStringList monthList;
    QStringList yearList;
    ProfitPanel shownPanel;
    ExpenseView shown;
    ExpenseView printed;
    std::optional<long long> loaded;
};
