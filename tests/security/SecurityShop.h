#pragma once

#include "TestWorkstation.h"

#include "base/MachineFolder.h"
#include "data/SettingsStore.h"

#include <QFile>

// A workstation as start-up leaves it for the password classes: a fresh data file, the
// machine folder with its marker files, and the kept login line and administrator password.
inline void startWorkstation(TestWorkstation& ws) {
    ws.createShop();
    const MachineFolder machine(ws.session().folders().machine());
    machine.ensure();
    ws.session().kept().localPasswordLine = machine.firstLine(MachineFolder::LocalPassword);
    ws.session().kept().adminPassword = SettingsStore(ws.db()).text(50);
}

inline QString passwordFile(TestWorkstation& ws) {
    return MachineFolder(ws.session().folders().machine()).filePath(MachineFolder::LocalPassword);
}

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
