/*
 * Copies every table of a data file into an empty server database, all inside one transaction that
 * copy opens and commits. copyTable reads each table's declared column list to learn the column
 * names, which columns hold numbers and which column orders the rows. It empties the server table,
 * starts a text-form COPY and streams the file's rows through copyText into a buffer that send
 * flushes in chunks. It then ends the COPY, checks every server result and the row count, and
 * moves the table's sequence past the copied keys. Any failure stops the process through qFatal
 * before the commit.
 */
#pragma once

#include "PgStep.h"
#include "data/DataFileTables.h"
#include "data/RawConnection.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <libpq-fe.h>
#include <sqlite3.h>

// Every table of a data file into an empty server database by COPY, in one transaction:
// rows with their rowids, empty texts in number columns as no value (as the server's engine
// binds them), each table's row count compared and its numbering set past the copied rows.
// For the benchmark's largest shops, which ShopCopy's row-by-row inserts would take minutes
// to move.
class ServerBulkLoad {
public:
    static void copy(const RawConnection& file, PGconn* server) {
        PgStep::run(server, "begin");
        for (const DataFileTables::Table& table : DataFileTables::tables())
            copyTable(file, server, table);
        PgStep::run(server, "commit");
    }

private:
    static void copyTable(const RawConnection& file, PGconn* server,
                          const DataFileTables::Table& table) {
        const QString tableName = QString::fromLatin1(table.name);
        QStringList columns;
        QList<bool> numbers;
        QString key = "rowid";
        // The declaration text splits on comma-space, so "Accno INTEGER, Name TEXT(40)" gives the
        // columns Accno and Name.
        for (const QString& column : QString::fromLatin1(table.columns).split(", ")) {
            // Takes the second word and cuts any size in parentheses, so "numeric(10,2)" becomes
            // NUMERIC and lower-case types still match.
            const QString declared = column.section(' ', 1, 1).section('(', 0, 0).toUpper();
            columns << column.section(' ', 0, 0);
            numbers << (declared == "INTEGER" || declared == "REAL" || declared == "NUMERIC");
            // An AUTOINCREMENT column becomes the key that orders the select and names the
            // sequence set at the end.
            if (column.contains("AUTOINCREMENT", Qt::CaseInsensitive))
                key = columns.last();
        }
        // With no such column, the hidden rowid is selected first and loaded as a number column
        // named rowid.
        if (key == "rowid") {
            columns.prepend("rowid");
            numbers.prepend(true);
        }
        // Emptying the table first means the copied rows are the only ones, which the count check
        // below relies on.
        PgStep::run(server, "delete from " + tableName.toUtf8());
        QStringList quoted;
        for (const QString& column : columns)
            quoted << '"' + column.toLower() + '"';
        PgStep::run(server, QString("copy \"%1\" (%2) from stdin")
                                .arg(tableName.toLower(), quoted.join(", "))
                                .toUtf8());
        // The select lists the columns in the same order as the COPY list, and the key order makes
        // rows arrive in numbering order.
        const RawConnection::Statement rows = file.prepare(
            QString("select %1 from %2 order by %3").arg(columns.join(", "), tableName, key));
        if (!rows)
            qFatal("%s", qPrintable(file.errorText()));
        QByteArray buffer;
        long long count = 0;
        while (sqlite3_step(rows.get()) == SQLITE_ROW) {
            for (int i = 0; i < columns.size(); ++i) {
                if (i > 0)
                    buffer += '\t';
                buffer += copyText(rows.get(), i, numbers[i]);
            }
            buffer += '\n';
            ++count;
            // Flushes once the buffer passes 1 MiB (1 << 20 = 1048576 bytes), which bounds memory;
            // the row that crosses the limit stays whole.
            if (buffer.size() > (1 << 20))
                send(server, buffer);
        }
        // Sends whatever the last partial chunk holds.
        send(server, buffer);
        // A null error message ends the COPY normally rather than cancelling it.
        if (PQputCopyEnd(server, nullptr) != 1)
            qFatal("%s", PQerrorMessage(server));
        // PQgetResult is called until it returns null so the connection is free for the next
        // command; each result is freed by owned.
        while (PGresult* result = PQgetResult(server)) {
            const PgStep::Result owned(result, &PQclear);
            if (PQresultStatus(result) != PGRES_COMMAND_OK)
                qFatal("copy into %s: %s", table.name, PQerrorMessage(server));
        }
        const QByteArray lower = tableName.toLower().toUtf8();
        // The server's count must equal the number of rows streamed from the file.
        if (PgStep::integer(server, "select count(*) from \"" + lower + '"') != count)
            qFatal("copy into %s: the row counts differ", table.name);
        // New rows are numbered after the copied ones.
        PgStep::run(server, QString("select setval(pg_get_serial_sequence('\"%1\"', '%2'), "
                                    "coalesce((select max(\"%2\") from \"%1\"), 0) + 1, false)")
                                .arg(tableName.toLower(), key.toLower())
                                .toUtf8());
    }

    // An empty buffer is never sent, and the buffer is cleared after each call.
    static void send(PGconn* server, QByteArray& buffer) {
        if (!buffer.isEmpty() && PQputCopyData(server, buffer.constData(), int(buffer.size())) != 1)
            qFatal("%s", PQerrorMessage(server));
        buffer.clear();
    }

    // A value in COPY's text form.
    static QByteArray copyText(sqlite3_stmt* row, int column, bool number) {
        // The value's stored type, not the column's declared type, picks the text form.
        switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL:
            // COPY's text form reads \N as no value.
            return "\\N";
        case SQLITE_INTEGER:
            return QByteArray::number(sqlite3_column_int64(row, column));
        case SQLITE_FLOAT:
            // Seventeen significant digits let a double read back exactly.
            return QByteArray::number(sqlite3_column_double(row, column), 'g', 17);
        default: {
            // The byte length is passed, so the text is taken at its full length rather than cut
            // at the first zero byte.
            const QByteArray text(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                                  sqlite3_column_bytes(row, column));
            // For example, an empty text in a REAL column is sent as \N, while an empty text in a
            // TEXT column stays empty.
            if (number && text.isEmpty())
                return "\\N";
            QByteArray escaped;
            for (const char c : text) {
                // A tab in "a<tab>b" becomes backslash then t, so it no longer splits the field;
                // backslash, newline and carriage return are escaped the same way.
                if (c == '\\' || c == '\t' || c == '\n' || c == '\r')
                    escaped += '\\';
                escaped += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : c;
            }
            return escaped;
        }
        }
    }
};
