#pragma once

#include "data/DataEngine.h"

#include <QHash>
#include <QHashFunctions>
#include <QStringList>
#include <memory>
#include <unordered_map>

class QSqlError;
class Session;
class SqlError;

// A shop's database on a PostgreSQL server, through Qt's driver. Statements are written for
// the data file's engine and read through ServerDialect; the driver prepares each on the
// server, and a session's engine keeps them prepared. Writers queue on one advisory lock
// taken at the start of every write transaction, as the file's writers queue on its lock
// (a statement "BEGIN IMMEDIATE" begins one so too).
class ServerEngine : public DataEngine {
public:
    // The advisory lock every workstation's writer takes ("SHOP").
    static constexpr qlonglong WriterLock = 0x53484f50;

    // `session` (may be null) shows the wait for another counter's writer; `keep` keeps
    // statements prepared for the life of this object.
    ServerEngine(QString connectionName, const Session* session, bool keep);
    ~ServerEngine() override;

    bool isServer() const override { return true; }

    QSqlQuery run(const QString& sql, const QVariantList& params) override;
    void runAsWritten(const QString& sql) override;
    QVariant value(const QString& sql, const QVariantList& params) override;
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params) override;
    QList<QVariantList> rows(const QString& sql, const QVariantList& params,
                             QStringList* columns) override;

    void beginWrite() override;
    void commitAfter(const QString& sql, const QVariantList& params) override;
    bool inTransaction() const override;
    long long lastInsertId() const override { return lastInsert; }
    int changes() const override { return lastChanges; }
    // Once per the session's reconnect pause at most.
    bool reconnect() override;

    // Under a savepoint inside a transaction: a failed statement would spoil it on a server.
    bool tryRun(const QString& sql, const QVariantList& params) override;

private:
    static constexpr size_t KeptLimit = 256;

    // Runs `sql` with `params`: prepared (and kept, when this engine keeps statements) when
    // it has values, as it stands when it has none.
    // A statement prepared on the server, and which of its placeholders take numbers.
    struct Prepared {
        std::unique_ptr<QSqlQuery> query;
        QList<bool> numbers;
    };

    // `sql` as the server reads it (ServerDialect), with the columns of its tables.
    QString translated(const QString& sql);
    // A table's columns on the server, kept until a statement changes some table.
    QStringList columnsOf(const QString& table);

    QSqlQuery& execute(const QString& sql, const QVariantList& params);
    // Runs `work`, a statement on its own, again while LockWaitHandler says to wait when it
    // met another connection's lock (a counter's connection waits for one only briefly).
    template <typename Work> decltype(auto) waitingForLocks(const QString& sql, const Work& work);
    // A transaction's COMMIT, with the session's test cut around it; `before` (the server's
    // text, values written in) goes in the same message.
    void commit(const QString& sql, const QByteArray& before = {}, const QString& beforeSql = {});
    // `statements`, the server's own text, sent as one message: one wait for the server. The
    // first value of the last result; a failure names the engine's statement (`named`) that
    // failed, and the statements after it did not run.
    QVariant together(const QList<QByteArray>& statements, const QStringList& named);
    // `value` as a literal of the server's text.
    QByteArray literalOf(const QVariant& value) const;
    Prepared prepare(const QString& sql);
    // The statement kept for `sql`, or made for this run alone.
    Prepared& prepared(const QString& sql);
    QList<bool> numberPlaceholders();
    void bindAndRun(Prepared& statement, const QString& sql, const QVariantList& params);
    SqlError failure(const QSqlError& error, const QString& sql);

    QString name;
    const Session* owner;
    bool keep;
    void* connection; // the driver's PGconn
    std::unordered_map<QString, Prepared> kept;
    QHash<QString, QStringList> columns;
    Prepared once;
    long long lastInsert = 0;
    int lastChanges = 0;
    qint64 lastReconnect = 0;
};
