#pragma once

#include <QString>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A connection through the engine's C API, for work on a data file that no Qt connection
// holds (repair, checks). Failures are read back with errorCode() and errorText().
class RawConnection {
public:
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

    // `flags` are the engine's SQLITE_OPEN_* bits; without SQLITE_OPEN_CREATE no file is made.
    bool open(const QString& path, int flags);
    void close();
    sqlite3* handle() const { return db.get(); }

    // Null when the statement cannot be prepared.
    Statement prepare(const QString& sql) const;
    bool exec(const QString& sql) const;
    // First column of the first row as an integer; nothing on failure or no row.
    std::optional<qint64> integer(const QString& sql) const;
    // First column of the first row as text; empty on failure or no row.
    QString text(const QString& sql) const;
    // What PRAGMA integrity_check finds wrong; empty when it answers "ok".
    QString integrityProblem() const;

    // The primary result code of the last failure (SQLITE_CORRUPT, SQLITE_NOTADB, ...).
    int errorCode() const;
    QString errorText() const;

    // A name read from the file, made safe to use as an identifier in a statement.
    static QString quoted(const QString& name);

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };
    std::unique_ptr<sqlite3, Closer> db;
};
