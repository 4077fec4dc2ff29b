#include "base/MachineFolder.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {
constexpr const char* WorkstationFile = "workstation.name";
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
} // namespace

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
    // Every file here is this workstation's user's alone, also one made before that rule.
    const QDir here(folder);
    for (const QString& name : here.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::setPermissions(here.filePath(name), OwnerOnly);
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
    // Made owner-only as it is created: set afterwards, another user could open it in
    // between and read what is written later.
    if (!file.open(QIODevice::ReadWrite, OwnerOnly))
        return false;
    // The password file also when an older one was open to others.
    if (name == LocalPassword)
        file.setPermissions(OwnerOnly);
    const QByteArray bytes = (line + '\n').toUtf8();
    return file.write(bytes) == bytes.size() && file.resize(bytes.size());
}

QString MachineFolder::workstationName() const {
    return firstLine(WorkstationFile).trimmed();
}

bool MachineFolder::setWorkstationName(const QString& name) const {
    return QDir().mkpath(folder) && writeLine(WorkstationFile, name.trimmed());
}
