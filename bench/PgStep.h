#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <libpq-fe.h>
#include <memory>

// Runs statements straight through libpq, as RawStep does through SQLite's C API: the
// floors that the server's routines are measured against, and the bench's bulk loads.
// Values go as text, which the server reads by the placeholder's type. A failure ends the
// run, as a measure on a broken database means nothing.
class PgStep {
public:
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

    // Prepares `sql` once on the connection under `name`; `sql` uses $1, $2, ...
    static void prepare(PGconn* db, const QByteArray& name, const QByteArray& sql) {
        check(db, PQprepare(db, name.constData(), sql.constData(), 0, nullptr), sql.constData());
    }

    // Runs the statement prepared under `name` with `values` bound in order.
    template <class... Values>
    static Result exec(PGconn* db, const QByteArray& name, const Values&... values) {
        const std::array<QByteArray, sizeof...(Values)> texts{text(values)...};
        std::array<const char*, sizeof...(Values) + 1> pointers{};
        for (size_t i = 0; i < texts.size(); ++i)
            pointers[i] = texts[i].constData();
        return check(db,
                     PQexecPrepared(db, name.constData(), int(texts.size()), pointers.data(),
                                    nullptr, nullptr, 0),
                     name.constData());
    }

    // Runs a statement without values as it stands.
    static Result run(PGconn* db, const QByteArray& sql) {
        return check(db, PQexec(db, sql.constData()), sql.constData());
    }

    // The one number a query answers.
    static long long integer(PGconn* db, const QByteArray& sql) {
        const Result result = run(db, sql);
        if (PQntuples(result.get()) != 1)
            qFatal("%s: no row", sql.constData());
        return QByteArray(PQgetvalue(result.get(), 0, 0)).toLongLong();
    }

    // A statement written for SQLite, with its `?` numbered as the server wants them.
    static QByteArray numbered(const QString& sql) {
        QString out;
        int number = 0;
        bool quoted = false;
        for (const QChar c : sql) {
            if (c == '\'')
                quoted = !quoted;
            if (c == '?' && !quoted)
                out += '$' + QString::number(++number);
            else
                out += c;
        }
        return out.toUtf8();
    }

private:
    static Result check(PGconn* db, PGresult* made, const char* what) {
        Result result(made, &PQclear);
        const ExecStatusType status = PQresultStatus(made);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_COPY_IN)
            qFatal("%s: %s", what, PQerrorMessage(db));
        return result;
    }

    static QByteArray text(int value) { return QByteArray::number(value); }
    static QByteArray text(long long value) { return QByteArray::number(value); }
    static QByteArray text(double value) { return QByteArray::number(value, 'g', 17); }
    static QByteArray text(const QByteArray& value) { return value; }
};
