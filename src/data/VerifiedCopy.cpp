/*
 * Checks a copy of the SQLite data file, puts a checked temporary copy in place of the file at a
 * path, and keeps the copy it replaces under a dated name. The steps in promote run in this order:
 * check, owner-only permissions, keep the older copy aside, rename, then write the mark. The mark
 * is a small file beside the copy that holds when the copy was made and its fingerprint. madeAt
 * trusts a mark only while that fingerprint still matches the file.
 */
#include "data/VerifiedCopy.h"

#include "data/RawConnection.h"
#include "data/StatementStop.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace {

// Applied to both the copy and its mark, so both can be read and written by the owner only.
constexpr QFile::Permissions CopyPermissions = QFile::ReadOwner | QFile::WriteOwner;

// The copy as its mark describes it: size and modification time in milliseconds.
QString fingerprint(const QFileInfo& file) {
    // Gives, for example, "40960 1715248800000" for a file of 40960 bytes. Any later write changes
    // the size or the time, so madeAt stops trusting the mark.
    return QString("%1 %2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

QString damaged(const QString& what) {
    return "it is damaged (" + what + ")";
}

} // namespace

QString VerifiedCopy::problem(const QString& path, const std::atomic<bool>* stop) {
    RawConnection copy;
    // Only SQLITE_CORRUPT and SQLITE_NOTADB count as damage here; any other failure to open, such
    // as a missing file, is reported as not openable.
    if (!copy.open(path, SQLITE_OPEN_READWRITE))
        return copy.errorCode() == SQLITE_CORRUPT || copy.errorCode() == SQLITE_NOTADB
                   ? damaged(copy.errorText())
                   : "it can not be opened: " + copy.errorText();
    if (stop)
        StatementStop::watchFile(copy.handle(), *stop);
    const auto statement = copy.prepare("PRAGMA quick_check");
    if (!statement)
        return damaged(copy.errorText());
    QStringList faults;
    int rc;
    // When the file is sound, quick_check returns the single row "ok"; otherwise it returns one
    // row for each fault it finds.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        faults << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    if (rc != SQLITE_DONE)
        return damaged(copy.errorText());
    // Only the exact list ["ok"] passes. With five faults, the text shows only the first three,
    // joined by "; ".
    if (faults != QStringList{"ok"})
        return damaged(faults.mid(0, 3).join("; "));
    // A file that passes the engine's check still fails here when the count from `info` comes back
    // zero.
    if (!copy.integer("select count(*) from info"))
        return "it holds no shop data (" + copy.errorText() + ")";
    return {};
}

QString VerifiedCopy::promote(const QString& temporary, const QString& path, const QDateTime& made,
                              const std::atomic<bool>* stop) {
    if (const QString fault = problem(temporary, stop); !fault.isEmpty()) {
        QFile::remove(temporary);
        return fault;
    }
    // The permissions are set before the rename, so the file at `path` is owner-only from the
    // moment it appears there.
    QFile::setPermissions(temporary, CopyPermissions);
    // The older copy is kept aside before the rename replaces it. When that fails, the file at
    // `path` has not been touched.
    if (const QString kept = keepAside(path); !kept.isEmpty()) {
        QFile::remove(temporary);
        return kept;
    }
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(path).toStdString(), failure);
    if (failure) {
        QFile::remove(temporary);
        if (failure == std::errc::no_space_on_device)
            return "the disk is full";
        if (failure == std::errc::permission_denied || failure == std::errc::read_only_file_system)
            return "there is no permission to write there";
        return QString::fromStdString(failure.message());
    }
    // The mark is written after the rename, so the fingerprint is taken from the file in its final
    // place. If this step fails, the copy stays in place without a mark.
    return mark(path, made);
}

QString VerifiedCopy::mark(const QString& path, const QDateTime& made) {
    // QSaveFile replaces an existing mark whole or not at all, so a half-written mark never sits
    // beside a copy.
    QSaveFile mark(path + Suffix);
    if (!mark.open(QIODevice::WriteOnly))
        return "its check could not be noted: " + mark.errorString();
    QTextStream(&mark) << made.toString(Qt::ISODate) << '\n'
                       << fingerprint(QFileInfo(path)) << '\n';
    if (!mark.commit())
        return "its check could not be noted: " + mark.errorString();
    // This runs after the commit because the commit puts a new file in place.
    QFile::setPermissions(path + Suffix, CopyPermissions);
    return {};
}

QString VerifiedCopy::datedName(const QString& path, const QDateTime& made) {
    const QFileInfo file(path);
    // completeBaseName keeps everything but the last suffix. For example, "a.b.db" becomes
    // "a.b-<time>.db", and a name without a suffix gets no dot.
    const QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    return QString("%1/%2-%3%4")
        .arg(file.path(), file.completeBaseName(), made.toString("yyyy-MM-dd-HHmmss"), suffix);
}

QString VerifiedCopy::keepAside(const QString& path) {
    const QFileInfo present(path);
    if (!present.isFile())
        return {};
    // When the copy's own mark no longer fits, the file's modification time dates it instead.
    const std::optional<QDateTime> checked = madeAt(path);
    const QDateTime made = checked.value_or(present.lastModified());
    // Two copies within one second: the later one's name a second on.
    QString dated = datedName(path, made);
    // If "...-100000" is taken, the loop tries "...-100001", then "...-100002", and so on, until
    // it finds a free name.
    for (int n = 1; QFileInfo::exists(dated); ++n)
        dated = datedName(path, made.addSecs(n));
    // A second name of the same file where the file system allows: the older copy is never
    // missing, and its mark still fits it.
    std::error_code failure;
    // A hard link shares the same data, size and time as the file, so the mark written for the
    // dated name fits it. The rename at `path` then leaves the older data under that name.
    std::filesystem::create_hard_link(QFile::encodeName(path).toStdString(),
                                      QFile::encodeName(dated).toStdString(), failure);
    // The name from the loop above is free, so QFile::copy does not fail because its target
    // already exists.
    if (failure && !QFile::copy(path, dated))
        return QString("the copy before it could not be kept as '%1'").arg(dated);
    // Only a copy whose own mark fitted gets a mark under its dated name; a copy that was not
    // checked stays unmarked.
    if (checked)
        return mark(dated, made);
    return {};
}

std::optional<QDateTime> VerifiedCopy::madeAt(const QString& path) {
    QFile mark(path + Suffix);
    if (!mark.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(mark.readAll()).split('\n');
    const QFileInfo copy(path);
    // Any of these gives no date: a mark with fewer than two lines, no file at `path`, or a
    // fingerprint that does not match.
    if (lines.size() < 2 || !copy.isFile() || lines[1] != fingerprint(copy))
        return std::nullopt;
    const QDateTime made = QDateTime::fromString(lines[0], Qt::ISODate);
    if (!made.isValid())
        return std::nullopt;
    return made;
}
