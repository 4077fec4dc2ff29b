/*
 * Keeps a process-wide map, guarded by a mutex, from connection name to the mark that connection
 * holds. A mark is a file named with 64 random bits in hex in the data file's ".counters" folder;
 * it holds the workstation name under an exclusive flock for its whole life. announce replaces a
 * connection's mark, and withdraw drops it; when the last shared_ptr goes, the file is removed and
 * the lock released. others scans the folder and tells live marks from abandoned ones by testing
 * each lock.
 */
#include "data/CounterPresence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int openFile(const QString& path, int flags) {
    // O_CLOEXEC keeps child processes from inheriting the descriptor, which would otherwise hold
    // the lock after this process ends. Mode 0600 applies only when the file is created.
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
}

// One held mark: the file, locked through its descriptor.
class HeldMark {
public:
    HeldMark(int fd, QString path) : fd(fd), path(std::move(path)) {}
    HeldMark(const HeldMark&) = delete;
    HeldMark& operator=(const HeldMark&) = delete;
    // Closing the descriptor releases the lock. rmdir succeeds only on an empty folder, so the
    // last mark to go takes the folder with it.
    ~HeldMark() {
        // Removed while still locked, so no one reads it as a dead counter's meanwhile.
        QFile::remove(path);
        ::close(fd);
        QDir().rmdir(QFileInfo(path).absolutePath());
    }

    const int fd;
    const QString path;
};

struct HeldMarks {
    QMutex mutex;
    QHash<QString, std::shared_ptr<HeldMark>> byConnection;
};

HeldMarks& held() {
    static HeldMarks marks;
    return marks;
}

std::shared_ptr<HeldMark> makeMark(const QString& dataFile, const QString& workstation) {
    const QString folder = CounterPresence::folderOf(dataFile);
    if (!QDir().mkpath(folder))
        return nullptr;
    const QString base = QString("%1/%2").arg(folder).arg(QRandomGenerator::global()->generate64(),
                                                          16, 16, QChar('0'));
    // Written and locked under a name no one reads, then renamed: another counter never sees
    // the mark before its lock holds, and so never takes it for a dead counter's.
    const QString writing = base + ".new";
    // O_EXCL refuses a name that already exists, so the file belongs to this mark alone.
    const int fd = openFile(writing, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0)
        return nullptr;
    const QByteArray name = workstation.toUtf8();
    // LOCK_NB makes a held lock fail at once rather than wait; a short write counts as failure.
    const bool written = ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                         ::write(fd, name.constData(), size_t(name.size())) == name.size();
    const QString mark = base + CounterPresence::MarkEnding;
    if (!written || !QFile::rename(writing, mark)) {
        ::close(fd);
        QFile::remove(writing);
        return nullptr;
    }
    return std::make_shared<HeldMark>(fd, mark);
}

} // namespace

QString CounterPresence::folderOf(const QString& dataFile) {
    return dataFile + FolderEnding;
}

void CounterPresence::announce(const QString& connection, const QString& dataFile,
                               const QString& workstation) {
    // The file work is done before taking the mutex. Replacing an entry destroys the connection's
    // previous mark once nothing else holds it.
    std::shared_ptr<HeldMark> mark = makeMark(dataFile, workstation);
    const QMutexLocker lock(&held().mutex);
    if (mark)
        held().byConnection.insert(connection, std::move(mark));
    else
        held().byConnection.remove(connection);
}

void CounterPresence::withdraw(const QString& connection) {
    const QMutexLocker lock(&held().mutex);
    held().byConnection.remove(connection);
}

QStringList CounterPresence::others(const QString& dataFile, const QString& ownConnection) {
    QString own;
    {
        const QMutexLocker lock(&held().mutex);
        if (const std::shared_ptr<HeldMark> mark = held().byConnection.value(ownConnection))
            own = QFileInfo(mark->path).absoluteFilePath();
    }
    QStringList names;
    const QDir folder(folderOf(dataFile));
    for (const QFileInfo& file :
         folder.entryInfoList({QString("*") + MarkEnding}, QDir::Files, QDir::Name)) {
        const QString path = file.absoluteFilePath();
        if (path == own)
            continue;
        const int fd = openFile(path, O_RDONLY);
        if (fd < 0)
            continue;
        // A shared lock can be taken only when no exclusive lock is held. This process's other
        // connections hold theirs through their own descriptors, so their marks count too.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            // No counter holds it: one that ended without removing it.
            QFile::remove(path);
        } else {
            QFile mark;
            // DontCloseHandle leaves the descriptor to the ::close below, so it is closed exactly
            // once. At most 256 bytes of the name are read.
            if (mark.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
                const QString name = QString::fromUtf8(mark.read(256)).trimmed();
                if (!name.isEmpty() && !names.contains(name))
                    names << name;
            }
        }
        ::close(fd);
    }
    names.sort();
    return names;
}
