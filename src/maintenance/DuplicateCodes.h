#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;
class Session;

// "Remove Duplicates": codes that more than one row shares are made unique. With "Stock"
// checked, each later item of a shared code (in code order, then as the rows were written)
// gets its code followed by the first letter of its name, or more of its name or a number
// where that code is in use too. Otherwise the later customer or company of a shared number
// gets a number the shop keeper types, which must be free. Other tables keep the shared code:
// their rows can not tell which of the items or accounts they meant, so they stay with the
// first. After the administrator password, a checked copy and the question, all of it is
// written in one transaction.
class DuplicateCodes {
public:
    static constexpr const char* Command = "Remove Duplicates";

    struct Tables {
        bool stock = true;
        bool customer = false;
        bool company = false;
    };
    struct Change {
        QString code;
        QString fresh;
        QString name;
    };
    struct Outcome {
        bool done = false;
        QList<Change> changes;
        // The result list's lines; empty when nothing was done.
        QStringList lines;
    };

    explicit DuplicateCodes(Session& session);

    Outcome run(Tables tables) const;

    // The items' renaming alone, inside the caller's transaction.
    QList<Change> renameItems(const Database& db) const;
    // A code for a later item of `code`: `code` and the first letter of its name, else more
    // of its name, else that and a number; never one in use.
    static QString freeItemCode(const Database& db, const QString& code, const QString& name);
    static QStringList resultLines(const QList<Change>& changes);

private:
    // A master table numbered by a whole-number column.
    struct Numbered {
        const char* table;
        const char* codeColumn;
        const char* title;
    };
    struct Renumbering {
        long long row = 0;
        long long fresh = 0;
        Change change;
    };
    // Asks a free number for each later row of a shared number; false when cancelled.
    bool askNumbers(const Numbered& numbered, QList<Renumbering>& answers) const;
    static void writeNumbers(const Database& db, const Numbered& numbered,
                             const QList<Renumbering>& answers);

    Session& session;
};
