#pragma once

#include "sample/SampleShopOptions.h"

#include <QString>
#include <QStringList>

// What the program was asked to do from the command line.
struct CommandLine {
    enum class Command { Window, Init, SampleShop, Help, Version, Invalid };

    Command command = Command::Window;
    QString home;
    QString dataFile;
    QString workstation;
    SampleShopOptions sampleShop;
    QString helpText;
    QString error;

    static CommandLine parse(const QStringList& arguments);
};
