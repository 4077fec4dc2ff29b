#pragma once

#include "sample/SampleShopOptions.h"

#include <QString>
#include <QStringList>

// What the program was asked to do from the command line.
struct CommandLine {
    enum class Command { Window, Init, SampleShop, Restore, Help, Version, Invalid };

    Command command = Command::Window;
    QString home;
    QString dataFile;
    QString workstation;
    SampleShopOptions sampleShop;
    // restore: the number of the copy to put in place; 0 lists the copies.
    int restoreChoice = 0;
    QString helpText;
    QString error;

    static CommandLine parse(const QStringList& arguments);
};
