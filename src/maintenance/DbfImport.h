#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// Reads the dBase/FoxPro tables (.dbf files) of a folder into the session's data file,
// each under its file's base name with its own column names and types, so that an older
// program's data can be transferred from there. All files go in one transaction: any
// failure leaves the data file as it was. A table of the same name that an earlier import
// left is replaced; a file named like one of the program's own tables is refused, unless it is
// one the transfer reads under another name and the shop keeper takes that name.
class DbfImport {
public:
    struct Table {
        QString name;
        int rows = 0;
    };
    struct Result {
        bool ok = false;
        QString message; // with the notes, on success
        QList<Table> tables;
        QStringList notes; // what came in otherwise than the file wrote it
    };

    explicit DbfImport(const Session& session);

    // Offers each file that clashes with the program's own table the transfer's name for it,
    // through the session's prompter, then imports.
    Result importFolder(const QString& folder) const;
    // The transfer's names (file -> table) for the folder's files named as the program's own
    // stock and customers, where the folder holds no file of that name already.
    static QHash<QString, QString> transferNames(const QString& folder);

private:
    Result importAs(const QString& folder, const QHash<QString, QString>& renamed) const;

    const Session& session;
};
