#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do from the command line.
struct CommandLine {
    enum class Command { Window, Init, Help, Version, Invalid };

    Command command = Command::Window;
    QString home;
    QString dataFile;
    QString workstation;
    QString helpText;
    QString error;

    static CommandLine parse(const QStringList& arguments);
};
