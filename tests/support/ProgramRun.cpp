#include "ProgramRun.h"

#include <QProcess>

ProgramRun ProgramRun::of(const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(qEnvironmentVariable("SHOPDESK_BIN"), arguments);
    process.waitForFinished(timeoutMs);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}
