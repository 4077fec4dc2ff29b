/*
 * Runs an external program through QProcess and reports whether it started, its exit code and its
 * standard error text, applying the same timeout to start and to finish.
 */
#include "base/SystemProcessRunner.h"

#include <QProcess>

ProcessRunner::Result SystemProcessRunner::run(const QString& program, const QStringList& arguments,
                                               const QByteArray& input) {
    Result result;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(timeout)) {
        result.errorText = process.errorString();
        return result;
    }
    result.started = true;
    if (!input.isEmpty())
        process.write(input);
    // Closing the write channel signals end of input, so a program that reads standard input can
    // finish.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeout)) {
        process.kill();
        // After a kill, a short wait lets the process be reaped before the object is destroyed.
        process.waitForFinished(1000);
        result.errorText = program + " did not finish in time.";
        return result;
    }
    // A crashed program reports -1 rather than a code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errorText = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return result;
}
