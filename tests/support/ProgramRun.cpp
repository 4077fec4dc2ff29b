#include "ProgramRun.h"

#include <QProcess>

ProgramRun ProgramRun::of(const QStringList& arguments, int timeoutMs) {
    return withInput(arguments, {}, timeoutMs);
}

ProgramRun ProgramRun::withInput(const QStringList& arguments, const QByteArray& input,
                                 int timeoutMs) {
    QProcess process;
    process.start(qEnvironmentVariable("SHOPDESK_BIN"), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(timeoutMs);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}
