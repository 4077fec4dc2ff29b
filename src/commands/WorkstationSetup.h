#pragma once

#include "base/HomeFolders.h"

#include <QString>

struct CommandLine;

// Who this workstation is and where its files live, from the command line and the
// machine folder. Options given on the command line are remembered there.
class WorkstationSetup {
public:
    static WorkstationSetup from(const CommandLine& commandLine);

    const HomeFolders& folders() const { return homeFolders; }
    const QString& name() const { return workstationName; }

private:
    WorkstationSetup(HomeFolders folders, QString name);

    HomeFolders homeFolders;
    QString workstationName;
};
