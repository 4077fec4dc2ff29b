#pragma once

#include <QString>
#include <QStringList>

// Runs the built program (its path in SHOPDESK_BIN) and keeps what it said.
struct ProgramRun {
    int code = -1;
    QString out;
    QString err;

    static ProgramRun of(const QStringList& arguments, int timeoutMs = 120000);
};
