#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class RawConnection;

// Builds a new data file from a damaged one: its schema made again from the damaged file's
// own statements (so columns it gained over time stay), then the rows that can be read.
class DataFileRebuild {
public:
    struct SchemaObject {
        QString type; // table, index, view or trigger
        QString name;
        QString sql;
    };

    struct Outcome {
        bool ok = false;
        QString error;
        int tables = 0;
        QStringList tablesWithLostRows;
    };

    // The damaged file's own objects in the order it made them, the engine's internal ones
    // left out. False when the schema cannot be read; `from.errorCode()` says why.
    static bool readSchema(const RawConnection& from, QList<SchemaObject>* objects);

    // Writes the rebuild to `target` (replaced if there) in one transaction and checks it.
    // On failure `target` may be left behind for the caller to remove.
    static Outcome build(const RawConnection& from, const QList<SchemaObject>& objects,
                         const QString& target);
};
