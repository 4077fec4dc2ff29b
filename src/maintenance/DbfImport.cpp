/*
 * Imports every .dbf file of a folder into tables of the session's data file. importFolder first
 * offers the transfer's names for clashing files through the prompter. importAs then checks every
 * file's target table name before reading any file: a duplicate or reserved name stops the whole
 * import. All files are then read by importFile inside one WriteTransaction, each table dropped
 * and made afresh from the reader's columns. A DbfFault or SqlError clears the result and names
 * the file being read; only after the commit is the import logged and the success message built.
 */
#include "maintenance/DbfImport.h"

#include "base/EventLog.h"
#include "base/Session.h"
#include "data/DataFileTables.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "maintenance/DbfFault.h"
#include "maintenance/DbfRecordReader.h"
#include "maintenance/DbfTable.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// Doubles embedded quotes, so a column named a"b becomes "a""b" and any name from the file can be
// used as an identifier.
QString quotedIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

// The tables a file may not be imported as: the program's own and the engines' own.
bool isReservedTable(const QString& name) {
    // Built once, on first use: the program's table names in lower case, plus stockvaluetotal.
    static const QSet<QString> own = [] {
        QSet<QString> names{"stockvaluetotal"};
        for (const DataFileTables::Table& table : DataFileTables::tables())
            names.insert(QString::fromLatin1(table.name).toLower());
        return names;
    }();
    const QString lower = name.toLower();
    // Compared in lower case, so STOCK and Stock are refused alike. Names beginning with sqlite_
    // or pg_ are kept free for the database engines.
    return own.contains(lower) || lower.startsWith("sqlite_") || lower.startsWith("pg_");
}

// What one file came to: its rows, and what was taken otherwise than as written.
struct FileRead {
    int rows = 0;
    QStringList notes;
};

// Reads one file into a table made afresh under `table`.
FileRead importFile(const Database& db, const QString& path, const QString& table) {
    const DbfTable file(path);
    DbfRecordReader reader(path, file);
    FileRead read;
    // A header that counts more records than the file holds means data is missing: with 10 counted
    // and 8 on disk, the message names record 9 of 10.
    if (file.headerRecords() > file.recordsOnDisk())
        throw DbfFault(QString("record %1 of %2 can not be read: the file ends early")
                           .arg(file.recordsOnDisk() + 1)
                           .arg(file.headerRecords()));
    // A program stopped before it wrote the count leaves records past it: they are read too.
    for (int record = file.headerRecords(); record < file.recordsOnDisk(); ++record) {
        // Each record past the count must begin with a live or deleted flag; anything else is
        // taken as damage rather than data.
        if (file.flagOf(record) != ' ' && file.flagOf(record) != '*')
            throw DbfFault(QString("its header counts %1 records, but what follows them is not a "
                                   "record: the table is damaged")
                               .arg(file.headerRecords()));
    }
    if (file.recordsOnDisk() > file.headerRecords())
        read.notes << QString("its header counts %1 records, the file holds %2: all %2 were read")
                          .arg(file.headerRecords())
                          .arg(file.recordsOnDisk());

    QStringList definitions;
    QStringList names;
    QStringList places;
    for (const DbfRecordReader::Column& column : reader.columns()) {
        definitions << quotedIdentifier(column.name) + ' ' + column.declaredType;
        names << quotedIdentifier(column.name);
        places << "?";
    }
    // Dropping first replaces a table of the same name left by an earlier import.
    db.run("drop table if exists " + quotedIdentifier(table));
    db.run(QString("create table %1 (%2)").arg(quotedIdentifier(table), definitions.join(", ")));
    const QString insert = QString("insert into %1 (%2) values (%3)")
                               .arg(quotedIdentifier(table), names.join(", "), places.join(", "));

    // Deleted records are skipped, so rows counts only the inserted records, not recordsOnDisk.
    for (int record = 0; record < file.recordsOnDisk(); ++record) {
        if (file.isDeleted(record))
            continue;
        db.run(insert, reader.values(record));
        ++read.rows;
    }
    read.notes << reader.notes();
    return read;
}

} // namespace

DbfImport::DbfImport(const Session& session) : session(session) {}

QHash<QString, QString> DbfImport::transferNames(const QString& folder) {
    // The older program's own names for what the transfer reads under other names.
    static const QHash<QString, QString> transferred{{"stock", "stock1"},
                                                     {"customer", "Customer1"}};
    // A file is offered its transfer name only when no file of the folder already has that base
    // name: STOCK.DBF is offered stock1 unless stock1.dbf is there too. Keys are the file names as
    // on disk, which is how importAs looks them up.
    QHash<QString, QString> offered;
    const QFileInfoList files = QDir(folder).entryInfoList({"*.dbf"}, QDir::Files);
    QSet<QString> present;
    for (const QFileInfo& info : files)
        present.insert(info.completeBaseName().toLower());
    for (const QFileInfo& info : files) {
        const QString name = transferred.value(info.completeBaseName().toLower());
        if (!name.isEmpty() && !present.contains(name.toLower()))
            offered.insert(info.fileName(), name);
    }
    return offered;
}

DbfImport::Result DbfImport::importFolder(const QString& folder) const {
    QHash<QString, QString> renamed;
    const QHash<QString, QString> offered = transferNames(folder);
    for (auto it = offered.cbegin(); it != offered.cend(); ++it) {
        const QString question =
            QString("%1 has the name of the program's own table. Import it as %2, the name "
                    "\"Transfer FoxPro Data\" reads it by?")
                .arg(it.key(), it.value());
        // Each clash is asked about separately. A No keeps the file's own name, which importAs
        // then refuses if it is reserved.
        if (session.prompter().askYesNo(question, "Import .dbf files"))
            renamed.insert(it.key(), it.value());
    }
    return importAs(folder, renamed);
}

DbfImport::Result DbfImport::importAs(const QString& folder,
                                      const QHash<QString, QString>& renamed) const {
    Result result;
    const QDir dir(folder);
    const QString shown = QDir::toNativeSeparators(dir.absolutePath());
    if (!dir.exists()) {
        result.message = QString("There is no folder %1.").arg(shown);
        return result;
    }
    // QDir's name filters ignore case: STOCK1.DBF and stock1.dbf alike.
    const QFileInfoList files =
        dir.entryInfoList({"*.dbf"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        result.message = QString("There are no .dbf files in %1.").arg(shown);
        return result;
    }
    // Looks up by full file name; a file not renamed keeps its base name, so STOCK.DBF renamed
    // gives stock1 and AREA.DBF gives AREA.
    const auto tableOf = [&renamed](const QFileInfo& info) {
        return renamed.value(info.fileName(), info.completeBaseName());
    };
    QStringList refused;
    QHash<QString, QString> fileOfTable;
    for (const QFileInfo& info : files) {
        const QString table = tableOf(info);
        // A file named only ".dbf" has an empty base name and is refused with the reserved ones.
        if (table.isEmpty() || isReservedTable(table))
            refused << info.fileName();
        else if (fileOfTable.contains(table.toLower())) {
            result.message = QString("%1 and %2 would both be the table %3: nothing was "
                                     "imported.")
                                 .arg(fileOfTable.value(table.toLower()), info.fileName(), table);
            return result;
        }
        fileOfTable.insert(table.toLower(), info.fileName());
    }
    if (!refused.isEmpty()) {
        result.message =
            QString("%1 would replace the program's own tables: rename them first. Nothing was "
                    "imported. \"Transfer FoxPro Data\" reads the older program's stock as "
                    "stock1, its customers as Customer1 (or Account, with CITY for the areas) and "
                    "its companies as Supplier or COMP1.")
                .arg(refused.join(", "));
        return result;
    }

    const Database db(session);
    QString current;
    QStringList notes;
    try {
        WriteTransaction transaction(db);
        for (const QFileInfo& info : files) {
            // `current` names the file being read, for the failure message.
            current = info.fileName();
            const QString table = tableOf(info);
            const FileRead read = importFile(db, info.absoluteFilePath(), table);
            result.tables << Table{table, read.rows};
            for (const QString& note : read.notes)
                notes << QString("%1: %2.").arg(current, note);
            if (table != info.completeBaseName())
                notes << QString("%1 came in as %2, the name the transfer reads.")
                             .arg(current, table);
        }
        // Cleared before the commit, so a failing commit is reported without naming a file.
        current.clear();
        transaction.commit();
    } catch (const DbfFault& fault) {
        // On either failure the tables gathered so far are dropped from the result, and ok stays
        // false.
        result.tables.clear();
        result.message = QString("%1: %2. Nothing was imported.").arg(current, fault.cause());
        return result;
    } catch (const SqlError& error) {
        result.tables.clear();
        const QString where = current.isEmpty() ? QString() : current + ": ";
        result.message = QString("%1%2. Nothing was imported.").arg(where, FailureCause::of(error));
        return result;
    }
    result.ok = true;
    result.notes = notes;
    QStringList imported;
    for (const Table& table : result.tables)
        imported << QString("%1 %2 rows").arg(table.name).arg(table.rows);
    // Logged only after a successful commit, with each table's row count and db.where() of the
    // data file.
    session.log().dataImport(QString("%1 tables imported from %2 into %3: %4.")
                                 .arg(result.tables.size())
                                 .arg(shown, db.where(), imported.join(", ")));
    result.message = QString("%1 tables imported from %2.").arg(result.tables.size()).arg(shown);
    if (!notes.isEmpty())
        result.message += "\n" + notes.join("\n");
    return result;
}
