#include "base/MachineFolder.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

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
        if (file.exists())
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
    // Replaced by a rename, so a reader never sees half a line. Not synced to disk: the
    // local sale total is written on every save and a disk wait there costs more than the
    // invoice itself; the files only hold counters and switches.
    const QString path = filePath(name);
    const QString fresh = path + ".new";
    {
        QFile file(fresh);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return false;
        const QByteArray bytes = (line + '\n').toUtf8();
        if (file.write(bytes) != bytes.size()) {
            file.remove();
            return false;
        }
    }
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(fresh);
        return false;
    }
    return true;
}

QString MachineFolder::workstationName() const {
    return firstLine(WorkstationFile).trimmed();
}

bool MachineFolder::setWorkstationName(const QString& name) const {
    return QDir().mkpath(folder) && writeLine(WorkstationFile, name.trimmed());
}
