#include "data/ServerEngine.h"

#include "base/Session.h"

#include "data/DataFileTables.h"
#include "data/LockWaitHandler.h"
#include "data/ServerDialect.h"
#include "data/ServerErrors.h"
#include "data/ServerValues.h"
#include "data/SqlError.h"
#include "data/StatementCache.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>

namespace {

// The driver's connection, which it hands over as a PGconn*.
PGconn* pgConnection(const QString& name) {
    const QSqlDatabase db = QSqlDatabase::database(name, false);
    const QVariant handle = db.driver()->handle();
    if (db.driverName() != "QPSQL" || !handle.isValid())
        return nullptr;
    return *static_cast<PGconn* const*>(handle.data());
}

// The tables whose rows carry a rowid, which an insert into them hands back.
bool numbered(const QString& table) {
    static const QSet<QString> names = [] {
        QSet<QString> all{"stockvaluetotal"};
        for (const DataFileTables::Table& t : DataFileTables::tables())
            all.insert(QString::fromLatin1(t.name).toLower());
        return all;
    }();
    return names.contains(table.toLower());
}

// An insert into a numbered table also returns the new row's rowid, the server's answer
// to the file engine's last inserted rowid.
QString withReturnedRowid(const QString& engineSql) {
    const QStringList words = engineSql.simplified().split(' ');
    if (words.size() < 3 || words[0].compare("insert", Qt::CaseInsensitive) != 0 ||
        words[1].compare("into", Qt::CaseInsensitive) != 0)
        return engineSql;
    QString table = words[2].section('(', 0, 0);
    table.remove('"');
    if (!numbered(table) || engineSql.contains(" returning ", Qt::CaseInsensitive))
        return engineSql;
    return engineSql + " returning rowid";
}

// A query's rows read whole, their values as ServerValues reads them (the driver gives a
// whole number above 0 as an unsigned one), behind the QSqlQuery that run() hands over.
class ReadRows final : public QSqlResult {
public:
    ReadRows(const QSqlDriver* driver, QSqlQuery& from)
        : QSqlResult(driver), fields(from.record()), affected(from.numRowsAffected()) {
        const int count = fields.count();
        while (from.next()) {
            QVariantList row;
            row.reserve(count);
            for (int i = 0; i < count; ++i)
                row << ServerValues::read(from.value(i));
            rows << row;
        }
        setSelect(from.isSelect());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int i) override { return rows.value(at()).value(i); }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override {
        if (i < 0 || i >= rows.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(rows.size()) - 1); }
    int size() override { return isSelect() ? int(rows.size()) : -1; }
    int numRowsAffected() override { return affected; }
    QSqlRecord record() const override { return fields; }

private:
    QSqlRecord fields;
    int affected;
    QList<QVariantList> rows;
};

QSqlQuery readWhole(QSqlQuery& query) {
    return QSqlQuery(new ReadRows(query.driver(), query));
}

bool changesRows(const QString& simplified) {
    return simplified.startsWith("insert ") || simplified.startsWith("update ") ||
           simplified.startsWith("delete ");
}

bool changesSchema(const QString& sql) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : {"create", "alter", "drop"})
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

ServerEngine::ServerEngine(QString connectionName, const Session* session, bool keep)
    : name(std::move(connectionName)), owner(session), keep(keep), connection(pgConnection(name)) {}

ServerEngine::~ServerEngine() = default;

// The types the server gave the placeholders of the statement this connection prepared
// last: which of them take numbers.
QList<bool> ServerEngine::numberPlaceholders() {
    QSqlQuery types(QSqlDatabase::database(name, false));
    if (!types.exec("select parameter_types::text[] from pg_prepared_statements "
                    "order by prepare_time desc limit 1") ||
        !types.next())
        return {};
    QString list = types.value(0).toString();
    list.remove('{').remove('}').remove('"');
    QList<bool> numbers;
    for (const QString& type : list.split(',', Qt::SkipEmptyParts))
        numbers << (type == "bigint" || type == "integer" || type == "smallint" ||
                    type == "double precision" || type == "real" || type == "numeric");
    return numbers;
}

QStringList ServerEngine::columnsOf(const QString& table) {
    const auto found = columns.constFind(table);
    if (found != columns.constEnd())
        return *found;
    QStringList names;
    QSqlQuery query(QSqlDatabase::database(name, false));
    QString literal = table;
    literal.replace('\'', "''");
    // The table as the statement names it (temporary tables first, as the server looks).
    if (query.exec("select attname from pg_attribute where attrelid = to_regclass('" + literal +
                   "') and attnum > 0 and not attisdropped and attname <> 'rowid' "
                   "order by attnum")) {
        while (query.next())
            names << query.value(0).toString();
        columns.insert(table, names);
    }
    return names;
}

QString ServerEngine::translated(const QString& sql) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : {"create", "alter", "drop"})
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            columns.clear();
    const ServerDialect::ColumnsOf catalog = [this](const QString& table) {
        return columnsOf(table);
    };
    return ServerDialect::translate(sql, &catalog);
}

ServerEngine::Prepared ServerEngine::prepare(const QString& sql) {
    Prepared made{std::make_unique<QSqlQuery>(QSqlDatabase::database(name, false)), {}};
    if (!made.query->prepare(withReturnedRowid(translated(sql))))
        throw failure(made.query->lastError(), sql);
    made.numbers = numberPlaceholders();
    return made;
}

ServerEngine::Prepared& ServerEngine::prepared(const QString& sql) {
    if (!keep) {
        once = prepare(sql);
        return once;
    }
    auto found = kept.find(sql);
    if (found != kept.end())
        return found->second;
    // Statements built from data (a report's own text) must not grow it for ever.
    if (kept.size() >= KeptLimit)
        kept.clear();
    return kept.emplace(sql, prepare(sql)).first->second;
}

SqlError ServerEngine::failure(const QSqlError& error, const QString& sql) {
    SqlError failed = ServerErrors::of(error, sql, static_cast<PGconn*>(connection));
    // Statements that broke with their connection are prepared afresh on the next one.
    if (failed.meansServerGone())
        kept.clear();
    return failed;
}

void ServerEngine::bindAndRun(Prepared& statement, const QString& sql, const QVariantList& params) {
    QSqlQuery& query = *statement.query;
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, ServerValues::bindable(params[i], i < statement.numbers.size() &&
                                                                 statement.numbers[i]));
    if (!query.exec())
        throw failure(query.lastError(), sql);
}

QSqlQuery& ServerEngine::execute(const QString& sql, const QVariantList& params) {
    QSqlQuery* query = nullptr;
    if (params.isEmpty()) {
        // The server prepares only queries and row changes; a statement without values
        // (a transaction's, a table's) runs as it stands.
        once = Prepared{std::make_unique<QSqlQuery>(QSqlDatabase::database(name, false)), {}};
        query = once.query.get();
        if (!query->exec(withReturnedRowid(translated(sql))))
            throw failure(query->lastError(), sql);
    } else {
        Prepared& statement = prepared(sql);
        bindAndRun(statement, sql, params);
        query = statement.query.get();
    }
    if (StatementCache::keepable(sql)) {
        lastChanges = query->numRowsAffected();
        if (query->isSelect() && query->last())
            lastInsert = query->value(0).toLongLong();
    }
    return *query;
}

// Inside a transaction a failed statement has spoiled it: the command fails as a whole, as
// the lock's owner is another counter. A schema change is not queued again either: while it
// waits, every reader of its table waits behind it.
template <typename Work>
decltype(auto) ServerEngine::waitingForLocks(const QString& sql, const Work& work) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            return work();
        } catch (const SqlError& error) {
            if (error.engineCode() != SQLITE_BUSY || inTransaction() || changesSchema(sql))
                throw;
            if (!LockWaitHandler::keepWaiting(owner,
                                              int(waited.elapsed() / LockWaitHandler::StepMs)))
                throw;
        }
    }
}

QSqlQuery ServerEngine::run(const QString& sql, const QVariantList& params) {
    // SQLite's write transaction: here, one that takes the writers' lock at its start.
    const QString simplified = sql.simplified().toLower();
    if (simplified == "begin immediate" || simplified == "begin exclusive") {
        beginWrite();
        return QSqlQuery();
    }
    if (StatementCache::keepable(sql)) {
        if (changesRows(simplified) && !inTransaction()) {
            // A change on its own queues behind other counters' writers too, as it does on
            // the file, instead of waiting on a row that another counter's save holds.
            beginWrite();
            try {
                execute(sql, params);
            } catch (const SqlError&) {
                tryRun("rollback", {});
                throw;
            }
            // The commit's own count is not the rows the change made.
            const int changed = lastChanges;
            try {
                commit("commit");
            } catch (const SqlError& error) {
                // It may have taken: a change run again on a new connection could count twice.
                if (error.meansServerGone())
                    throw SqlError::outcomeUnknownOf(error, {});
                tryRun("rollback", {});
                throw;
            }
            lastChanges = changed;
            return QSqlQuery();
        }
        if (simplified == "commit") {
            commit(sql);
            return QSqlQuery();
        }
        return waitingForLocks(sql, [&] {
            execute(sql, params);
            return QSqlQuery();
        });
    }
    if (params.isEmpty())
        return waitingForLocks(sql, [&] {
            execute(sql, params);
            return readWhole(*once.query);
        });
    return waitingForLocks(sql, [&] {
        // The caller's query is its own, to read while other statements run.
        Prepared own = prepare(sql);
        bindAndRun(own, sql, params);
        return readWhole(*own.query);
    });
}

void ServerEngine::commit(const QString& sql, const QByteArray& before, const QString& beforeSql) {
    if (owner)
        if (const std::function<void()> cut =
                owner->takeCommitCut(Session::CommitCut::BeforeSending))
            cut();
    if (before.isEmpty())
        execute(sql, {});
    else
        together({before, "commit"}, {beforeSql, sql});
    if (owner)
        if (const std::function<void()> cut =
                owner->takeCommitCut(Session::CommitCut::AfterAnswer)) {
            cut();
            throw SqlError("server closed the connection unexpectedly", sql,
                           SqlError::ServerUnreachable);
        }
}

void ServerEngine::commitAfter(const QString& sql, const QVariantList& params) {
    if (!inTransaction()) {
        DataEngine::commitAfter(sql, params);
        return;
    }
    // The values are written into the text in the placeholders' places (those outside
    // quotes): a simple message carries no bound values.
    const QByteArray written = withReturnedRowid(translated(sql)).toUtf8();
    QByteArray text;
    qsizetype next = 0;
    bool quoted = false;
    for (const char c : written) {
        if (c == '\'')
            quoted = !quoted;
        if (c == '?' && !quoted && next < params.size())
            text += literalOf(params[next++]);
        else
            text += c;
    }
    commit("COMMIT", text, sql);
}

QByteArray ServerEngine::literalOf(const QVariant& value) const {
    if (value.isNull())
        return "NULL";
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QByteArray::number(value.toLongLong());
    case QMetaType::Double:
        return QByteArray::number(value.toDouble(), 'g', 17);
    default:
        break;
    }
    const QByteArray text = value.toString().toUtf8();
    char* quoted =
        PQescapeLiteral(static_cast<PGconn*>(connection), text.constData(), size_t(text.size()));
    if (quoted == nullptr)
        throw SqlError("A value could not be written for the server.", QString::fromUtf8(text));
    const QByteArray literal(quoted);
    PQfreemem(quoted);
    return literal;
}

QVariant ServerEngine::together(const QList<QByteArray>& statements, const QStringList& named) {
    auto* const db = static_cast<PGconn*>(connection);
    const auto failed = [&](const char* text, const char* state, qsizetype index) {
        return failure(QSqlError(QString(), QString::fromUtf8(text), QSqlError::StatementError,
                                 QString::fromLatin1(state ? state : "")),
                       named.value(index, named.value(0)));
    };
    if (db == nullptr)
        throw failed("no connection to the server", nullptr, 0);
    // The driver's last query is read whole already; what it left of its end is taken here.
    while (PGresult* left = PQgetResult(db))
        PQclear(left);
    if (PQsendQuery(db, statements.join("; ").constData()) == 0)
        throw failed(PQerrorMessage(db), nullptr, 0);
    std::optional<SqlError> error;
    QVariant last;
    qsizetype index = 0;
    // One result a statement, up to the first that fails: the server runs none after it.
    while (PGresult* result = PQgetResult(db)) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE) {
            if (!error)
                error = failed(PQresultErrorMessage(result),
                               PQresultErrorField(result, PG_DIAG_SQLSTATE), index);
        } else if (status == PGRES_TUPLES_OK) {
            last = PQntuples(result) > 0 && PQgetisnull(result, 0, 0) == 0
                       ? QVariant(QString::fromUtf8(PQgetvalue(result, 0, 0)))
                       : QVariant();
        }
        PQclear(result);
        ++index;
    }
    if (error)
        throw *error;
    return last;
}

void ServerEngine::runAsWritten(const QString& sql) {
    columns.clear();
    QSqlQuery query(QSqlDatabase::database(name, false));
    if (!query.exec(sql))
        throw failure(query.lastError(), sql);
}

QVariant ServerEngine::value(const QString& sql, const QVariantList& params) {
    QSqlQuery& query = waitingForLocks(sql, [&]() -> QSqlQuery& { return execute(sql, params); });
    QVariant first;
    if (query.next())
        first = ServerValues::read(query.value(0));
    query.finish();
    return first;
}

std::optional<QVariantList> ServerEngine::firstRow(const QString& sql, const QVariantList& params) {
    QSqlQuery& query = waitingForLocks(sql, [&]() -> QSqlQuery& { return execute(sql, params); });
    std::optional<QVariantList> row;
    if (query.next()) {
        const int count = query.record().count();
        row.emplace();
        row->reserve(count);
        for (int i = 0; i < count; ++i)
            *row << ServerValues::read(query.value(i));
    }
    query.finish();
    return row;
}

QList<QVariantList> ServerEngine::rows(const QString& sql, const QVariantList& params,
                                       QStringList* columns) {
    QSqlQuery& query = waitingForLocks(sql, [&]() -> QSqlQuery& { return execute(sql, params); });
    QList<QVariantList> all;
    const QSqlRecord record = query.record();
    const int count = record.count();
    if (columns) {
        columns->clear();
        for (int i = 0; i < count; ++i)
            *columns << record.fieldName(i);
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << ServerValues::read(query.value(i));
        all << row;
    }
    query.finish();
    return all;
}

void ServerEngine::beginWrite() {
    // The begin and the first try for the writers' lock in one message: one wait for the
    // server where the lock is free, as it mostly is.
    const QString lockSql = "select pg_try_advisory_xact_lock(?)";
    bool locked = false;
    try {
        locked = together({"begin", "select pg_try_advisory_xact_lock(" +
                                        QByteArray::number(WriterLock) + ")"},
                          {"BEGIN IMMEDIATE", lockSql})
                     .toString() == "t";
    } catch (const SqlError&) {
        // Begun but not locked: no half-begun transaction is left behind.
        if (inTransaction())
            tryRun("rollback", {});
        throw;
    }
    for (int tries = 0; !locked; ++tries) {
        if (!LockWaitHandler::keepWaiting(owner, tries)) {
            tryRun("rollback", {});
            throw SqlError("database is locked", "BEGIN IMMEDIATE", 5);
        }
        locked = value(lockSql, {WriterLock}).toLongLong() != 0;
    }
}

bool ServerEngine::inTransaction() const {
    if (connection == nullptr)
        return false;
    // A broken connection holds no transaction any more (PQTRANS_UNKNOWN).
    const PGTransactionStatusType status = PQtransactionStatus(static_cast<PGconn*>(connection));
    return status == PQTRANS_ACTIVE || status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

bool ServerEngine::reconnect() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 pause = owner ? owner->reconnectPauseMs() : Session::DefaultReconnectPauseMs;
    if (lastReconnect != 0 && now - lastReconnect < pause)
        return false;
    lastReconnect = now;
    kept.clear();
    once = {};
    QSqlDatabase db = QSqlDatabase::database(name, false);
    db.close();
    const bool opened = db.open();
    connection = pgConnection(name);
    if (opened)
        lastReconnect = 0;
    return opened;
}

bool ServerEngine::tryRun(const QString& sql, const QVariantList& params) {
    // A transaction's own statements run as they are: a rollback must end a transaction
    // that a failed statement has spoiled, where no savepoint can be taken.
    static const QStringList control{"begin", "commit", "end", "rollback", "savepoint", "release"};
    const QString verb = sql.trimmed().section(' ', 0, 0).toLower();
    const bool inside = connection != nullptr && !control.contains(verb) &&
                        PQtransactionStatus(static_cast<PGconn*>(connection)) == PQTRANS_INTRANS;
    try {
        if (inside)
            execute("savepoint try_run", {});
        execute(sql, params);
        if (inside)
            execute("release savepoint try_run", {});
        return true;
    } catch (const SqlError& error) {
        if (inside && !error.meansServerGone()) {
            try {
                execute("rollback to savepoint try_run", {});
            } catch (const SqlError&) {
            }
        }
        return false;
    }
}
