#pragma once

class QApplication;
struct CommandLine;

// Runs the program's windows; commands without them run through ConsoleCommands.
class Program {
public:
    static int runWindows(QApplication& app, const CommandLine& commandLine);
};
