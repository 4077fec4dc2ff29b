/*
 * Runs a select the user typed and returns its rows under a row limit, on either a data file or a
 * server connection. read() first requires a single statement that starts with select or with, and
 * collects the stored password texts. It then branches on whether the connection has a file
 * handle. On a file, a temp view hides the password rows and an authorizer allows reads only. On a
 * server, the password rows are deleted inside a transaction that ends in a rollback, and the
 * query runs as a cursor. Both paths fetch one row past the limit to set `cut`, and refuse any
 * result that contains a stored password's text.
 */
#include "data/ReadOnlySelect.h"

#include "data/Database.h"
#include "data/ServerDialect.h"
#include "data/SettingsRow.h"
#include "data/SqlError.h"
#include "data/StatementValues.h"
#include "data/TypedStatement.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// This refusal is given when oneQuery rejects the text, when the authorizer finds anything but a
// read, and when a second statement or a writing one is found.
const QString NotOneSelect = "Only one select statement can be shown: it reads rows and changes "
                             "nothing (no vacuum, attach, pragma or changes).";
const QString PasswordsHidden = "The settings rows that hold passwords are never shown.";

// The numbers of the password rows as a list for a statement: they come from code.
QString passwordRowList() {
    // For each password row number, in order, joined by commas. For example, rows 3 and 7 would
    // give "3,7".
    QStringList numbers;
    for (const int nbr : ReadOnlySelect::passwordRows())
        numbers << QString::number(nbr);
    return numbers.join(',');
}

// Stored password texts long enough not to turn up in other values by chance (hashes).
QStringList storedPasswords(const Database& db) {
    QStringList texts;
    // This runs before readFile makes its temp view and before readServer's delete, so `info`
    // still has the password rows here.
    const QList<QVariantList> rows =
        db.rows("select * from info where Nbr in (" + passwordRowList() + ")", {});
    for (const QVariantList& row : rows)
        for (const QVariant& value : row)
            if (value.toString().size() >= 12)
                texts << value.toString();
    return texts;
}

void refuseStoredPasswords(const ReadOnlySelect::Rows& read, const QStringList& passwords,
                           const QString& typed) {
    // The test is a substring match, so a cell that only contains a password's text refuses the
    // whole result. With no stored passwords, nothing is refused.
    for (const QVariantList& row : read.rows)
        for (const QVariant& value : row)
            for (const QString& password : passwords)
                if (value.toString().contains(password))
                    throw SqlError(PasswordsHidden, typed);
}

// What the file engine's authorizer found while the statement was prepared.
struct Refusals {
    // Set only when main.info is read other than through the temp view named info.
    bool passwordTable = false; // `info` named other than through the view
    // Set for sqlite_dbpage and for every action other than a select, a recursive query, a
    // function or a read.
    bool notARead = false;
};

// A read, a query, a function or a recursive query and nothing else; `info` only through the
// view of the same name that leaves the password rows out, and no raw page of the file.
int allowOnlyReads(void* found, int action, const char* first, const char* second,
                   const char* database, const char* view) {
    // `found` is the Refusals that readFile passes to sqlite3_set_authorizer.
    auto* refusals = static_cast<Refusals*>(found);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        // load_extension is denied without setting a flag, so fileFailure reports the engine's own
        // message for it.
        return qstricmp(second, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_READ:
        if (qstricmp(first, "sqlite_dbpage") == 0) {
            refusals->notARead = true;
            return SQLITE_DENY;
        }
        // A read through the temp view has "info" as its view and is allowed. A direct read of
        // main.info has no view, and qstricmp puts a null before any text, so it is denied.
        if (qstricmp(first, "info") == 0 && qstrcmp(database, "main") == 0 &&
            qstricmp(view, "info") != 0) {
            refusals->passwordTable = true;
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    default:
        refusals->notARead = true;
        return SQLITE_DENY;
    }
}

// The flags are checked first because a denial surfaces as a prepare error. The mask with 0xff
// keeps only the primary code of the extended one.
SqlError fileFailure(sqlite3* handle, const QString& typed, const Refusals& refusals) {
    if (refusals.passwordTable)
        return SqlError(PasswordsHidden + " Read the settings as \"info\".", typed);
    if (refusals.notARead)
        return SqlError(NotOneSelect, typed);
    return SqlError(QString::fromUtf8(sqlite3_errmsg(handle)), typed,
                    sqlite3_extended_errcode(handle) & 0xff);
}

// A statement prepared on the file's handle, finalized when it goes.
class FileStatement {
public:
    // `tail` is set just past the first statement, for the check that nothing follows it.
    FileStatement(sqlite3* handle, const QByteArray& text, const char** tail) {
        rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, tail);
    }
    ~FileStatement() { sqlite3_finalize(statement); }
    FileStatement(const FileStatement&) = delete;
    FileStatement& operator=(const FileStatement&) = delete;

    int rc = SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
};

// Creates the view, sets the authorizer, prepares, checks, then steps.
ReadOnlySelect::Rows readFile(sqlite3* handle, const QString& typed, int limit) {
    // An unqualified name looks in temp before main, so the typed `info` reaches this view. Rows
    // whose Nbr is null are kept.
    const QString view = "create temp view if not exists info as select * from main.info "
                         "where Nbr is null or Nbr not in (" +
                         passwordRowList() + ")";
    if (sqlite3_exec(handle, view.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqlError(QString::fromUtf8(sqlite3_errmsg(handle)), typed,
                       sqlite3_extended_errcode(handle) & 0xff);
    Refusals refusals;
    // The authorizer is set only after the view exists, because creating the view would be denied
    // otherwise.
    sqlite3_set_authorizer(handle, allowOnlyReads, &refusals);
    // The connection is left as it was found, whatever happens.
    struct Restore {
        sqlite3* handle;
        ~Restore() {
            // The authorizer is cleared before the drop, because allowOnlyReads would deny the
            // drop.
            sqlite3_set_authorizer(handle, nullptr, nullptr);
            sqlite3_exec(handle, "drop view if exists temp.info", nullptr, nullptr, nullptr);
        }
    } restore{handle};

    const QByteArray text = typed.toUtf8();
    const char* tail = nullptr;
    const FileStatement statement(handle, text, &tail);
    if (statement.rc != SQLITE_OK || !statement.statement)
        throw fileFailure(handle, typed, refusals);
    // A tail of spaces or comments prepares to no statement and passes the check.
    const QByteArray rest(tail);
    const FileStatement next(handle, rest, nullptr);
    if (next.statement || !sqlite3_stmt_readonly(statement.statement))
        throw SqlError(NotOneSelect, typed);

    ReadOnlySelect::Rows read;
    const int columns = sqlite3_column_count(statement.statement);
    for (int i = 0; i < columns; ++i)
        read.columns << QString::fromUtf8(sqlite3_column_name(statement.statement, i));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.statement)) == SQLITE_ROW) {
        // One extra step decides `cut`. With a limit of 2: on a third row, 2 == limit, so `cut` is
        // set and 2 rows come back. If there is no third row, the step gives SQLITE_DONE and `cut`
        // stays false.
        if (read.rows.size() == limit) {
            read.cut = true;
            return read;
        }
        read.rows << StatementValues::row(statement.statement);
    }
    if (rc != SQLITE_DONE)
        throw fileFailure(handle, typed, refusals);
    return read;
}

// The QPSQL driver's handle variant holds a PGconn*, and data() points at that pointer. Other
// drivers, and a driver without a valid handle, give null.
PGconn* serverHandle(const Database& db) {
    const QSqlDatabase connection = db.connection();
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (connection.driverName() != "QPSQL" || !handle.isValid())
        return nullptr;
    return *static_cast<PGconn* const*>(handle.data());
}

// The server's refusal of `text` when it is not exactly one statement (the driver would run
// every statement of a text); preparing checks without running.
void requireOneStatement(const Database& db, const QString& text, const QString& typed) {
    PGconn* connection = serverHandle(db);
    if (!connection)
        throw SqlError("The connection to the server is not open", typed,
                       SqlError::ServerUnreachable);
    // The unnamed prepared statement is only prepared, never run. The server refuses to prepare a
    // text of several commands. Only the first line of its message is kept.
    PGresult* prepared = PQprepare(connection, "", text.toUtf8().constData(), 0, nullptr);
    QString refusal;
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK)
        refusal = QString::fromUtf8(PQresultErrorMessage(prepared)).section('\n', 0, 0);
    PQclear(prepared);
    if (!refusal.isEmpty())
        throw SqlError(refusal.remove(QRegularExpression("^ERROR:\\s*")), typed);
}

ReadOnlySelect::Rows readServer(const Database& db, const QString& typed, int limit,
                                int timeLimitMs) {
    // The statement's `*` stands for the tables' own columns, as on the file.
    const ServerDialect::ColumnsOf columnsOf = [&db](const QString& table) {
        QStringList names;
        for (const QVariantList& row :
             db.rows("select attname from pg_attribute where attrelid = to_regclass(?) and "
                     "attnum > 0 and not attisdropped and attname <> 'rowid' order by attnum",
                     {table}))
            names << row.value(0).toString();
        return names;
    };
    const QString query = ServerDialect::translate(typed, &columnsOf);
    requireOneStatement(db, query, typed);
    const QStringList passwords = storedPasswords(db);

    ReadOnlySelect::Rows read;
    try {
        // The transaction starts read write so that the delete can run, and the timeout is local
        // to it. Only after the delete is it set read only.
        db.runAsWritten("begin transaction read write");
        db.runAsWritten(QString("set local statement_timeout = %1").arg(timeLimitMs));
        db.runAsWritten("delete from info where nbr in (" + passwordRowList() + ")");
        db.runAsWritten("set transaction read only");
        // A cursor is declared for a query only: a typed "commit" can not end the
        // transaction and keep the deletion.
        db.runAsWritten("declare shown_rows no scroll cursor for " + query);
        // limit + 1 rows are fetched so that one more than the limit shows the result was cut.
        read.rows =
            db.rows(QString("fetch forward %1 from shown_rows").arg(limit + 1), {}, read.columns);
        // The rollback undoes the delete. On any SqlError the rollback is tried too, and the error
        // passes on.
        db.runAsWritten("rollback");
    } catch (const SqlError&) {
        db.tryRun("rollback");
        throw;
    }
    // For example, with a limit of 50, fetching 51 rows means the 51st is dropped and `cut` is
    // set.
    if (read.rows.size() > limit) {
        read.rows.removeLast();
        read.cut = true;
    }
    refuseStoredPasswords(read, passwords, typed);
    return read;
}

bool oneQuery(const QString& typed) {
    const QStringList parts = TypedStatement::parts(typed);
    if (parts.size() != 1)
        return false;
    // The first run of letters, in lower case: "SELECT*" gives "select", while "(select 1)" gives
    // an empty word and is refused.
    const QString first = parts.first().section(QRegularExpression("[^A-Za-z]"), 0, 0).toLower();
    return first == "select" || first == "with";
}

} // namespace

QList<int> ReadOnlySelect::passwordRows() {
    return {SettingsRow::AdministratorPassword};
}

ReadOnlySelect::Rows ReadOnlySelect::read(const Database& db, const QString& typed, int limit,
                                          int timeLimitMs) {
    if (!oneQuery(typed))
        throw SqlError(NotOneSelect, typed);
    // A non-null file handle chooses the file path. Passwords are gathered before readFile so that
    // its view does not hide them.
    if (sqlite3* handle = db.handle()) {
        const QStringList passwords = storedPasswords(db);
        const Rows read = readFile(handle, typed, limit);
        refuseStoredPasswords(read, passwords, typed);
        return read;
    }
    return readServer(db, typed, limit, timeLimitMs);
}
