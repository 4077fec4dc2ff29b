#pragma once

#include <QString>
#include <QStringList>

// Runs the built program (its path in SHOPDESK_BIN) and keeps what it said.
struct ProgramRun {
    int code = -1;
    QString out;
    QString err;
    bool killed = false; // it did not end by itself

    static ProgramRun of(const QStringList& arguments, int timeoutMs = 120000);
    // The same with `input` on its standard input (a typed password, say).
    static ProgramRun withInput(const QStringList& arguments, const QByteArray& input,
                                int timeoutMs = 120000);
    // The same, killed as by "kill -9" right after the `step`-th step of the files it puts in
    // place (KillAfterStep); `killed` is false when it ended before that step.
    static ProgramRun killedAfterStep(int step, const QStringList& arguments,
                                      int timeoutMs = 120000);
};
