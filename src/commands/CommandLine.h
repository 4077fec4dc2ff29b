#pragma once

#include "sample/SampleShopOptions.h"

#include <QString>
#include <QStringList>

// What the program was asked to do from the command line.
struct CommandLine {
    enum class Command {
        Window,
        Init,
        SampleShop,
        Restore,
        CopyData,
        ImportDbf,
        CheckBooks,
        Help,
        Version,
        Invalid
    };

    Command command = Command::Window;
    QString home;
    QString dataFile;
    QString workstation;
    // --verbose: the log's lines also go to standard error.
    bool verbose = false;
    // --server HOST[:PORT]/DATABASE and --user NAME: the shop's database on a server.
    QString serverHost;
    int serverPort = 5432;
    QString serverDatabase;
    QString serverUser;
    // copy-data: each a data file's path or "server" (the workstation's server).
    QString copyFrom;
    QString copyTo;
    // import-dbf: the folder whose .dbf files are read into the data file.
    QString importFolder;
    // init: the shop's heading, asked for where left out.
    QString shopName;
    QString shopAddress;
    QString shopTelephone;
    SampleShopOptions sampleShop;
    // restore: the number of the copy to put in place; 0 lists the copies.
    int restoreChoice = 0;
    QString helpText;
    QString error;

    static CommandLine parse(const QStringList& arguments);
};
