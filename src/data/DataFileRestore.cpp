#include "data/DataFileRestore.h"

#include "data/DamageMark.h"
#include "data/DataCopies.h"
#include "data/RawConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace {

bool renamed(const QString& from, const QString& to, QString& failure) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
    if (error)
        failure = QString::fromStdString(error.message());
    return !error;
}

// A name that no file has yet: a second restore in the same second keeps its own.
QString unusedName(const QString& base) {
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QString("%1-%2").arg(base).arg(n);
    return name;
}

// The data file under a second name, where the file system allows, else a copy of its
// bytes (the file is held exclusively and has no log meanwhile).
bool keptBeside(const QString& dataFile, const QString& kept, QString& failure) {
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(dataFile).toStdString(),
                                      QFile::encodeName(kept).toStdString(), error);
    if (!error)
        return true;
    if (QFile::copy(dataFile, kept))
        return true;
    failure = QString::fromStdString(error.message());
    return false;
}

} // namespace

DataFileRestore::DataFileRestore(QString dataFile)
    : dataFile(std::move(dataFile)), steps(&quietSteps) {}

DataFileRestore::DataFileRestore(QString dataFile, FileSteps& steps)
    : dataFile(std::move(dataFile)), steps(&steps) {}

QStringList DataFileRestore::mainTables() {
    return {"info",   "stock",  "customer", "invpar",     "invoice",
            "StCard", "AccDet", "Cash",     "CashinHand", "topay"};
}

DataFileRestore::Checked DataFileRestore::check(const QString& path) {
    Checked checked;
    RawConnection file;
    if (!file.open(path, SQLITE_OPEN_READWRITE)) {
        checked.problem = "it can not be opened (" + file.errorText() + ")";
        return checked;
    }
    if (const QString problem = file.integrityProblem(); !problem.isEmpty()) {
        checked.problem = "it is damaged (" + problem + ")";
        return checked;
    }
    for (const QString& table : mainTables()) {
        const auto rows = file.integer("select count(*) from " + RawConnection::quoted(table));
        if (!rows) {
            checked.problem =
                QString("it has no table %1, it is not a copy of the shop's data").arg(table);
            return checked;
        }
        checked.tables << TableRows{table, *rows};
    }
    return checked;
}

DataFileRestore::Result DataFileRestore::restore(const QString& copy, const QDateTime& now) const {
    Result result;
    const auto refuse = [&](const QString& why) {
        result.message = why + " Nothing was changed.";
        return result;
    };
    if (!QFileInfo(copy).isFile())
        return refuse(QString("The copy '%1' is not there.").arg(copy));

    // Checked in the data file's folder, so the rename below does not cross disks.
    const QString incoming = QString("%1.restore-%2.part")
                                 .arg(dataFile)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    QFile::remove(incoming);
    if (!QFile::copy(copy, incoming))
        return refuse(QString("The copy '%1' could not be copied beside '%2' (is the disk "
                              "full, or the folder read-only?).")
                          .arg(copy, dataFile));
    QFile::setPermissions(incoming, QFile::ReadOwner | QFile::WriteOwner);
    steps->finished("copy made beside");
    const Checked checked = check(incoming);
    QFile::remove(incoming + "-journal");
    if (!checked.problem.isEmpty()) {
        QFile::remove(incoming);
        return refuse(QString("The copy '%1' can not be used: %2.").arg(copy, checked.problem));
    }
    result.tables = checked.tables;
    steps->finished("copy checked beside");

    RawConnection current;
    const bool present = QFileInfo::exists(dataFile);
    if (present) {
        if (!current.open(dataFile, SQLITE_OPEN_READWRITE)) {
            QFile::remove(incoming);
            return refuse(QString("The data file '%1' can not be opened to be replaced: %2.")
                              .arg(dataFile, current.errorText()));
        }
        // Leaving the shared log needs every other connection gone; then the file is held
        // exclusively until the copy has taken its place.
        const QString mode = current.text("PRAGMA journal_mode=DELETE").toLower();
        const int code = current.errorCode();
        if (mode != "delete" && code != SQLITE_CORRUPT && code != SQLITE_NOTADB) {
            QFile::remove(incoming);
            return refuse(QString("The data file '%1' is in use: close ShopDesk on every "
                                  "counter first.")
                              .arg(dataFile));
        }
        current.exec("PRAGMA locking_mode=EXCLUSIVE");
        current.exec("BEGIN EXCLUSIVE");
    }
    steps->finished("data file held");

    // The data file is never missing: it takes a second name first, and the copy then
    // replaces the first one in a single rename.
    QString failure;
    result.keptAs = unusedName(dataFile + DataCopies::KeptMark + now.toString("yyyyMMdd-HHmmss"));
    if (present && !keptBeside(dataFile, result.keptAs, failure)) {
        QFile::remove(incoming);
        return refuse(QString("The data file '%1' could not be kept as '%2': %3.")
                          .arg(dataFile, result.keptAs, failure));
    }
    steps->finished("data file kept");
    // A log the damaged file could not fold in goes with it, never into the copy; its shared
    // index is rebuilt.
    for (const char* side : {"-wal", "-journal"}) {
        if (QFileInfo::exists(dataFile + side))
            renamed(dataFile + side, result.keptAs + side, failure);
    }
    QFile::remove(dataFile + "-shm");
    steps->finished("logs moved");
    if (!renamed(incoming, dataFile, failure)) {
        QString back;
        for (const char* side : {"-wal", "-journal"}) {
            if (QFileInfo::exists(result.keptAs + side))
                renamed(result.keptAs + side, dataFile + side, back);
        }
        if (present)
            QFile::remove(result.keptAs); // only the second name; the data file stays
        QFile::remove(incoming);
        return refuse(
            QString("The copy could not be put in the place of '%1': %2.").arg(dataFile, failure));
    }
    steps->finished("copy in place");
    current.close();
    // A sound file is in place: the counters save again.
    DamageMark::clear(dataFile);
    result.restored = true;
    result.message = QString("The data file '%1' is now the copy '%2'.").arg(dataFile, copy);
    if (present)
        result.message += QString(" The file it replaced is kept as '%1'.").arg(result.keptAs);
    else
        result.keptAs.clear();
    return result;
}
