#pragma once

struct CommandLine;

// The commands that run without windows (init, sample-shop, restore, copy-data, import-dbf,
// check-books, help and version); they stand on the areas' cores only.
class ConsoleCommands {
public:
    // The command's exit code.
    static int run(const CommandLine& commandLine);

private:
    static int init(const CommandLine& commandLine);
    static int sampleShop(const CommandLine& commandLine);
    static int restore(const CommandLine& commandLine);
    static int copyData(const CommandLine& commandLine);
    static int importDbf(const CommandLine& commandLine);
    static int checkBooks(const CommandLine& commandLine);
};
