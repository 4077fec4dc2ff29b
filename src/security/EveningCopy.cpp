#include "security/EveningCopy.h"

#include "base/Clock.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

namespace {

constexpr QFile::Permissions OwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions OwnerFolder = OwnerFile | QFile::ExeOwner;

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

EveningCopy::EveningCopy(const Session& session) : session(session) {}

bool EveningCopy::isEvening(const QDateTime& now) {
    return now.time() > QTime(18, 0, 0);
}

QString EveningCopy::folder() const {
    return session.folders().home() + "/DataBase";
}

QString EveningCopy::copyPath() const {
    const QString dataFile = Database(session).connection().databaseName();
    return folder() + "/" + QFileInfo(dataFile).fileName();
}

EveningCopy::Result EveningCopy::runIfEvening() const {
    if (!isEvening(session.clock().now()) || session.oldDataMode())
        return {};
    return copy();
}

EveningCopy::Result EveningCopy::copy() const {
    if (!QDir().mkpath(folder()))
        return {false, QString("The folder '%1' could not be made.").arg(folder())};
    QFile::setPermissions(folder(), OwnerFolder);

    const QString target = copyPath();
    const QString temporary = QString("%1.%2.part")
                                  .arg(target)
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    // The engine writes into an empty file, so the copy is owner-only from its first byte.
    QFile reserved(temporary);
    if (!reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerFile))
        return {false, reserved.errorString()};
    reserved.close();

    try {
        Database(session).run("VACUUM INTO ?", {temporary});
    } catch (const SqlError& error) {
        QFile::remove(temporary);
        return {false, error.description()};
    }
    std::error_code failure;
    std::filesystem::rename(nativePath(temporary), nativePath(target), failure);
    if (failure) {
        QFile::remove(temporary);
        return {false, QString::fromStdString(failure.message())};
    }
    return {true, {}};
}
