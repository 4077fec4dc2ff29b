#pragma once

#include <QList>
#include <QString>

class Session;

// Reads the dBase/FoxPro tables (.dbf files) of a folder into the session's data file,
// each under its file's base name with its own column names and types, so that an older
// program's data can be transferred from there. All files go in one transaction: any
// failure leaves the data file as it was. A table of the same name that an earlier import
// left is replaced; a file named like one of the program's own tables is refused.
class DbfImport {
public:
    struct Table {
        QString name;
        int rows = 0;
    };
    struct Result {
        bool ok = false;
        QString message;
        QList<Table> tables;
    };

    explicit DbfImport(const Session& session);

    Result importFolder(const QString& folder) const;

private:
    const Session& session;
};
