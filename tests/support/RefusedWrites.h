#pragma once

#include "data/Database.h"

#include <QString>

// A table that refuses one kind of change with `message`, as a closed book or a failing
// disk would, on either engine: a trigger named "refuse" on `table` before each `event`
// ("insert", "update" or "delete"). allowWrites() takes it away again.
void refuseWrites(const Database& db, const QString& table, const QString& event,
                  const QString& message);
void allowWrites(const Database& db, const QString& table);
