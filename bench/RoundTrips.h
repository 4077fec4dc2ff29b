#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

// How many times a piece of work waits for the server: the messages after which libpq waits
// for an answer (a simple query, or the Sync that ends an extended one), read from libpq's
// trace of the connection.
class RoundTrips {
public:
    template <class Work> static int during(PGconn* connection, Work work) {
        char* text = nullptr;
        size_t size = 0;
        FILE* trace = open_memstream(&text, &size);
        PQtrace(connection, trace);
        PQsetTraceFlags(connection, PQTRACE_SUPPRESS_TIMESTAMPS);
        work();
        PQuntrace(connection);
        std::fclose(trace);
        const QByteArray lines(text, qsizetype(size));
        std::free(text);
        int count = 0;
        for (const QByteArray& line : lines.split('\n'))
            if (line.startsWith("F\t") && (line.contains("\tQuery\t") || line.contains("\tSync")))
                ++count;
        return count;
    }

    // The libpq connection under a Qt connection to the server.
    static PGconn* connectionOf(const QSqlDatabase& db) {
        const QVariant handle = db.driver()->handle();
        return handle.isValid() ? *static_cast<PGconn* const*>(handle.data()) : nullptr;
    }
};
