/*
 * Wraps a named Qt SQL connection and sends each statement to a DataEngine: a ServerEngine for the
 * QPSQL driver, or a FileEngine built on the SQLite handle. Before a write, `run` and `beginWrite`
 * check three things: whether this is an old closing, whether the program is older than the data,
 * and whether the file carries a damage mark. The engine comes from the session when it has one.
 * Otherwise it is made once and cached in `temporary`, and with an owner it is also handed to the
 * session. `onEngine` runs a statement again once after reconnecting, when the server was lost
 * outside a transaction.
 */
#include "data/Database.h"

#include "base/Session.h"
#include "data/ChangedRows.h"
#include "data/DamageMark.h"
#include "data/FileEngine.h"
#include "data/ServerEngine.h"
#include "data/SqlError.h"

#include <QSqlDriver>

namespace {
// Qt's SQLite driver exposes its handle as a QVariant typed "sqlite3*". Any other type gives null,
// and `engineFor` then makes no FileEngine.
sqlite3* fileHandleOf(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

// A statement that would change the data.
bool changesData(const QString& sql) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb :
         {"insert ", "update ", "delete ", "replace ", "create ", "drop ", "alter "})
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

// Only the row-changing verbs. These drive the damage check and the changed-row record.
bool changesRows(const QString& sql) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : {"insert ", "update ", "delete ", "replace "})
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

SqlError knownDamaged(const QString& sql) {
    return SqlError("The data file was found damaged: nothing more is saved into it until it is "
                    "repaired or a checked copy is restored.",
                    sql, SqlError::KnownDamaged);
}
SqlError olderProgram(const QString& sql) {
    return SqlError("This counter's program is older than the shop's data.", sql,
                    SqlError::OlderProgram);
}
} // namespace

// Bound to a session: the write guards, the shared engine and the failure hook all apply.
Database::Database(const Session& session) : name(session.connectionName()), owner(&session) {}

// Without a session there are no guards, no damage check and no shared engine.
Database::Database(QString connectionName) : name(std::move(connectionName)) {}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(name, false);
}

std::shared_ptr<DataEngine> Database::engineFor(const QString& connectionName,
                                                const Session* session, bool keep) {
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    // A closed connection yields null, and `engine()` then throws "not open".
    if (!db.isOpen())
        return nullptr;
    if (db.driverName() == "QPSQL")
        return std::make_shared<ServerEngine>(connectionName, session, keep);
    sqlite3* handle = fileHandleOf(db);
    return handle ? std::make_shared<FileEngine>(connectionName, handle, keep) : nullptr;
}

// A session's engine lives only while its connection is open (the data layer drops it
// before closing), so it needs no look-up in Qt's connection registry.
DataEngine* Database::openEngine() const {
    // A session's engine is reused. `keep` is true only with an owner, and the engine made here is
    // handed to the session so that later Database objects share it.
    if (owner && owner->dataEngine())
        return owner->dataEngine();
    if (!temporary) {
        temporary = engineFor(name, owner, owner != nullptr);
        if (owner && temporary)
            owner->setDataEngine(temporary);
    }
    return temporary.get();
}

DataEngine& Database::engine(const QString& sql) const {
    DataEngine* engine = openEngine();
    if (!engine)
        throw SqlError("The data file is not open.", sql);
    // When the session asks the next statement to fail, the error is thrown before the engine sees
    // the statement.
    if (owner && owner->nextStatementFails())
        throw SqlError("Injected failure", sql);
    return *engine;
}

sqlite3* Database::handle() const {
    DataEngine* engine = openEngine();
    return engine ? engine->fileHandle() : nullptr;
}

bool Database::isServer() const {
    DataEngine* engine = openEngine();
    // With no engine, as on a closed connection, the driver name decides instead.
    return engine ? engine->isServer() : connection().driverName() == "QPSQL";
}

DataLocation Database::location() const {
    // The session's location wins when it describes something. Otherwise the connection's database
    // name is taken as a file.
    if (owner && !owner->dataLocation().describe().isEmpty())
        return owner->dataLocation();
    return DataLocation::ofFile(connection().databaseName());
}

QString Database::where() const {
    return location().describe();
}

template <typename Work> auto Database::onEngine(const QString& sql, const Work& work) const {
    DataEngine& engine = this->engine(sql);
    // What a transaction wrote is gone with its connection: only a statement on its own may
    // be tried again.
    const bool inside = engine.inTransaction();
    // Example: a lone select meets a lost server outside a transaction, the reconnect succeeds,
    // and the work runs a second time. Inside a transaction the error is thrown as it came.
    try {
        return work(engine);
    } catch (const SqlError& error) {
        if (!error.meansServerGone() || inside || !engine.reconnect())
            throw;
    }
    return work(engine);
}

QSqlQuery Database::run(const QString& sql, const QVariantList& params) const {
    // An archive is open read-only anyway; this says why before the engine refuses.
    if (owner && owner->oldDataMode() && changesData(sql))
        throw SqlError("The data of an old closing can not be changed.", sql, SqlError::OldData);
    if (owner && owner->programOlderThanData() && changesData(sql))
        throw olderProgram(sql);
    // Inside a transaction the check was made as it began.
    if (changesRows(sql) && !inTransaction() && markedDamaged())
        throw knownDamaged(sql);
    return onEngine(sql, [&](DataEngine& engine) {
        QSqlQuery query = engine.run(sql, params);
        // After each row change, its count is given to the engine's changed-rows recorder when one
        // is set.
        if (engine.changedRows && changesRows(sql))
            engine.changedRows->add(sql, engine.changes());
        return query;
    });
}

void Database::runAsWritten(const QString& sql) const {
    // Goes straight to the engine. It skips the write guards and the damage check, is not tried
    // again, and records no changed rows.
    engine(sql).runAsWritten(sql);
}

QVariant Database::value(const QString& sql, const QVariantList& params) const {
    return onEngine(sql, [&](DataEngine& engine) { return engine.value(sql, params); });
}

std::optional<QVariantList> Database::firstRow(const QString& sql,
                                               const QVariantList& params) const {
    return onEngine(sql, [&](DataEngine& engine) { return engine.firstRow(sql, params); });
}

QList<QVariantList> Database::rows(const QString& sql, const QVariantList& params) const {
    return onEngine(sql, [&](DataEngine& engine) { return engine.rows(sql, params, nullptr); });
}

QList<QVariantList> Database::rows(const QString& sql, const QVariantList& params,
                                   QStringList& columns) const {
    return onEngine(sql, [&](DataEngine& engine) { return engine.rows(sql, params, &columns); });
}

void Database::eachRow(const QString& sql, const QVariantList& params, QStringList& columns,
                       const std::function<void(const QVariantList&)>& take) const {
    onEngine(sql, [&](DataEngine& engine) {
        engine.eachRow(sql, params, columns, take);
        return 0;
    });
}

// Any SqlError becomes false, including a closed connection or an injected failure. Nothing here
// is tried again or checked against the write guards.
bool Database::tryRun(const QString& sql, const QVariantList& params) const {
    try {
        DataEngine& on = engine(sql);
        const bool ran = on.tryRun(sql, params);
        if (ran && on.changedRows && changesRows(sql))
            on.changedRows->add(sql, on.changes());
        return ran;
    } catch (const SqlError&) {
        return false;
    }
}

void Database::fillInBulk() const {
    if (isServer())
        runAsWritten("set synchronous_commit to off");
    else
        run("PRAGMA synchronous=NORMAL");
}

void Database::beginWrite() const {
    if (owner && owner->oldDataMode())
        throw SqlError("The data of an old closing can not be changed.", "BEGIN IMMEDIATE",
                       SqlError::OldData);
    if (owner && owner->programOlderThanData())
        throw olderProgram("BEGIN IMMEDIATE");
    if (markedDamaged())
        throw knownDamaged("BEGIN IMMEDIATE");
    // "BEGIN IMMEDIATE" is only the text carried by errors. `engine.beginWrite` does the work, and
    // because no transaction is open yet, a lost server can be tried again.
    onEngine("BEGIN IMMEDIATE", [](DataEngine& engine) {
        engine.beginWrite();
        return true;
    });
}

void Database::commitAfter(const QString& sql, const QVariantList& params) const {
    // If the engine reports a transaction open, a lost server is thrown on rather than tried
    // again.
    onEngine(sql, [&](DataEngine& engine) {
        engine.commitAfter(sql, params);
        return true;
    });
}

bool Database::markedDamaged() const {
    // Only file data under a session can carry a mark. Server data and sessionless use never count
    // as damaged.
    return owner && !owner->dataLocation().isServer() &&
           DamageMark::isSet(owner->dataLocation().file);
}

bool Database::inTransaction() const {
    DataEngine* engine = openEngine();
    return engine && engine->inTransaction();
}

long long Database::lastInsertId() const {
    DataEngine* engine = openEngine();
    // With no engine, both the last insert id and the change count read as 0.
    return engine ? engine->lastInsertId() : 0;
}

int Database::changes() const {
    DataEngine* engine = openEngine();
    return engine ? engine->changes() : 0;
}
