/*
 * Keeps the directory's last search result, a cursor into it, and the entry and count on show, all
 * filled from TPD queries. Each search builds a select and hands it to fill, which replaces the
 * result and makes the first entry current. next and previous move the cursor and update the shown
 * entry and the two button flags. add inserts a row but does not refresh the held list, so the new
 * entry appears only after the next search.
 */
#include "master/TelephoneDirectory.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"

#include <QSqlQuery>

namespace {

QString entriesWhere(const QString& rest) {
    // rest is appended directly after the table name, so it must begin with a space.
    return "select name,Address,Mob,Res,Office from tpd" + rest;
}

bool filled(const QString& text) {
    return !text.trimmed().isEmpty();
}

} // namespace

TelephoneDirectory::TelephoneDirectory(Session& session) : session(session) {}

void TelephoneDirectory::showAll() {
    fill(entriesWhere(" order by Name"), {}, true);
}

void TelephoneDirectory::search(SearchBy by, const QString& text) {
    // The address and phone searches both bind this contains pattern. The name search builds a
    // starts-with pattern instead.
    const QString contains = LikePattern::containing(text);
    switch (by) {
    case SearchBy::Name:
        fill(entriesWhere(QString(" where name like ?") + LikePattern::Escape + " order by Name"),
             {LikePattern::startingWith(text)}, false);
        return;
    case SearchBy::Address:
        fill(
            entriesWhere(QString(" where Address like ?") + LikePattern::Escape + " order by Name"),
            {contains}, false);
        return;
    case SearchBy::PhoneNumber:
        fill(entriesWhere(
                 QString(" where mob like ?%1 or res like ?%1 or Office like ?%1 order by Name")
                     .arg(LikePattern::Escape)),
             {contains, contains, contains}, false);
        return;
    }
}

// `showEmpty`: an empty list still replaces the count and the entry on show ("Show All").
void TelephoneDirectory::fill(const QString& sql, const QVariantList& params, bool showEmpty) {
    QList<PhoneEntry> rows;
    try {
        // Rows are gathered in a local list first, so a failing query leaves the entries, cursor,
        // count and shown entry as they were.
        QSqlQuery query = Database(session).run(sql, params);
        while (query.next())
            rows.append({query.value(0).toString(), query.value(1).toString(),
                         query.value(2).toString(), query.value(3).toString(),
                         query.value(4).toString()});
    } catch (const SqlError& error) {
        session.prompter().inform(error.description(), "Error", Prompter::Icon::Critical);
        return;
    }
    entries = rows;
    current = entries.isEmpty() ? -1 : 0;
    // Both buttons are enabled again after any search that gets this far, even one that found
    // nothing.
    nextOn = true;
    previousOn = true;
    // An empty search other than Show All has already replaced the entries and reset the cursor to
    // -1. It leaves count and shown untouched, so the labels keep the earlier entry.
    if (entries.isEmpty() && !showEmpty)
        return;
    count = static_cast<int>(entries.size());
    showCurrent();
}

void TelephoneDirectory::showCurrent() {
    // An out-of-range cursor, such as -1 after an empty result, empties the shown entry.
    if (current >= 0 && current < entries.size())
        shown = entries[current];
    else
        shown.reset();
}

void TelephoneDirectory::next() {
    // At the last entry, or with an empty list, only nextOn changes; the cursor and shown entry
    // stay put.
    if (current + 1 >= entries.size()) {
        nextOn = false;
        return;
    }
    ++current;
    showCurrent();
    // With a single entry previousOn is left as it was.
    if (entries.size() > 1)
        previousOn = true;
}

void TelephoneDirectory::previous() {
    if (current <= 0) {
        previousOn = false;
        return;
    }
    --current;
    showCurrent();
    if (entries.size() > 1)
        nextOn = true;
}

bool TelephoneDirectory::add(const PhoneEntry& typed) {
    // The address may be blank. The three numbers are stored as typed, not trimmed or upper-cased.
    if (!filled(typed.name) || !filled(typed.mobile) || !filled(typed.residence) ||
        !filled(typed.office))
        return false;
    try {
        Database(session).run("insert into TPD (Name,Address,Mob,Res,Office) values (?,?,?,?,?)",
                              {typed.name.trimmed().toUpper(), typed.address.trimmed().toUpper(),
                               typed.mobile, typed.residence, typed.office});
        return true;
    } catch (const SqlError& error) {
        session.prompter().inform(error.description(), "Error", Prompter::Icon::Critical);
        return false;
    }
}
