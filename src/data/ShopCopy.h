#pragma once

#include <QList>
#include <QString>
#include <functional>

class Database;

// A whole shop copied from one open data place to another: a data file to a server's
// database (a shop moving to several computers), a server's to a data file (going back, and
// every copy of a server shop, which then opens on any computer without a server). Every
// table goes across in one transaction on the target, rows with their rowids, read from one
// snapshot of the source; then each table's row count and money totals are compared. An older
// shop's tables and columns go across and are compared as it has them. The target must hold no
// shop yet (a fresh one's settings rows are replaced by the source's), unless the copy is a
// restore, which replaces the target's rows in that one transaction.
class ShopCopy {
public:
    struct Table {
        QString name;
        long long rows = 0;
        bool matches = false; // row count and every money total equal on both sides
    };
    struct Result {
        bool ok = false;
        QString message;
        QList<Table> tables;
    };
    // Told each table's name as its copy begins.
    using TableStarted = std::function<void(const QString&)>;

    // What the target may hold.
    enum class Target { Empty, Replaced };

    ShopCopy(const Database& from, const Database& to);

    Result copy(const TableStarted& started = {}, Target target = Target::Empty) const;
    // Every table's row count on `from`, and whether it and every money total are the same
    // on `to`: the check of a copy made by other means (the closing's archive).
    static QList<Table> compare(const Database& from, const Database& to,
                                const TableStarted& started = {});
    // The first table of `tables` that differs, or nullptr when every one matches.
    static const Table* firstDiffering(const QList<Table>& tables);
    // Whether `db` holds any rows beyond a fresh shop's settings.
    static bool holdsShop(const Database& db);

private:
    const Database& source;
    const Database& target;
};
