#pragma once

#include <QString>

// Where one workstation keeps its files: the home (data, archives, backups, print spool, log)
// and the machine folder (marker files, connection settings, workstation name).
class HomeFolders {
public:
    // Default folders of the user, or everything under `home` when it is given.
    static HomeFolders resolve(const QString& home);
    HomeFolders(QString home, QString machine);

    const QString& home() const { return homePath; }
    const QString& machine() const { return machinePath; }
    QString data() const { return homePath + "/Data"; }
    QString closing() const { return homePath + "/Closing"; }
    // The checked copies taken before a maintenance command rewrites whole tables.
    QString changeCopies() const { return homePath + "/Before changes"; }
    QString backups() const { return homePath + "/Backups"; }
    QString spool() const { return homePath + "/Spool"; }
    // The log a support call asks for (EventLog).
    QString logs() const { return homePath + "/Logs"; }
    QString defaultDataFile() const { return data() + "/Voz.db"; }

private:
    QString homePath;
    QString machinePath;
};
