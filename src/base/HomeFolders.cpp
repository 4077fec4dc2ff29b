/*
 * Picks the workstation's two folders. When a home is given, both sit under its absolute path,
 * with the machine folder as its "Machine" subfolder. Otherwise the user's generic data and config
 * locations are used, each with a "ShopDesk" folder.
 */
#include "base/HomeFolders.h"

#include <QDir>
#include <QStandardPaths>

HomeFolders HomeFolders::resolve(const QString& home) {
    if (!home.isEmpty()) {
        const QString root = QDir(home).absolutePath();
        return {root, root + "/Machine"};
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {data + "/ShopDesk", config + "/ShopDesk"};
}

HomeFolders::HomeFolders(QString home, QString machine)
    : homePath(std::move(home)), machinePath(std::move(machine)) {}
