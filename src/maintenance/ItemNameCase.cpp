/*
 * Rewrites the item names of four tables in one of three letter styles and gives each style its
 * caption. styled() works out one name's new form. rewrite() works one table at a time: it fills a
 * temporary table with each distinct name in small letters and its styled form, then updates only
 * the rows whose name differs letter for letter. apply() puts rewrite() inside TableRewrite's
 * question and one WriteTransaction.
 */
#include "maintenance/ItemNameCase.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "maintenance/TableRewrite.h"

namespace {

// Only a to z count as letters, so é and digits count as other characters.
bool nameCaseSmallLetter(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

} // namespace

ItemNameCase::ItemNameCase(Session& session) : session(session) {}

// ProperCase, and any value outside the three, falls through to "Proper Case".
QString ItemNameCase::caption(Style style) {
    switch (style) {
    case Style::InitialCapital:
        return "Initial capital";
    case Style::AllCapital:
        return "ALL CAPITAL";
    case Style::ProperCase:
        break;
    }
    return "Proper Case";
}

QString ItemNameCase::styled(const QString& name, Style style) {
    switch (style) {
    case Style::InitialCapital:
        // "aSPIRIN tabs" becomes "Aspirin tabs". An empty name stays empty.
        return name.left(1).toUpper() + name.mid(1).toLower();
    case Style::AllCapital:
        return name.toUpper();
    case Style::ProperCase:
        break;
    }
    // A letter a to z after any other character (or first) becomes a capital.
    QString text = name.toLower();
    // Example: "x-ray 2nd" becomes "X-Ray 2Nd", and "éa" becomes "éA".
    bool afterOther = true;
    for (QChar& c : text) {
        const bool small = nameCaseSmallLetter(c);
        if (small && afterOther)
            c = c.toUpper();
        afterOther = !small;
    }
    return text;
}

long long ItemNameCase::rewrite(const Database& db, Style style) const {
    // The names in small letters, each with its new form; kept in the connection's own
    // temporary table, emptied for each table.
    db.run("create temp table if not exists item_name_case (low text primary key, styled text)");
    long long changed = 0;
    for (const QString& table : tables()) {
        // Emptied before each table so it holds only that table's names.
        db.run("delete from temp.item_name_case");
        const QList<QVariantList> names =
            db.rows(QString("select distinct lower(itemname) from %1 where itemname is not null")
                        .arg(table));
        for (const QVariantList& row : names) {
            const QString low = row.value(0).toString();
            // Passing the name in small letters changes no style's result: each style first sets
            // the case of every letter itself.
            db.run("insert into temp.item_name_case (low, styled) values (?, ?)",
                   {low, styled(low, style)});
        }
        const QString styledName = QString("(select styled from temp.item_name_case where low = "
                                           "lower(%1.itemname))")
                                       .arg(table);
        // Compared letter for letter: the names' own comparison ignores case on both engines.
        db.run(QString("update %1 set itemname = %2 where itemname is not null and "
                       "cast(itemname as text) <> cast(%2 as text) collate binary")
                   .arg(table, styledName));
        // Counts only the rows this update wrote, which are the rows whose name really changed.
        changed += db.changes();
    }
    return changed;
}

bool ItemNameCase::apply(Style style) const {
    const QString command = "Item Name Format";
    const TableRewrite rewriting(session, command);
    const QString confirmation =
        QString("The item names of stock, stcard, invoice and return will be written as \"%1\"."
                "\nDo you want to change them?")
            .arg(caption(style));
    // begin() asks the question; false when the user declines or the rewrite can not start.
    if (!rewriting.begin(confirmation, command))
        return false;
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        rewrite(db, style);
        transaction.commit();
        rewriting.done();
    } catch (const SqlError& error) {
        // The caption names the style in the failure message.
        rewriting.sayFailure(caption(style), error);
        return false;
    }
    session.prompter().inform("Task Completed", command);
    return true;
}
