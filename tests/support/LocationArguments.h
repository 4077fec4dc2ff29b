#pragma once

#include "base/DataLocation.h"

#include <QStringList>

// A shop's location handed to a counter's own process on its command line, and read back there
// (the password travels as the test cluster gives it, never here).
inline QStringList locationArguments(const DataLocation& where) {
    return {where.isServer() ? "server" : "file", where.file,     where.host,
            QString::number(where.port),          where.database, where.user};
}

inline DataLocation locationOf(const QStringList& arguments) {
    DataLocation where;
    where.engine =
        arguments.value(0) == "server" ? DataLocation::Engine::Server : DataLocation::Engine::File;
    where.file = arguments.value(1);
    where.host = arguments.value(2);
    where.port = arguments.value(3).toInt();
    where.database = arguments.value(4);
    where.user = arguments.value(5);
    return where;
}
