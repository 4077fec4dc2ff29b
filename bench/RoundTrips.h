#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <QtGlobal>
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
        // SHOPDESK_BENCH_TRACE=1 prints what the client sent, to see where the waits are.
        const bool shown = qEnvironmentVariableIsSet("SHOPDESK_BENCH_TRACE");
        int count = 0;
        for (const QByteArray& line : lines.split('\n')) {
            if (!line.startsWith("F\t"))
                continue;
            const bool waits = line.contains("\tQuery\t") || line.contains("\tSync");
            if (waits)
                ++count;
            if (shown && (waits || line.contains("\tParse\t") || line.contains("\tBind\t")))
                std::fprintf(stderr, "%s%s\n", waits ? "wait " : "     ",
                             line.left(300).constData());
        }
        return count;
    }

    // The libpq connection under a Qt connection to the server.
    static PGconn* connectionOf(const QSqlDatabase& db) {
        const QVariant handle = db.driver()->handle();
        return handle.isValid() ? *static_cast<PGconn* const*>(handle.data()) : nullptr;
    }
};
