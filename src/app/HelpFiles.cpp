/*
 * Finds the program's documents, trying first the installed package folder, then the source tree
 * it was built from. It also assembles the About text from the session's workstation name, data
 * location and folders.
 */
#include "app/HelpFiles.h"

#include "base/EventLog.h"
#include "base/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString HelpFiles::found(const QString& installedName, const QString& sourceName) {
    // The installed path is relative to the executable's folder, so it holds wherever the package
    // prefix is.
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath("../share/doc/shopdesk/" + installedName);
    if (QFileInfo::exists(installed))
        return QFileInfo(installed).canonicalFilePath();
    // SHOPDESK_SOURCE_DIR is fixed when the program is built; if neither file exists, the result
    // is empty, which callers treat as "not on this computer".
    const QString source = QString(SHOPDESK_SOURCE_DIR) + "/" + sourceName;
    return QFileInfo::exists(source) ? source : QString();
}

QString HelpFiles::userGuide() {
    return found("user-guide.md", "docs/user-guide.md");
}

QString HelpFiles::operatingNotes() {
    return found("README.md", "README.md");
}

QString HelpFiles::aboutText(const Session& session) {
    // An empty description, when no data file is open, shows as "not open".
    const QString data = session.dataLocation().describe();
    return QString("ShopDesk %1\nCounter and back office of one retail shop.\n\n"
                   "Workstation: %2\nData: %3\nHome (copies, closings, print spool): %4\n"
                   "Log: %5")
        .arg(SHOPDESK_VERSION, session.workstationName(), data.isEmpty() ? "not open" : data,
             QDir::toNativeSeparators(session.folders().home()),
             QDir::toNativeSeparators(session.folders().logs() + "/" + EventLog::FileName));
}
