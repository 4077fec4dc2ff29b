/*
 * Makes shared codes unique in the stock, customer and company tables. run() checks that a table
 * was chosen and asks through TableRewrite. For customers and companies it gathers every new
 * number by prompting before any write, and only then opens one WriteTransaction. Inside it, it
 * either renames stock items (when Stock is checked, customers and companies are not touched) or
 * writes the typed numbers, checking each again. A SqlError or a number taken meanwhile leaves
 * run() before commit(), and outcome.done stays false.
 */
#include "maintenance/DuplicateCodes.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "books/BatchStock.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "maintenance/TableRewrite.h"

#include <QSet>
#include <stdexcept>

namespace {

// A number typed for one row that another counter took before the write.
class DuplicateNumberTaken : public std::runtime_error {
public:
    // Carries the number so run() can name it to the shop keeper.
    explicit DuplicateNumberTaken(long long number)
        : std::runtime_error("number taken"), number(number) {}
    long long number;
};

bool duplicateCodeInUse(const Database& db, const QString& code) {
    return db.value("select count(*) from stock where Itemcode=?", {code}).toLongLong() > 0;
}

} // namespace

DuplicateCodes::DuplicateCodes(Session& session) : session(session) {}

// Spaces are dropped from the name first. For example, code "A1" with name "Red Pen" tries A1R,
// A1Re and so on up to A1RedPen, then A1R2, A1R3 and on; an empty name goes straight to A1
// followed by 2, 3 and on. Each try is one query against stock, and the counting loop ends only at
// a free code.
QString DuplicateCodes::freeItemCode(const Database& db, const QString& code, const QString& name) {
    QString letters = name.simplified();
    letters.remove(' ');
    for (qsizetype taken = 1; taken <= letters.size(); ++taken) {
        const QString candidate = code + letters.left(taken);
        if (!duplicateCodeInUse(db, candidate))
            return candidate;
    }
    const QString stem = code + letters.left(1);
    for (long long number = 2;; ++number) {
        const QString candidate = stem + QString::number(number);
        if (!duplicateCodeInUse(db, candidate))
            return candidate;
    }
}

QList<DuplicateCodes::Change> DuplicateCodes::renameItems(const Database& db) const {
    // The later rows of each shared code, as the engine compares codes (capitals alike).
    const QList<QVariantList> later =
        db.rows("select rowid, Itemcode, itemname from stock s where exists (select 1 from stock "
                "f where f.Itemcode = s.Itemcode and f.rowid < s.rowid) order by Itemcode, rowid");
    QList<Change> changes;
    for (const QVariantList& row : later) {
        Change change{row.value(1).toString(), {}, row.value(2).toString()};
        change.fresh = freeItemCode(db, change.code, change.name.trimmed());
        // Written before the next row is named, so freeItemCode sees this code as taken and two
        // later rows of one code never get the same new one.
        db.run("update stock set Itemcode=? where rowid=?", {change.fresh, row.value(0)});
        // The row is an item of its own now: its stock starts as one batch.
        BatchStock(db).reconcile(change.fresh, "Duplicate codes");
        changes << change;
    }
    return changes;
}

QStringList DuplicateCodes::resultLines(const QList<Change>& changes) {
    const QString rule(40, '=');
    // Tab-separated: a header, a rule of 40 "=" signs, one line per change, the rule again and the
    // total.
    QStringList lines{"Code\tNew\tName", rule};
    for (const Change& change : changes)
        lines << change.code + '\t' + change.fresh + '\t' + change.name;
    lines << rule << "Total Codes Changed: " + QString::number(changes.size());
    return lines;
}

bool DuplicateCodes::askNumbers(const Numbered& numbered, QList<Renumbering>& answers) const {
    const Database db(session);
    Prompter& prompter = session.prompter();
    const QString code = numbered.codeColumn;
    const QString table = numbered.table;
    // Every row but the first of each shared number, in number order and then by rowid; the first
    // row keeps the number.
    const QList<QVariantList> later =
        db.rows(QString("select rowid, %1, Name from %2 t where exists (select 1 from %2 f where "
                        "f.%1 = t.%1 and f.rowid < t.rowid) order by %1, rowid")
                    .arg(code, table));
    QSet<long long> chosen;
    for (const QVariantList& row : later) {
        const long long rowid = row.value(0).toLongLong();
        const QString name = row.value(2).toString();
        // The nearest earlier row with the same number, shown beside this one so the shop keeper
        // can tell the two apart.
        const QString before =
            db.value(QString("select Name from %1 where %2=? and rowid<? order by rowid desc")
                         .arg(table, code),
                     {row.value(1), rowid})
                .toString();
        prompter.inform(before.trimmed() + "\n" + name.trimmed(), numbered.title);
        for (;;) {
            const std::optional<QString> typed = prompter.input(
                "Enter New Code for " + name.trimmed() + " please", "New Code", QString(), false);
            // Cancelling any prompt abandons the whole run; answers may hold part of the list, but
            // run() then writes nothing.
            if (!typed)
                return false;
            bool whole = false;
            const long long number = typed->trimmed().toLongLong(&whole);
            // Anything but a whole number above 0, such as "12a" or "-3", is asked for again.
            if (!whole || number <= 0) {
                prompter.inform("Type a whole number above 0, please.", "New Code",
                                Prompter::Icon::Warning);
                continue;
            }
            const QVariant holder =
                db.value(QString("select Name from %1 where %2=?").arg(table, code), {number});
            // A number is refused when a row already holds it, the shared number itself included,
            // or when an earlier answer in this list chose it. chosen is kept per call, so a
            // customer and a company may get the same number.
            if (holder.isValid() || chosen.contains(number)) {
                const QString owner = holder.isValid() ? holder.toString().trimmed()
                                                       : QString("another row of this list");
                prompter.inform(
                    QString("The code %1 is already in use for %2.").arg(number).arg(owner),
                    "New Code", Prompter::Icon::Warning);
                continue;
            }
            chosen.insert(number);
            answers << Renumbering{rowid, number,
                                   Change{row.value(1).toString(), QString::number(number), name}};
            break;
        }
    }
    return true;
}

void DuplicateCodes::writeNumbers(const Database& db, const Numbered& numbered,
                                  const QList<Renumbering>& answers) {
    for (const Renumbering& answer : answers) {
        // Checked again under the write lock: another counter may have taken it since.
        if (db.value(QString("select count(*) from %1 where %2=?")
                         .arg(numbered.table, numbered.codeColumn),
                     {answer.fresh})
                .toLongLong() > 0)
            throw DuplicateNumberTaken(answer.fresh);
        db.run(QString("update %1 set %2=? where rowid=?").arg(numbered.table, numbered.codeColumn),
               {answer.fresh, answer.row});
    }
}

DuplicateCodes::Outcome DuplicateCodes::run(Tables tables) const {
    Outcome outcome;
    Prompter& prompter = session.prompter();
    if (!tables.stock && !tables.customer && !tables.company) {
        prompter.inform("Check Stock, Customer or Company under Tables first.", Command,
                        Prompter::Icon::Warning);
        return outcome;
    }
    const TableRewrite rewrite(session, Command);
    if (!rewrite.begin("Do you want to Remove the double code entries from stock table?. It will "
                       "take about 10 minutes",
                       Command))
        return outcome;
    static constexpr Numbered Customers{"customer", "accno", "Duplicte Acc Noumber "};
    static constexpr Numbered Companies{"Company", "SNO", "Duplicte Company code"};
    QList<Renumbering> customers;
    QList<Renumbering> companies;
    const Database db(session);
    // Names the step that failed for sayFailure; the items' step is the default.
    QString step = "the items";
    try {
        // All questions come before the transaction opens, so no write waits on the shop keeper's
        // typing.
        if (!tables.stock) {
            if (tables.customer && !askNumbers(Customers, customers))
                return outcome;
            if (tables.company && !askNumbers(Companies, companies))
                return outcome;
        }
        WriteTransaction transaction(db);
        if (tables.stock) {
            outcome.changes = renameItems(db);
        } else {
            step = "the customers";
            writeNumbers(db, Customers, customers);
            step = "the companies";
            writeNumbers(db, Companies, companies);
            // Customers' changes come before companies' in the result.
            for (const QList<Renumbering>* list : {&customers, &companies})
                for (const Renumbering& answer : *list)
                    outcome.changes << answer.change;
        }
        transaction.commit();
        rewrite.done();
    } catch (const SqlError& error) {
        rewrite.sayFailure(step, error);
        return outcome;
    } catch (const DuplicateNumberTaken& taken) {
        prompter.inform(QString("Another counter has given the code %1 meanwhile: nothing was "
                                "changed. Remove the duplicates again, please.")
                            .arg(taken.number),
                        Command, Prompter::Icon::Warning);
        return outcome;
    }
    // Reached only after commit; on every early return, done stays false and lines stays empty.
    outcome.done = true;
    outcome.lines = resultLines(outcome.changes);
    prompter.inform("Task Completed. Codes Changed : " + QString::number(outcome.changes.size()),
                    "Changes");
    return outcome;
}
