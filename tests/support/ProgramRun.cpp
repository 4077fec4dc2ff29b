/*
 * Starts the built program as a child process, writes the given bytes to its standard input, waits
 * up to the timeout and keeps its exit code, both outputs and whether it crashed. All three entry
 * points go through one helper, and only killedAfterStep changes the environment, by adding
 * SHOPDESK_KILL_AFTER_STEP.
 */
#include "ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

ProgramRun run(const QStringList& arguments, const QByteArray& input,
               const QProcessEnvironment& environment, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("SHOPDESK_BIN"), arguments);
    process.write(input);
    // Closing the write channel gives the child end-of-file, so a child reading its standard input
    // does not wait for more.
    process.closeWriteChannel();
    process.waitForFinished(timeoutMs);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError()),
            process.exitStatus() == QProcess::CrashExit};
}

} // namespace

ProgramRun ProgramRun::of(const QStringList& arguments, int timeoutMs) {
    return withInput(arguments, {}, timeoutMs);
}

ProgramRun ProgramRun::withInput(const QStringList& arguments, const QByteArray& input,
                                 int timeoutMs) {
    return run(arguments, input, QProcessEnvironment::systemEnvironment(), timeoutMs);
}

ProgramRun ProgramRun::killedAfterStep(int step, const QStringList& arguments, int timeoutMs) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SHOPDESK_KILL_AFTER_STEP", QString::number(step));
    return run(arguments, {}, environment, timeoutMs);
}
