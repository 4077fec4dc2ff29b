#pragma once

#include <QString>

class Database;
class Session;

// The renumbering of an item code or a company code on the stock change window: the checks of
// the previous and the new code, and the change itself, which renames the code in every table
// that holds it (the item's sales, cards, returns, batches, order list, print buffers and
// unsaved copies; the company's items, card, return and invoice lines) in one transaction.
// A previous code that is not found or not unique, or a new code already in use, is refused
// with nothing written.
class CodeRenumbering {
public:
    // What a code names: no row, one (with its name), or several.
    struct Found {
        long long count = 0;
        QString name; // of the one row
    };

    explicit CodeRenumbering(Session& session) : session(session) {}

    Found item(const QString& code) const;
    Found company(long long code) const;

    // An empty result is done; otherwise the message and its title, as the window says them.
    struct Refusal {
        QString text;
        QString title;
        bool refused() const { return !text.isEmpty(); }
    };
    // The checks of Enter in the boxes: the previous code must name one row (its name goes
    // to `name`), the new one none.
    Refusal previousItem(const QString& code, QString& name) const;
    Refusal newItem(const QString& code) const;
    Refusal previousCompany(long long code, QString& name) const;
    Refusal newCompany(long long code) const;

    Refusal renameItem(const QString& previous, const QString& next, const QString& name);
    Refusal renameCompany(long long previous, long long next, const QString& name);

private:
    static Found found(const Database& db, const QString& sql, const QVariant& code);

    Session& session;
};
