#include "data/TableRowCopy.h"

#include "data/RawConnection.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace {

constexpr qint64 FirstRowid = std::numeric_limits<qint64>::min();
constexpr qint64 LastRowid = std::numeric_limits<qint64>::max();

// Codes a read of a damaged image ends with; anything else (busy, out of memory) is not
// the file's fault and must stop the repair rather than drop rows.
bool meansDamage(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
    case SQLITE_TOOBIG:
        return true;
    default:
        return false;
    }
}

class Copier {
public:
    Copier(const RawConnection& from, const RawConnection& to, const QString& table)
        : from(from), to(to), table(table) {}

    TableRowCopy::Outcome run() {
        if (!prepareStatements())
            return outcome;
        if (rowidName.isEmpty())
            copyInOrder();
        else
            copyByRowid();
        return outcome;
    }

private:
    enum class Read { Done, Damaged, Failed };

    const RawConnection& from;
    const RawConnection& to;
    QString table;
    QString rowidName; // empty for a table without rowids
    int columnCount = 0;
    RawConnection::Statement select;
    RawConnection::Statement insert;
    std::optional<qint64> lastCopied;
    TableRowCopy::Outcome outcome;

    bool fail(const RawConnection& connection) {
        outcome.written = false;
        outcome.error = QString("%1: %2").arg(table, connection.errorText());
        return false;
    }

    QStringList storedColumns() const {
        // Generated columns are computed again by the rebuild; they take no values.
        const auto statement =
            to.prepare("SELECT name FROM pragma_table_xinfo(?) WHERE hidden = 0 ORDER BY cid");
        QStringList names;
        if (!statement)
            return names;
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(statement.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(statement.get()) == SQLITE_ROW)
            names << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
        return names;
    }

    // The name the rowid answers to in this table (a column may have taken "rowid" itself);
    // empty for a WITHOUT ROWID table.
    QString findRowidName(const QStringList& columns) const {
        for (const QString candidate : {"rowid", "_rowid_", "oid"}) {
            if (columns.contains(candidate, Qt::CaseInsensitive))
                continue;
            const QString probe =
                QString("SELECT %1 FROM %2").arg(candidate, RawConnection::quoted(table));
            return to.prepare(probe) ? candidate : QString();
        }
        return {};
    }

    bool prepareStatements() {
        const QStringList columns = storedColumns();
        if (columns.isEmpty()) {
            outcome.written = false;
            outcome.error = QString("%1: the rebuilt table has no columns").arg(table);
            return false;
        }
        rowidName = findRowidName(columns);
        QStringList names;
        if (!rowidName.isEmpty())
            names << rowidName;
        for (const QString& column : columns)
            names << RawConnection::quoted(column);
        columnCount = int(names.size());

        const QString list = names.join(", ");
        const QString name = RawConnection::quoted(table);
        const QString selectSql =
            rowidName.isEmpty()
                ? QString("SELECT %1 FROM %2").arg(list, name)
                : QString("SELECT %1 FROM %2 WHERE %3 >= ? ORDER BY %3").arg(list, name, rowidName);
        select = from.prepare(selectSql);
        if (!select) {
            // The damaged file cannot even describe this table's rows: they are lost.
            if (!meansDamage(from.errorCode()))
                return fail(from);
            outcome.rowsLost = true;
            return false;
        }
        QStringList marks;
        for (int i = 0; i < columnCount; ++i)
            marks << "?";
        insert = to.prepare(
            QString("INSERT INTO %1 (%2) VALUES (%3)").arg(name, list, marks.join(", ")));
        return insert || fail(to);
    }

    bool insertCurrentRow() {
        for (int i = 0; i < columnCount; ++i)
            sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(select.get(), i));
        const int rc = sqlite3_step(insert.get());
        sqlite3_reset(insert.get());
        return rc == SQLITE_DONE || fail(to);
    }

    Read stepFailed(int rc) {
        if (meansDamage(rc))
            return Read::Damaged;
        fail(from);
        return Read::Failed;
    }

    void copyInOrder() {
        // Without rowids there is nowhere to seek to: the copy ends at the first damage.
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            if (!insertCurrentRow())
                return;
        }
        if (rc != SQLITE_DONE && stepFailed(rc) == Read::Damaged)
            outcome.rowsLost = true;
    }

    // Copies rows from rowid `start` on until the end of the table or the first damage.
    Read readFrom(qint64 start) {
        sqlite3_reset(select.get());
        sqlite3_bind_int64(select.get(), 1, start);
        for (;;) {
            const int rc = sqlite3_step(select.get());
            if (rc == SQLITE_DONE)
                return Read::Done;
            if (rc != SQLITE_ROW)
                return stepFailed(rc);
            const qint64 rowid = sqlite3_column_int64(select.get(), 0);
            // A damaged tree can lead backwards; following it would copy rows twice.
            if (rowid < start || (lastCopied && rowid <= *lastCopied))
                return Read::Damaged;
            if (!insertCurrentRow())
                return Read::Failed;
            lastCopied = rowid;
        }
    }

    // Whether a read starting at `start` gets past its first step.
    bool canStartAt(qint64 start) {
        sqlite3_reset(select.get());
        sqlite3_bind_int64(select.get(), 1, start);
        const int rc = sqlite3_step(select.get());
        return rc == SQLITE_DONE ||
               (rc == SQLITE_ROW && sqlite3_column_int64(select.get(), 0) >= start &&
                (!lastCopied || sqlite3_column_int64(select.get(), 0) > *lastCopied));
    }

    // The first rowid after `behind` where reading works again: steps that double in size
    // until one gets past the damage, then halving back to the first rowid that does.
    // Distances are unsigned: rowids span the whole signed range.
    std::optional<qint64> resumeAfter(qint64 behind) {
        const quint64 room = quint64(LastRowid) - quint64(behind);
        qint64 failed = behind;
        quint64 step = 1;
        for (;;) {
            const qint64 candidate = qint64(quint64(behind) + std::min(step, room));
            if (canStartAt(candidate))
                return firstStartBetween(failed, candidate);
            if (step >= room)
                return std::nullopt;
            failed = candidate;
            step = step > room / 2 ? room : step * 2;
        }
    }

    qint64 firstStartBetween(qint64 failed, qint64 works) {
        while (quint64(works) - quint64(failed) > 1) {
            const qint64 middle = failed + qint64((quint64(works) - quint64(failed)) / 2);
            if (canStartAt(middle))
                works = middle;
            else
                failed = middle;
        }
        return works;
    }

    void copyByRowid() {
        qint64 start = FirstRowid;
        for (;;) {
            const std::optional<qint64> before = lastCopied;
            const Read read = readFrom(start);
            if (read != Read::Damaged)
                return;
            outcome.rowsLost = true;
            // Behind the damage: the last row copied, or the start that could not be read.
            const bool moved = lastCopied != before;
            const qint64 behind = moved ? *lastCopied : start;
            if (behind == LastRowid)
                return;
            const std::optional<qint64> resume = resumeAfter(behind);
            if (!resume)
                return;
            start = *resume;
        }
    }
};

} // namespace

TableRowCopy::Outcome TableRowCopy::copy(const RawConnection& from, const RawConnection& to,
                                         const QString& table) {
    return Copier(from, to, table).run();
}
