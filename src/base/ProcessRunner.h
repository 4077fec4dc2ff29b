#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a program with an argument list (never through a shell), behind a seam so that
// tests can check what would be run without running it.
class ProcessRunner {
public:
    struct Result {
        bool started = false;
        int exitCode = -1;
        QString errorText; // what the program wrote to its error output, or why it did not run

        bool succeeded() const { return started && exitCode == 0; }
    };

    virtual ~ProcessRunner() = default;
    // Runs to its end, with `input` as its standard input.
    virtual Result run(const QString& program, const QStringList& arguments,
                       const QByteArray& input = {}) = 0;
};
