#pragma once

class QApplication;
struct CommandLine;

// Runs what the command line asked for: the windows, or a command without them.
class Program {
public:
    static int runCommand(const CommandLine& commandLine);
    static int runWindows(QApplication& app, const CommandLine& commandLine);

private:
    static int init(const CommandLine& commandLine);
    static int sampleShop(const CommandLine& commandLine);
    static int restore(const CommandLine& commandLine);
    static int copyData(const CommandLine& commandLine);
    static int importDbf(const CommandLine& commandLine);
    static int checkBooks(const CommandLine& commandLine);
};
