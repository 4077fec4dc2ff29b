/*
 * Writes each printout to a new time-stamped file in the spool folder and then over latest.txt,
 * both through writeWhole, keeping the path written and the last error for the caller.
 */
#include "printing/SpoolFilePort.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any earlier file whole.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // A printout is the counter user's alone, as the data file is; "latest.txt" too when an
    // older one was open to others.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        *error = path + ": " + file.errorString();
        return false;
    }
    return true;
}
} // namespace

SpoolFilePort::SpoolFilePort(QString folder) : spool(std::move(folder)) {}

bool SpoolFilePort::print(const QByteArray& bytes) {
    if (!QDir().mkpath(spool)) {
        lastError = "The print folder " + spool + " could not be made.";
        return false;
    }
    // Stamps go to the millisecond; when a file of that name exists, a counter from 2 is added,
    // e.g. printout-<stamp>-2.txt.
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    QString path = spool + "/printout-" + stamp + ".txt";
    for (int n = 2; QFile::exists(path); ++n)
        path = spool + QString("/printout-%1-%2.txt").arg(stamp).arg(n);
    // latest.txt is written only after the stamped file succeeds; on either failure written keeps
    // its previous path.
    if (!writeWhole(path, bytes, &lastError) || !writeWhole(latestPath(), bytes, &lastError))
        return false;
    written = path;
    lastError.clear();
    return true;
}
