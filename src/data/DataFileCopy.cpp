#include "data/DataFileCopy.h"

#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <QDir>
#include <QFile>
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

QString DataFileCopy::make(const Database& db) const {
    if (!QDir().mkpath(target))
        return QString("The folder '%1' could not be made.").arg(target);
    QFile::setPermissions(target, OwnerFolder);

    // Written beside the old copy and renamed over it, so a failed copy leaves the old one;
    // the engine writes into an empty owner-only file, so the copy is private from its first byte.
    const QString temporary = QString("%1.%2.part")
                                  .arg(path())
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    const auto notMade = [this](const QString& cause) {
        return QString("The copy '%1' could not be made: %2.").arg(path(), cause);
    };
    QFile reserved(temporary);
    if (!reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerFile))
        return notMade(reserved.error() == QFileDevice::PermissionsError
                           ? "there is no permission to write there"
                           : reserved.errorString());
    reserved.close();

    try {
        db.run("VACUUM INTO ?", {temporary});
    } catch (const SqlError& error) {
        QFile::remove(temporary);
        return notMade(FailureCause::of(error));
    }
    std::error_code failure;
    std::filesystem::rename(nativePath(temporary), nativePath(path()), failure);
    if (failure) {
        QFile::remove(temporary);
        return notMade(QString::fromStdString(failure.message()));
    }
    return {};
}
