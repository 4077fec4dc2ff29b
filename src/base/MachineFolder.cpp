#include "base/MachineFolder.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {
constexpr const char* WorkstationFile = "workstation.name";
}

MachineFolder::MachineFolder(QString path) : folder(std::move(path)) {}

QStringList MachineFolder::markerFiles() {
    return {PrintLocation, Printer, LocalPassword, LocalSale, InvoiceSwitch};
}

QString MachineFolder::initialLine(const QString& name) {
    if (name == Printer)
        return "1";
    if (name == LocalPassword)
        return "";
    return "0";
}

bool MachineFolder::ensure() const {
    if (!QDir().mkpath(folder))
        return false;
    bool allMade = true;
    for (const QString& name : markerFiles()) {
        if (!QFile::exists(filePath(name)) && !writeLine(name, initialLine(name)))
            allMade = false;
    }
    return allMade;
}

void MachineFolder::normalizeAttributes() const {
    for (const QString& name : markerFiles()) {
        QFile file(filePath(name));
        if (!file.exists())
            continue;
        // The password line is for this workstation's user alone.
        if (name == LocalPassword)
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        else
            file.setPermissions(file.permissions() | QFile::ReadOwner | QFile::WriteOwner);
    }
}

QString MachineFolder::firstLine(const QString& name) const {
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    return in.readLine();
}

bool MachineFolder::writeLine(const QString& name, const QString& line) const {
    // Rewritten in place, not synced and not replaced by a rename: the local sale total is
    // written on every save, and both a disk sync and the flush that a rename over an
    // existing file starts cost more than the invoice itself. The files hold one short
    // line each (counters and switches), written by this workstation only.
    QFile file(filePath(name));
    // The password file is made owner-only as it is created: set afterwards, another user
    // could open it in between and read what is written later.
    const bool secret = name == LocalPassword;
    const bool opened = secret
                            ? file.open(QIODevice::ReadWrite, QFile::ReadOwner | QFile::WriteOwner)
                            : file.open(QIODevice::ReadWrite);
    if (!opened)
        return false;
    if (secret)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = (line + '\n').toUtf8();
    return file.write(bytes) == bytes.size() && file.resize(bytes.size());
}

QString MachineFolder::workstationName() const {
    return firstLine(WorkstationFile).trimmed();
}

bool MachineFolder::setWorkstationName(const QString& name) const {
    return QDir().mkpath(folder) && writeLine(WorkstationFile, name.trimmed());
}
