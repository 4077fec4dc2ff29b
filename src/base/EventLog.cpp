#include "base/EventLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <cstdio>

namespace {

constexpr QFile::Permissions LogPermissions = QFile::ReadOwner | QFile::WriteOwner;
// Long enough for another counter's rotation; a lock that is not had in time only skips it.
constexpr int RotationLockWaitMs = 2000;

QString foldedLogText(const QString& text) {
    static const QRegularExpression breaks("\\s*[\\r\\n]+\\s*");
    QString folded = text.trimmed();
    folded.replace(breaks, " / ");
    folded.replace('\t', ' ');
    return folded;
}

} // namespace

EventLog::EventLog(QString folder, QString workstation, qint64 limit)
    : folder(std::move(folder)), workstation(std::move(workstation)), limit(limit) {}

QString EventLog::path() const {
    return folder.isEmpty() ? QString() : folder + "/" + FileName;
}

QString EventLog::olderPath() const {
    return folder.isEmpty() ? QString() : path() + ".1";
}

QString EventLog::kindText(Kind kind) {
    switch (kind) {
    case Kind::Failure:
        return "failure";
    case Kind::Session:
        return "session";
    case Kind::Closing:
        return "closing";
    case Kind::Restore:
        return "restore";
    case Kind::Copy:
        return "copy";
    case Kind::Import:
        return "import";
    case Kind::Change:
        return "change";
    }
    return "event";
}

QString EventLog::line(const QDateTime& at, const QString& workstation, Kind kind,
                       const QString& text) {
    // The offset is kept: a log sent in is read on another computer.
    const QDateTime stamped = at.toOffsetFromUtc(at.offsetFromUtc());
    return QString("%1\t%2\t%3\t%4")
        .arg(stamped.toString(Qt::ISODate), foldedLogText(workstation), kindText(kind),
             foldedLogText(text));
}

void EventLog::write(Kind kind, const QString& text) {
    if (folder.isEmpty() && !echo)
        return;
    const QByteArray bytes =
        (line(QDateTime::currentDateTime(), workstation, kind, text) + "\n").toUtf8();
    const QMutexLocker hold(&writing);
    if (echo) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    }
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    if (full(bytes.size())) {
        // Another counter may be rotating too: one does, under the lock, the other finds the
        // new file. A line appended meanwhile to the file being renamed stays in it.
        QLockFile lock(path() + ".lock");
        if (lock.tryLock(RotationLockWaitMs) && full(bytes.size())) {
            QFile::remove(olderPath());
            QFile::rename(path(), olderPath());
        }
    }
    append(bytes);
}

bool EventLog::full(qint64 adding) const {
    const QFileInfo current(path());
    return current.exists() && current.size() > 0 && current.size() + adding > limit;
}

void EventLog::append(const QByteArray& bytes) const {
    QFile file(path());
    // Unbuffered: the line goes in one write, which the system appends whole beside another
    // counter's.
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered, LogPermissions))
        return;
    file.write(bytes);
}
